#include "engine/content/Project.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

Project::Project() {
    touches.setAll(true);
    layerNames[0] = "Default";
}

namespace {

std::optional<json> readJson(const std::string& path, Problems& problems) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problems.add(path, "", "", "cannot open the file");
        return std::nullopt;
    }
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        problems.add(path, "", "", "not valid JSON (truncated or malformed)");
        return std::nullopt;
    }
    return doc;
}

}  // namespace

// "touch": { "Layer": ["Other", ...] } lists every pair that touches (nothing else does);
// "ignore": [["A", "B"], ...] lists pairs that do not (everything else does).
void Project::readCollision(const json& collision, const std::string& path, Problems& problems) {
    const auto layerOf = [&](const json& name, const std::string& field) -> std::optional<int> {
        const auto layer = name.is_string() ? layerByName(name.get<std::string>()) : std::nullopt;
        if (!layer) problems.add(path, "", field, "unknown layer " + name.dump());
        return layer;
    };
    const bool touchList = collision.contains("touch");
    touches.setAll(!touchList);
    if (touchList) {
        if (!collision["touch"].is_object()) {
            problems.add(path, "", "collision.touch", "expected { \"Layer\": [\"Other\", ...] }");
            return;
        }
        for (const auto& [name, others] : collision["touch"].items()) {
            const auto a = layerOf(json(name), "collision.touch");
            if (!a || !others.is_array()) continue;
            for (const json& other : others)
                if (const auto b = layerOf(other, "collision.touch." + name))
                    setTouch(*a, *b, true);
        }
    }
    for (const json& pair : collision.value("ignore", json::array())) {
        if (!pair.is_array() || pair.size() != 2) {
            problems.add(path, "", "collision.ignore", "each entry is a pair of layer names");
            continue;
        }
        const auto a = layerOf(pair[0], "collision.ignore");
        const auto b = layerOf(pair[1], "collision.ignore");
        if (a && b) setTouch(*a, *b, false);
    }
}

bool Project::load(const std::string& path, Problems& problems) {
    const std::size_t before = problems.size();
    const std::optional<json> doc = readJson(path, problems);
    if (!doc) return false;
    if (!doc->is_object()) {
        problems.add(path, "", "", "the project must be a JSON object");
        return false;
    }
    const json& root = *doc;

    if (root.contains("tags")) {
        tags = {"Untagged"};
        for (const json& t : root["tags"])
            if (t.is_string() && !hasTag(t.get<std::string>()))
                tags.push_back(t.get<std::string>());
            else if (!t.is_string())
                problems.add(path, "", "tags", "every tag must be a text");
    }
    if (root.contains("layers")) {
        const json& layers = root["layers"];
        if (!layers.is_object())
            problems.add(path, "", "layers", "expected {\"number\": \"name\"}");
        else
            for (const auto& [key, value] : layers.items()) {
                int index = -1;
                try {
                    index = std::stoi(key);
                } catch (...) {
                }
                if (index < 0 || index > 31 || !value.is_string())
                    problems.add(path, "", "layers." + key, "a layer is a number 0-31 with a name");
                else
                    layerNames[index] = value.get<std::string>();
            }
    }
    if (root.contains("collision") && root["collision"].is_object())
        readCollision(root["collision"], path, problems);
    if (root.contains("physicsRate")) {
        const json& rate = root["physicsRate"];
        if (!rate.is_number() || rate.get<double>() <= 0)
            problems.add(path, "", "physicsRate", "must be a positive number of ticks per second");
        else
            fixedDelta = static_cast<float>(1.0 / rate.get<double>());
    }
    if (root.contains("camera")) {
        const json& camera = root["camera"];
        if (camera.contains("fieldOfView") && camera["fieldOfView"].is_number())
            cameraFieldOfView = camera["fieldOfView"].get<float>();
        if (camera.contains("depth") && camera["depth"].is_number())
            cameraDepth = camera["depth"].get<float>();
    }
    if (root.contains("scenes")) {
        scenes.clear();
        for (const json& s : root["scenes"])
            if (s.is_string())
                scenes.push_back(s.get<std::string>());
            else
                problems.add(path, "", "scenes", "every scene is a name");
    }
    return problems.size() == before;
}

std::optional<int> Project::layerByName(std::string_view name) const {
    for (int i = 0; i < 32; ++i)
        if (!layerNames[i].empty() && layerNames[i] == name) return i;
    return std::nullopt;
}

bool Project::hasTag(std::string_view tag) const {
    for (const std::string& t : tags)
        if (t == tag) return true;
    return false;
}

std::optional<int> Project::sceneIndex(std::string_view name) const {
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace engine
