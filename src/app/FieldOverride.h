#pragma once
// "--set PATH:Component.field=VALUE": sets one declared field of a component of a scene object,
// with the loader's own parsing and checks. VALUE is JSON; anything else is taken as a text. It
// is applied to the built scene before its objects start, as if the scene file said it.

#include <string>

namespace engine {
class Engine;
class SceneObject;
struct Problems;
}  // namespace engine

namespace app {

/// `top` holds the scene's objects; PATH is a scene path below it.
bool applyFieldOverride(engine::Engine& engine, engine::SceneObject& top, const std::string& text,
                        engine::Problems& problems);

}  // namespace app
