#pragma once
// The base of every component: hooks called by the host in its frame order, timed routines,
// delayed calls and the reflection entry points.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Contact.h"
#include "engine/core/Handle.h"
#include "engine/core/Reflection.h"

namespace engine {

class Scene;
class SceneObject;

/// A problem a component finds with its own level-set fields.
struct FieldProblem {
    std::string field;
    std::string message;
};

/// Which optional hooks a class overrides; lets the scene keep short tick lists.
enum HookFlags : unsigned {
    kHookPhysicsTick = 1u << 0,
    kHookFrameTick = 1u << 1,
    kHookLateFrameTick = 1u << 2,
    kHookAnimatorStep = 1u << 3,
    kHookTriggerContacts = 1u << 4,    // any of onTriggerEntered, onTriggerStays, onTriggerExited
    kHookCollisionContacts = 1u << 5,  // onCollisionEntered or onCollisionStays
};

class Component : public Lifetime {
public:
    Component() = default;
    Component(const Component& other) : Lifetime(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& object() const { return *object_; }
    /// The scene the component is in, and through it the host's services it uses.
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && objectActive_; }
    bool started() const { return started_; }
    /// A component whose physics tick has nothing to do for a while (a resting effect waiting on
    /// a routine of its own) leaves the physics ticks and costs nothing there until it, or
    /// another component, takes it back. It ticks again in its old place among the others, from
    /// the next physics tick on; until then, a tick it is still given must find nothing to do.
    void setPhysicsTicking(bool ticking);
    bool physicsTicking() const { return !physicsResting_; }

    /// Timed routines and delayed calls, by the names declared in `describe`.
    void start(std::string_view routineName);
    void stop(std::string_view routineName);
    void stopAllRoutines();
    void invokeLater(std::string_view operationName, float delaySeconds);
    /// Runs a declared operation now; false if the class declares none of that name.
    bool call(std::string_view operationName);

    // Hooks. Creation runs once when the object is first active in the scene (or at spawn).
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onPhysicsTick() {}
    virtual void onFrameTick() {}
    virtual void onLateFrameTick() {}
    virtual void onDisable() {}
    virtual void onRemove() {}
    virtual void onTriggerEntered(const Contact&) {}
    virtual void onTriggerStays(const Contact&) {}
    virtual void onTriggerExited(const Contact&) {}
    virtual void onCollisionEntered(const Contact&) {}
    virtual void onCollisionStays(const Contact&) {}
    /// Host-internal hooks.
    virtual void onAnimatorStep(float) {}
    virtual void onLayerChanged() {}
    virtual void onActiveInHierarchyChanged() {}
    /// Called by the loader after the level's values are set, before the scene starts.
    virtual void checkFields(std::vector<FieldProblem>&) const {}

    // Reflection, provided by ENGINE_COMPONENT.
    virtual const char* className() const = 0;
    virtual void describeFields(Describer& describer) = 0;
    virtual std::unique_ptr<Component> cloneComponent() const = 0;
    virtual unsigned hookFlags() const = 0;
    /// One address per component class, the same wherever it is asked for: a class's own
    /// classTag() is its instances' tag(). Looking a final class up by it needs no cast.
    virtual const void* tag() const = 0;

private:
    friend class SceneObject;
    friend class Scene;
    friend class Scheduler;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    // Its object's activeInHierarchy, kept here by the scene and the object as it changes, so
    // that the tick passes ask each ticker without a look at its object.
    bool objectActive_ = false;
    bool created_ = false;
    bool started_ = false;
    bool enabledInScene_ = false;  // onEnable has run and onDisable has not
    bool physicsResting_ = false;  // left out of the physics ticks by setPhysicsTicking
    // Left out of the scene's first-frame passes: created, not started, and found neither
    // active nor enabled; the scene takes it back when it becomes both.
    bool startParked_ = false;
    std::uint64_t order_ = 0;  // its place among the scene's components, in creation order
    // The first and last of its routines in the scheduler (linked in the order started), and
    // the number of its delayed calls waiting there.
    std::uint32_t firstRoutine_ = UINT32_MAX;
    std::uint32_t lastRoutine_ = UINT32_MAX;
    unsigned callsHeld_ = 0;
};

template <class T>
constexpr unsigned hookFlagsOf() {
    unsigned flags = 0;
    if constexpr (!std::is_same_v<decltype(&T::onPhysicsTick), void (Component::*)()>)
        flags |= kHookPhysicsTick;
    if constexpr (!std::is_same_v<decltype(&T::onFrameTick), void (Component::*)()>)
        flags |= kHookFrameTick;
    if constexpr (!std::is_same_v<decltype(&T::onLateFrameTick), void (Component::*)()>)
        flags |= kHookLateFrameTick;
    if constexpr (!std::is_same_v<decltype(&T::onAnimatorStep), void (Component::*)(float)>)
        flags |= kHookAnimatorStep;
    using ContactHook = void (Component::*)(const Contact&);
    if constexpr (!std::is_same_v<decltype(&T::onTriggerEntered), ContactHook> ||
                  !std::is_same_v<decltype(&T::onTriggerStays), ContactHook> ||
                  !std::is_same_v<decltype(&T::onTriggerExited), ContactHook>)
        flags |= kHookTriggerContacts;
    if constexpr (!std::is_same_v<decltype(&T::onCollisionEntered), ContactHook> ||
                  !std::is_same_v<decltype(&T::onCollisionStays), ContactHook>)
        flags |= kHookCollisionContacts;
    return flags;
}

/// The component as a T, or none: for a final class (every component class but the bases of
/// a few) a comparison of tags, for the others a dynamic cast.
template <class T>
T* componentAs(Component* component) {
    if constexpr (std::is_final_v<T>)
        return component->tag() == T::classTag() ? static_cast<T*>(component) : nullptr;
    else
        return dynamic_cast<T*>(component);
}

/// The component as a T when it is its object's first T (the one look-ups find), else none.
template <class T>
T* firstOfItsObject(Component& component);

}  // namespace engine

/// Declares the reflection entry points of a component class; the class defines
/// `template <class V> void describe(V& v)` itself.
#define ENGINE_COMPONENT(Class)                                            \
public:                                                                    \
    static constexpr const char* kClassName = #Class;                      \
    const char* className() const override {                               \
        return kClassName;                                                 \
    }                                                                      \
    void describeFields(::engine::Describer& describer) override {         \
        describe(describer);                                               \
    }                                                                      \
    std::unique_ptr<::engine::Component> cloneComponent() const override { \
        return std::make_unique<Class>(*this);                             \
    }                                                                      \
    unsigned hookFlags() const override {                                  \
        return ::engine::hookFlagsOf<Class>();                             \
    }                                                                      \
    static const void* classTag() {                                        \
        static const char tag = 0;                                         \
        return &tag;                                                       \
    }                                                                      \
    const void* tag() const override {                                     \
        return classTag();                                                 \
    }
