/*
 * Writes a small level for each case, loads it with the game's own assets and checks whether the
 * loader accepts the player's entry. A refused level must also produce a report that names the
 * object at fault and the rule it breaks.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/content/Problems.h"
#include "support/TestEngine.h"

namespace {

using testing_support::gameAssets;

/// A level with the real hub and camera and the given entry for the player's soldier.
std::string writeLevel(const std::string& name, const std::string& playerEntry) {
    // The case name is part of the folder name because the folder is emptied on creation.
    const std::string file = testing_support::freshFolder("level-rules-" + name) + "/level.json";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the loader opens it.
    std::ofstream(file) << R"({"objects": [
        {"name": "Hub", "template": "prefabs/hub.json"},
        {"name": "Camera", "template": "prefabs/camera.json"},
        {"name": "HUD", "template": "prefabs/hud.json"},
        )" << playerEntry
                        << "]}";
    return file;
}

TEST(LevelRulesTest, PlayerObjectNeedsAColliderOfItsOwnForTheZones) {
    // Each refused case spoils one thing about the object tagged "Player": the collider sits on
    // its parent, is on another layer, or is disabled.
    const struct {
        const char* name;
        const char* player;
        bool accepted;
    } cases[] = {
        {"real template", R"({"name": "Player", "template": "prefabs/player.json"})", true},
        {"collider only on the body",
         R"({"name": "Player", "tag": "Blue team", "layer": "Player",
             "components": [{"type": "Body"}, {"type": "CircleCollider"}],
             "children": [{"name": "Soldier_default", "tag": "Player"}]})",
         false},
        {"collider on a layer the hub does not touch",
         R"({"name": "Soldier_default", "tag": "Player", "layer": "Bullet", "components": [
             {"type": "CircleCollider", "fields": {"isTrigger": true}}]})",
         false},
        {"collider switched off",
         R"({"name": "Soldier_default", "tag": "Player", "components": [
             {"type": "CircleCollider", "enabled": false, "fields": {"isTrigger": true}}]})",
         false},
    };
    for (const auto& c : cases) {
        // A new engine for each case keeps one level's state out of the next.
        auto game = testing_support::makeEngine(gameAssets());
        engine::Problems problems;
        const bool loaded = game->loadSceneNow(writeLevel(c.name, c.player), problems);
        EXPECT_EQ(loaded, c.accepted) << c.name << "\n" << problems.describe();
        if (c.accepted) continue;
        const std::string report = problems.describe();
        // The name expected is that of the tagged object. In the second case this is the child,
        // not the parent called "Player".
        EXPECT_NE(report.find("Soldier_default"), std::string::npos) << c.name << "\n" << report;
        EXPECT_NE(report.find("Collider"), std::string::npos) << c.name << "\n" << report;
        EXPECT_NE(report.find("needs a collider of its own"), std::string::npos) << report;
    }
}

}  // namespace
