#pragma once
// The level shorthands: "walls", "floors" and "routes".

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

struct Problems;

/// Turns a scene's "walls", "floors" and "routes" into plain object entries after its "objects".
nlohmann::json expandSceneShorthands(const nlohmann::json& scene, const std::string& file,
                                     Problems& problems);

}  // namespace engine
