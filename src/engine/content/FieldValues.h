#pragma once
// Values read from JSON with checks (the loader, --set): numbers, vectors, colours, layers.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

struct Project;

bool isFiniteNumber(const nlohmann::json& v);
/// How a value is named in a message: "a number", "a list", ...
std::string kindOf(const nlohmann::json& v);

std::optional<int> parseLayer(const Project& project, const nlohmann::json& value,
                              std::string& error);
std::optional<Vec3> parseVec3(const nlohmann::json& value, float defaultZ, std::string& error);
std::optional<Vec2> parseVec2(const nlohmann::json& value, std::string& error);
std::optional<Color> parseColor(const nlohmann::json& value, std::string& error);

}  // namespace engine
