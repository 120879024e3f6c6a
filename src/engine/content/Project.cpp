/*
 * Reads a project's JSON into the fields of Project and answers lookups by name on them. load
 * checks the top-level entries one after another: a bad entry adds a problem and the reading goes
 * on, so one pass can report several faults. Layer names are read before the collision entry,
 * because readCollision turns names into numbers through layerByName. The result of load says only
 * whether it added problems; good entries are applied even when it returns false.
 */
#include "engine/content/Project.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/content/JsonText.h"
#include "engine/core/FileReader.h"

namespace engine {

using nlohmann::json;

// A project without a collision entry lets every pair of layers touch. Layers 1 to 31 start
// without a name, so layerByName cannot find them until load names them.
Project::Project() {
    touches.setAll(true);
    layerNames[0] = "Default";
}

namespace {

// Ticks per second of the physics and the camera's view: what a level can be played with.
constexpr double kSlowestPhysicsRate = 1.0;
constexpr double kFastestPhysicsRate = 1000.0;
constexpr double kNarrowestView = 1.0;
constexpr double kWidestView = 179.0;
// The two camera limits are distances, while the depth itself is negative: readCamera negates
// them, which also swaps their roles. The lowest depth is -100000, the highest -0.01, and 0 is
// refused.
constexpr double kNearestCamera = 0.01;
constexpr double kFarthestCamera = 100000.0;

// Nothing is returned both for a file that cannot be read and for one that is not JSON. The
// problem is already added by then, so a caller just stops.
std::optional<json> readJson(const std::string& path, Problems& problems) {
    const FileText file = readFile(path);
    if (!file.ok()) {
        problems.add(path, "", "", file.error);
        return std::nullopt;
    }
    std::string error;
    std::optional<json> doc = parseJson(file.text, error);
    if (!doc) problems.add(path, "", "", error);
    return doc;
}

// Both ends are included. The type is tested first, because get<double> throws on a text or an
// object.
bool numberWithin(const json& v, double low, double high) {
    return v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= low &&
           v.get<double>() <= high;
}

/// A layer number written as a key: all digits, 0-31.
std::optional<int> layerNumber(const std::string& key) {
    // from_chars stops at the first character that is no digit and still succeeds: "3a" gives 3
    // with `end` before the "a". Comparing `end` with the end of the key refuses it. "32" and "-1"
    // parse fully and fail on the range.
    int index = -1;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
    if (error != std::errc() || end != key.data() + key.size() || index < 0 || index > 31)
        return std::nullopt;
    return index;
}

}  // namespace

// "touch": { "Layer": ["Other", ...] } lists every pair that touches (nothing else does);
// "ignore": [["A", "B"], ...] lists pairs that do not (everything else does).
void Project::readCollision(const json& collision, const std::string& path, Problems& problems) {
    // Adds the problem itself, so callers skip the entry without a message of their own. A name
    // that is not a text is reported as its JSON.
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
            // The key is wrapped in a json value so that keys and list entries pass through the
            // same lookup.
            const auto a = layerOf(json(name), "collision.touch");
            if (!a) continue;
            if (!others.is_array()) {
                problems.add(path, "", "collision.touch." + name, "expected a list of layer names");
                continue;
            }
            for (const json& other : others)
                if (const auto b = layerOf(other, "collision.touch." + name))
                    setTouch(*a, *b, true);
        }
    }
    // Applied after "touch", so a pair named in both lists ends up not touching.
    const json ignore = collision.value("ignore", json::array());
    if (!ignore.is_array())
        return problems.add(path, "", "collision.ignore", "expected a list of pairs of layers");
    for (const json& pair : ignore) {
        if (!pair.is_array() || pair.size() != 2) {
            problems.add(path, "", "collision.ignore", "each entry is a pair of layer names");
            continue;
        }
        // Both names are looked up before either is tested; a pair with two unknown names then
        // gives two problems.
        const auto a = layerOf(pair[0], "collision.ignore");
        const auto b = layerOf(pair[1], "collision.ignore");
        if (a && b) setTouch(*a, *b, false);
    }
}

bool Project::load(const std::string& path, Problems& problems) {
    // `problems` may already hold entries from other files, so success is judged by growth, not by
    // emptiness.
    const std::size_t before = problems.size();
    const std::optional<json> doc = readJson(path, problems);
    if (!doc) return false;
    if (!doc->is_object()) {
        problems.add(path, "", "", "the project must be a JSON object");
        return false;
    }
    const json& root = *doc;

    if (root.contains("tags") && !root["tags"].is_array())
        problems.add(path, "", "tags", "expected a list of tag names");
    else if (root.contains("tags") && root["tags"].size() > kMostTags)
        problems.add(path, "", "tags", "more than " + std::to_string(kMostTags) + " tags");
    else if (root.contains("tags")) {
        // The list is replaced, with "Untagged" still first. A tag given twice, or "Untagged"
        // itself, is skipped without a problem.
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
                // Layers the file does not mention keep their names, and "0" may rename "Default".
                const std::optional<int> index = layerNumber(key);
                if (!index || !value.is_string())
                    problems.add(path, "", "layers." + key, "a layer is a number 0-31 with a name");
                else
                    layerNames[*index] = value.get<std::string>();
            }
    }
    if (root.contains("collision")) {
        if (root["collision"].is_object())
            readCollision(root["collision"], path, problems);
        else
            problems.add(path, "", "collision", "expected { \"touch\": { ... } }");
    }
    // The file gives a rate, the field holds its inverse in seconds: 50 ticks per second become
    // 0.02. The lower bound of 1 also rules out a division by zero.
    if (root.contains("physicsRate")) {
        const json& rate = root["physicsRate"];
        if (!numberWithin(rate, kSlowestPhysicsRate, kFastestPhysicsRate))
            problems.add(path, "", "physicsRate",
                         "must be a number of ticks per second from 1 to 1000");
        else
            fixedDelta = static_cast<float>(1.0 / rate.get<double>());
    }
    if (root.contains("camera")) readCamera(root["camera"], path, problems);
    if (root.contains("scenes") && !root["scenes"].is_array())
        problems.add(path, "", "scenes", "expected a list of scene names");
    else if (root.contains("scenes")) {
        // The order of the file gives each scene its index. An entry that is no text is left out,
        // so the ones after it move up.
        scenes.clear();
        for (const json& s : root["scenes"])
            if (s.is_string())
                scenes.push_back(s.get<std::string>());
            else
                problems.add(path, "", "scenes", "every scene is a name");
    }
    return problems.size() == before;
}

// Each field stands alone: a missing one keeps its value without a problem, and a bad one does not
// stop the other.
void Project::readCamera(const json& camera, const std::string& path, Problems& problems) {
    if (!camera.is_object())
        return problems.add(path, "", "camera",
                            "expected { \"fieldOfView\": ..., \"depth\": ... }");
    if (const auto fov = camera.find("fieldOfView"); fov != camera.end()) {
        if (numberWithin(*fov, kNarrowestView, kWidestView))
            cameraFieldOfView = fov->get<float>();
        else
            problems.add(path, "", "camera.fieldOfView",
                         "must be a number of degrees from 1 to 179");
    }
    if (const auto depth = camera.find("depth"); depth != camera.end()) {
        if (numberWithin(*depth, -kFarthestCamera, -kNearestCamera))
            cameraDepth = depth->get<float>();
        else
            problems.add(path, "", "camera.depth", "must be a number from -100000 to -0.01");
    }
}

// Nameless layers are skipped, otherwise "" would find the first of them. When two layers share a
// name, the lower number wins.
std::optional<int> Project::layerByName(std::string_view name) const {
    for (int i = 0; i < 32; ++i)
        if (!layerNames[i].empty() && layerNames[i] == name) return i;
    return std::nullopt;
}

// A plain scan that load runs for each tag it reads; kMostTags keeps that quadratic work small.
bool Project::hasTag(std::string_view tag) const {
    for (const std::string& t : tags)
        if (t == tag) return true;
    return false;
}

// A scene listed twice is found at its first place.
std::optional<int> Project::sceneIndex(std::string_view name) const {
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace engine
