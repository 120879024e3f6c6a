/*
 * add<T>() makes one short-lived T, lets it describe itself into the record's lists, and files the
 * record under T::kClassName.
 */
#pragma once
// Component classes by name: how to make one, and its declared operations and routines.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> make;
    std::vector<NamedOperation> operations;
    std::vector<NamedRoutine> routines;

    const Operation* findOperation(std::string_view opName) const;
    const RoutineFactory* findRoutine(std::string_view routineName) const;
};

class ComponentRegistry {
public:
    template <class T>
    void add() {
        ComponentType type;
        type.name = T::kClassName;
        type.make = [] { return std::make_unique<T>(); };
        T probe;
        Describer describer(nullptr, &type.operations, &type.routines);
        probe.describe(describer);
        // std::move is only a cast, so type.name is still intact when it is used as the key.
        // Adding the same name again replaces the earlier record.
        types_[type.name] = std::move(type);
    }

    const ComponentType* find(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    // Map nodes stay where they are, so a pointer from find() survives later additions.
    std::map<std::string, ComponentType, std::less<>> types_;
};

}  // namespace engine
