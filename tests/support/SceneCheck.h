#pragma once
// Checks a shipped scene after a change, the way `tarvolin --check` does: the scene's JSON is
// read, changed by the test, written to a private file and built with the game's assets.

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Problems.h"
#include "engine/content/TiledMap.h"
#include "support/ScriptedGame.h"
#include "support/TestEngine.h"

namespace testing_support {

/// A shipped scene as the loader reads it: a level drawn as a map is read through the map reader.
inline nlohmann::json shippedScene(const std::string& name) {
    const engine::ContentLoader::SceneSource source =
        engine::ContentLoader::sceneSourceInAssets(gameAssets(), name);
    std::ifstream in(source.file);
    const nlohmann::json doc = nlohmann::json::parse(in);
    if (!source.isMap) return doc;
    engine::Problems problems;
    return engine::sceneFromTiledMap(doc, source.shownAs, problems).value();
}

/// The top-level object entry of that name.
inline nlohmann::json& objectNamed(nlohmann::json& scene, const std::string& name) {
    for (nlohmann::json& entry : scene["objects"])
        if (entry.value("name", "") == name) return entry;
    throw std::runtime_error("no object " + name);
}

inline engine::Problems checkScene(const nlohmann::json& scene, const std::string& fileName) {
    const std::string file = freshFolder("scene-check") + "/" + fileName;
    std::ofstream(file) << scene.dump(1);
    auto engine = makeEngine(gameAssets());
    engine::Problems problems;
    engine->contentLoader().buildScene(file, problems);
    return problems;
}

/// A problem about that object and field whose message holds `words`.
inline bool reports(const engine::Problems& problems, const std::string& object,
                    const std::string& field, const std::string& words) {
    for (const engine::Problem& p : problems.list)
        if (p.object == object && p.field == field && p.message.find(words) != std::string::npos)
            return true;
    return false;
}

}  // namespace testing_support
