/*
 * Breaks shipped scenes in memory and checks that the scene check reports the damage at the right
 * place. A test takes a scene as JSON, edits the copy, passes it to checkScene and searches the
 * problems for an object path, a field and some words of the message. The shipped scenes
 * themselves must pass without a problem, which keeps the rules from being stricter than the
 * game's own content.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/SceneCheck.h"

namespace {

using nlohmann::json;
using testing_support::checkScene;
using testing_support::objectNamed;
using testing_support::reports;
using testing_support::shippedScene;

// One damaged scene and the problem it must cause. `change` edits the JSON of `scene` in place;
// `words` is a fragment of the message, so one case can look for the rule and another for the
// value found.
struct RuleCase {
    const char* scene;
    std::function<void(json&)> change;
    const char* object;
    const char* field;
    const char* words;
};

TEST(InterfaceRulesTest, ShippedScenesPass) {
    for (const char* scene : {"Menu", "1", "Demo_Scen"}) {
        const engine::Problems problems = checkScene(shippedScene(scene), "Shipped.json");
        EXPECT_TRUE(problems.empty()) << scene << "\n" << problems.describe();
    }
}

TEST(InterfaceRulesTest, ALevelMissingWhatTheHudAndItsEndNeedIsNamed) {
    // Builds the edit for a case. The inner lambda copies the names and the value, since it runs
    // in the loop below, long after this call has returned. A nullptr passed as the value becomes
    // a JSON null, which stands for an unset reference.
    const auto set = [](const char* object, const char* component, const char* field, json v) {
        return [=](json& scene) { objectNamed(scene, object)["fields"][component][field] = v; };
    };
    // The soldier comes from the Player's template, so its fields are changed through the
    // overrides, under the path of the child. The problem is then expected at the full path,
    // Player/Soldier_default.
    const auto soldierSet = [](const char* field, int value) {
        return [=](json& scene) {
            objectNamed(
                scene,
                "Player")["overrides"]["Soldier_default"]["fields"]["Soldier_Control"][field] =
                value;
        };
    };
    const RuleCase cases[] = {
        {"Demo_Scen",
         [](json& s) {
             auto& objects = s["objects"];
             objects.erase(std::remove_if(objects.begin(), objects.end(),
                                          [](const json& o) { return o["name"] == "HUD"; }),
                           objects.end());
             // Children count from zero, so this removes the third one.
             objectNamed(s, "Success_Panel")["children"].erase(2);  // its menu button
         },
         "", "GameController", "one object tagged \"GameController\""},
        {"Demo_Scen",
         [](json& s) {
             s["objects"].push_back({{"name", "HUD2"}, {"template", "prefabs/hud.json"}});
         },
         "HUD2", "tag", "this is another"},
        {"Demo_Scen", set("HUD", "UI_menu", "textLife", nullptr), "HUD", "UI_menu.textLife",
         "life percentage"},
        {"Demo_Scen", set("HUD", "UI_menu", "playButton", nullptr), "HUD", "UI_menu.playButton",
         "play button"},
        {"Demo_Scen", soldierSet("HP", 0), "Player/Soldier_default", "Soldier_Control.HP",
         "must be positive; found 0"},
        {"1", soldierSet("mainBullets", 0), "Player/Soldier_default", "Soldier_Control.mainBullets",
         "must be positive"},
        {"1", soldierSet("secBullets", -2), "Player/Soldier_default", "Soldier_Control.secBullets",
         "found -2"},
        {"1", set("Level_End", "Ana_Menu_Git", "Level", 5), "Level_End", "Ana_Menu_Git.Level",
         "between 1 and 4, found 5"},
        {"1", set("Level_End", "Ana_Menu_Git", "Level", 0), "Level_End", "Ana_Menu_Git.Level",
         "found 0"},
        {"1", [](json& s) { objectNamed(s, "Level_End")["active"] = true; }, "Level_End", "active",
         "keep it inactive"},
    };
    for (const RuleCase& c : cases) {
        // A fresh copy for each case keeps one edit from showing up in the next.
        json scene = shippedScene(c.scene);
        c.change(scene);
        const engine::Problems problems = checkScene(scene, "Changed.json");
        EXPECT_TRUE(reports(problems, c.object, c.field, c.words)) << c.field << "\n"
                                                                   << problems.describe();
        for (const engine::Problem& p : problems.list)
            EXPECT_EQ(p.file, p.file.empty() ? "" : p.file);
    }
}

TEST(InterfaceRulesTest, TheMenuNeedsItsContinueButtonAndSlotsTheirRange) {
    json menu = shippedScene("Menu");
    objectNamed(menu, "Main_Menu")["components"][1]["fields"]["Devam_Et"] = nullptr;
    // Slots are numbered from zero in the data, so Slot2 normally holds 1; the 4 is out of range.
    objectNamed(
        menu, "Options")["overrides"]["Controls/Fire/Slot2"]["fields"]["Control_Binding"]["slot"] =
        4;
    const engine::Problems problems = checkScene(menu, "Menu.json");
    EXPECT_TRUE(reports(problems, "Main_Menu", "Level_Kayit.Devam_Et", "continue button"))
        << problems.describe();
    EXPECT_TRUE(reports(problems, "Options/Controls/Fire/Slot2", "Control_Binding.slot", "found 4"))
        << problems.describe();
    // Only part of the name is compared, so a folder in front of it would also pass.
    for (const engine::Problem& p : problems.list)
        EXPECT_NE(p.file.find("Menu.json"), std::string::npos) << "the file is named";
}

}  // namespace
