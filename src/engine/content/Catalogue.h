#pragma once
// What a game brings to the engine: its component classes and its whole-scene rules. The engine
// is handed one catalogue when it is made and keeps it for its life.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/Problems.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

class SceneObject;
struct Project;

/// A check a game subsystem adds for whole scenes (for instance "one hub per level"); the
/// project tells it the layers and which of them touch.
using SceneRule = std::function<void(const SceneObject& top, bool isLevel, const std::string& file,
                                     const Project& project, Problems& problems)>;

class Catalogue {
public:
    template <class T>
    void add() {
        classes_.add<T>();
    }
    void addSceneRule(SceneRule rule) { sceneRules_.push_back(std::move(rule)); }

    const ComponentRegistry& classes() const { return classes_; }
    const std::vector<SceneRule>& sceneRules() const { return sceneRules_; }

private:
    ComponentRegistry classes_;
    std::vector<SceneRule> sceneRules_;
};

}  // namespace engine
