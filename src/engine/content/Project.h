#pragma once
// The project file: tags, layers and their collision matrix, physics rate (1 to 1000 ticks a
// second), camera (field of view 1 to 179 degrees, depth -100000 to -0.01), scenes.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/Problems.h"
#include "engine/physics/LayerTouches.h"

namespace engine {

struct Project {
    /// A project names at most this many tags; each is looked up by name.
    static constexpr std::size_t kMostTags = 1024;
    std::vector<std::string> tags{"Untagged"};
    std::array<std::string, 32> layerNames{};
    LayerTouches touches;
    float fixedDelta = 0.02f;
    float cameraFieldOfView = 60.0f;
    float cameraDepth = -95.0f;
    std::vector<std::string> scenes;  // the build list

    Project();
    /// Reads `path`; problems are added to `problems` and the defaults kept for bad fields.
    bool load(const std::string& path, Problems& problems);

    std::optional<int> layerByName(std::string_view name) const;
    bool hasTag(std::string_view tag) const;
    bool layersCollide(int a, int b) const { return touches.touch(a, b); }
    std::optional<int> sceneIndex(std::string_view name) const;
    void setTouch(int a, int b, bool touch) { touches.set(a, b, touch); }

private:
    void readCollision(const nlohmann::json& collision, const std::string& path,
                       Problems& problems);
    void readCamera(const nlohmann::json& camera, const std::string& path, Problems& problems);
};

}  // namespace engine
