#pragma once
// The whole state of a running game as JSON: every object with its transform and every declared
// field of every component, the sounds played and the log.

#include <nlohmann/json.hpp>

namespace engine {

class Engine;

nlohmann::json dumpState(Engine& engine);

}  // namespace engine
