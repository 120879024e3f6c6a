/*
 * Checks that the scene rules report badly wired mission zones. A test takes a scene as JSON,
 * breaks chosen component fields in memory, runs the checker and looks for a problem by object,
 * field and part of its message.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/SceneCheck.h"

namespace {

using nlohmann::json;
using testing_support::checkScene;
using testing_support::objectNamed;
using testing_support::reports;
using testing_support::shippedScene;

// Returns a reference into the scene, so assigning through it edits the JSON that is checked
// later. The first component of the type wins, and a missing one throws, so a misspelt type cannot
// pass unnoticed.
json& componentOf(json& object, const std::string& type) {
    for (json& c : object["components"])
        if (c["type"] == type) return c;
    throw std::runtime_error("no component " + type);
}

TEST(ZoneRulesTest, BothHalvesOfAnExtractionWatchTheSameVip) {
    json scene = shippedScene("Demo_Scen");
    // Only the player's zone is redirected, yet both zones must be reported, since the mismatch
    // can be mended at either end.
    componentOf(objectNamed(scene, "Player_Exit"), "Extraction_Zone_Control")["fields"]["Target"] =
        "DemoEnemies/East_Guard/Soldier";
    const engine::Problems problems = checkScene(scene, "Demo.json");
    EXPECT_TRUE(reports(problems, "Player_Exit", "Extraction_Zone_Control.Target",
                        "point both at the same VIP"))
        << problems.describe();
    EXPECT_TRUE(reports(problems, "VIP_Exit", "Extraction_Enemy_Control.Target",
                        "point both at the same VIP"))
        << problems.describe();
}

TEST(ZoneRulesTest, ZonesNeedTriggersAndTheirObjectsBound) {
    json scene = shippedScene("Demo_Scen");
    componentOf(objectNamed(scene, "Success_Zone"), "CircleCollider")["fields"]["isTrigger"] =
        false;
    componentOf(objectNamed(scene, "Success_Zone"), "Death_Test")["fields"]["MS"] = nullptr;
    componentOf(objectNamed(scene, "Success_Zone"), "Mission_Succes")["fields"]["Gorevi_Yap"] =
        nullptr;
    componentOf(objectNamed(scene, "VIP_Exit"), "Extraction_Enemy_Control")["fields"]["Target"] =
        "Obstacles/Crate1";
    // One run covers all four faults, so the checker has to go on after the first problem it
    // finds.
    const engine::Problems problems = checkScene(scene, "Demo.json");
    EXPECT_TRUE(reports(problems, "Success_Zone", "Collider", "trigger collider"))
        << problems.describe();
    EXPECT_TRUE(reports(problems, "Success_Zone", "Death_Test.MS", "success zone"));
    EXPECT_TRUE(reports(problems, "Success_Zone", "Mission_Succes.Gorevi_Yap", "reminder"));
    EXPECT_TRUE(
        reports(problems, "VIP_Exit", "Extraction_Enemy_Control.Target", "has no Enemy_Control"))
        << problems.describe();
}

}  // namespace
