#pragma once
// "--set PATH:Component.field=VALUE": sets one declared field of a component of a scene object,
// with the loader's own parsing and checks. VALUE is JSON; anything else is taken as a text.

#include <string>

namespace engine {
class Engine;
struct Problems;
}  // namespace engine

namespace app {

bool applyFieldOverride(engine::Engine& engine, const std::string& text,
                        engine::Problems& problems);

}  // namespace app
