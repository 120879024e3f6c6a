/*
 * Looks up component types by name, and within a type its operations and routines by a linear
 * scan. A miss gives nullptr.
 */
#include "engine/core/ComponentRegistry.h"

namespace engine {

const Operation* ComponentType::findOperation(std::string_view opName) const {
    for (const NamedOperation& op : operations)
        if (op.name == opName) return &op.call;
    return nullptr;
}

const RoutineFactory* ComponentType::findRoutine(std::string_view routineName) const {
    for (const NamedRoutine& r : routines)
        if (r.name == routineName) return &r.make;
    return nullptr;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    // The map's std::less<> compares a string_view with the stored strings directly, so no
    // temporary std::string is built.
    const auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> result;
    result.reserve(types_.size());
    for (const auto& [name, type] : types_) result.push_back(name);
    return result;
}

}  // namespace engine
