#pragma once
// Fields and named operations, declared once per component class in `describe(V&)`.
//
//   template <class V> void Enemy_Control::describe(V& v) {
//       v.field("HP", HP);
//       v.operation("AimModON", &Enemy_Control::AimModON);
//       v.routine("Alert", &Enemy_Control::Alert);
//   }
//
// The loader, the dump, the level checker, animation events, buttons and delayed calls all go
// through these declarations.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Component;
class SceneObject;
class Routine;

struct LayerMask {
    std::uint32_t bits = 0;
    constexpr bool contains(int layer) const {
        return layer >= 0 && layer < 32 && (bits & (1u << layer)) != 0;
    }
    static constexpr LayerMask all() { return {0xffffffffu}; }
    static constexpr LayerMask of(int layer) { return {1u << layer}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

/// A reference to a component of some class, seen without its class.
struct ComponentRefSlot {
    Component* (*read)(const void* ref) = nullptr;
    bool (*accepts)(Component* target) = nullptr;            // the target is of the field's class
    bool (*assign)(void* ref, Component* target) = nullptr;  // false when the class does not match
    void* ref = nullptr;
    const char* className = "";
    Component* get() const { return read(ref); }
};

/// An array of component references, seen without their class.
struct ComponentRefArraySlot {
    std::size_t (*size)(const void* array) = nullptr;
    bool (*accepts)(Component* target) = nullptr;
    Component* (*at)(const void* array, std::size_t i) = nullptr;
    void (*clear)(void* array) = nullptr;
    bool (*append)(void* array, Component* target) = nullptr;
    void* array = nullptr;
    const char* className = "";
};

struct EnumSlot {
    int* value = nullptr;
    std::vector<const char*> names;
};

/// Receives each declared field with its kind. One overload per field kind; a visitor overrides
/// the kinds it handles and passes over the rest.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    /// Between true and false the fields visited are a component's own state: shown (the dump),
    /// copied and remapped, but never set from level data.
    virtual void setStateOnly(bool) {}
    virtual void visit(const char*, bool&) {}
    virtual void visit(const char*, int&) {}
    virtual void visit(const char*, float&) {}
    virtual void visit(const char*, std::string&) {}
    virtual void visit(const char*, Vec2&) {}
    virtual void visit(const char*, Vec3&) {}
    virtual void visit(const char*, std::vector<Vec2>&) {}
    virtual void visit(const char*, Color&) {}
    virtual void visit(const char*, LayerMask&) {}
    virtual void visit(const char*, EnumSlot) {}
    virtual void visit(const char*, Ref<SceneObject>&) {}
    virtual void visit(const char*, std::vector<Ref<SceneObject>>&) {}
    virtual void visit(const char*, ComponentRefSlot) {}
    virtual void visit(const char*, ComponentRefArraySlot) {}
    virtual void visit(const char*, Sprite&) {}
    virtual void visit(const char*, std::vector<Sprite>&) {}
    virtual void visit(const char*, SoundClip&) {}
    virtual void visit(const char*, std::vector<SoundClip>&) {}
    virtual void visit(const char*, Texture&) {}
    virtual void visit(const char*, Template&) {}
    virtual void visit(const char*, DataFile&) {}
};

using Operation = std::function<void(Component&)>;
using RoutineFactory = std::function<Routine(Component&)>;

struct NamedOperation {
    std::string name;
    Operation call;
};

struct NamedRoutine {
    std::string name;
    RoutineFactory make;
};

/// What `describe` is called with. Fields go to the visitor (if any); operations and routines to
/// the lists (if any).
class Describer {
public:
    explicit Describer(FieldVisitor* fields, std::vector<NamedOperation>* operations = nullptr,
                       std::vector<NamedRoutine>* routines = nullptr)
        : fields_(fields), operations_(operations), routines_(routines) {}

    template <class T>
    void field(const char* name, T& value) {
        if (fields_) visitField(name, value);
    }

    /// A private field: in the dump, never set by the level.
    template <class T>
    void state(const char* name, T& value) {
        if (!fields_) return;
        fields_->setStateOnly(true);
        visitField(name, value);
        fields_->setStateOnly(false);
    }

    template <class E>
    void field(const char* name, E& value, std::initializer_list<const char*> names) {
        static_assert(std::is_enum_v<E> && sizeof(E) == sizeof(int));
        if (fields_) fields_->visit(name, EnumSlot{reinterpret_cast<int*>(&value), names});
    }

    template <class C>
    void operation(const char* name, void (C::*fn)()) {
        if (operations_)
            operations_->push_back({name, [fn](Component& c) { (static_cast<C&>(c).*fn)(); }});
    }

    template <class C>
    void routine(const char* name, Routine (C::*fn)()) {
        if (routines_)
            routines_->push_back({name, [fn](Component& c) { return (static_cast<C&>(c).*fn)(); }});
    }

private:
    template <class T>
    void visitField(const char* name, T& value) {
        fields_->visit(name, value);
    }

    template <class C>
    void visitField(const char* name, Ref<C>& value) {
        if constexpr (std::is_same_v<C, SceneObject>) {
            fields_->visit(name, value);
        } else {
            ComponentRefSlot slot;
            slot.read = [](const void* r) -> Component* {
                return static_cast<const Ref<C>*>(r)->get();
            };
            slot.accepts = [](Component* target) { return dynamic_cast<C*>(target) != nullptr; };
            slot.assign = [](void* r, Component* target) {
                C* typed = target ? dynamic_cast<C*>(target) : nullptr;
                if (target && !typed) return false;
                *static_cast<Ref<C>*>(r) = Ref<C>(typed);
                return true;
            };
            slot.ref = &value;
            slot.className = C::kClassName;
            fields_->visit(name, slot);
        }
    }

    template <class C>
    void visitField(const char* name, std::vector<Ref<C>>& value) {
        if constexpr (std::is_same_v<C, SceneObject>) {
            fields_->visit(name, value);
        } else {
            using Array = std::vector<Ref<C>>;
            ComponentRefArraySlot slot;
            slot.size = [](const void* a) { return static_cast<const Array*>(a)->size(); };
            slot.at = [](const void* a, std::size_t i) -> Component* {
                return (*static_cast<const Array*>(a))[i].get();
            };
            slot.clear = [](void* a) { static_cast<Array*>(a)->clear(); };
            slot.accepts = [](Component* target) { return dynamic_cast<C*>(target) != nullptr; };
            slot.append = [](void* a, Component* target) {
                C* typed = target ? dynamic_cast<C*>(target) : nullptr;
                if (target && !typed) return false;
                static_cast<Array*>(a)->push_back(Ref<C>(typed));
                return true;
            };
            slot.array = &value;
            slot.className = C::kClassName;
            fields_->visit(name, slot);
        }
    }

    FieldVisitor* fields_;
    std::vector<NamedOperation>* operations_;
    std::vector<NamedRoutine>* routines_;
};

}  // namespace engine
