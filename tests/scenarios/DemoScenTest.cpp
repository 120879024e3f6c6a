#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/Problems.h"
#include "engine/core/Scene.h"
#include "soldier/Soldier_Control.h"
#include "support/TestEngine.h"

namespace {

std::string gameAssets() {
    return std::string(TARVOLIN_TEST_DATA) + "/../../assets";
}

Tarvolin::Soldier_Control* playerSoldier(engine::Engine& game) {
    engine::SceneObject* soldier = game.scene()->findWithTag("Player");
    return soldier ? soldier->getComponent<Tarvolin::Soldier_Control>() : nullptr;
}

TEST(DemoScenTest, PlayersDeathReloadsTheCompound) {
    auto game = testing_support::makeEngine(gameAssets());
    engine::Problems problems;
    ASSERT_TRUE(game->loadSceneNow("Demo_Scen", problems)) << problems.describe();
    game->frame(0.02f);
    Tarvolin::Soldier_Control* soldier = playerSoldier(*game);
    ASSERT_NE(soldier, nullptr);
    // A new scene may reuse the old one's memory: watch an object of the old scene instead.
    const engine::Ref<engine::SceneObject> oldSoldier(&soldier->object());
    soldier->Damage = soldier->HP;
    game->frame(0.02f);
    EXPECT_TRUE(oldSoldier) << "death is noticed one frame tick after the lethal hit";
    game->frame(0.02f);
    EXPECT_FALSE(oldSoldier) << "the level has been loaded again";
    EXPECT_EQ(game->sceneLoads(), 2);
    ASSERT_NE(playerSoldier(*game), nullptr);
    EXPECT_EQ(game->scene()->name(), "Demo_Scen");
    EXPECT_GT(playerSoldier(*game)->HP, 0);
    EXPECT_FALSE(playerSoldier(*game)->DeathTest);
}

/// A bot reading the dump sees a death by the count of scene loads: the reload follows at once.
TEST(DemoScenTest, DumpCountsTheReloadAfterThePlayersDeath) {
    const std::string dir = testing_support::freshFolder("demo-death");
    const std::string command = std::string(TARVOLIN_BINARY) +
                                " --headless --scene Demo_Scen --frames 10 --dt 0.02"
                                " --set Player/Soldier_default:Soldier_Control.HP=0"
                                " --settings-dir " +
                                dir + " --dump " + dir + "/out.json";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const nlohmann::json dump = nlohmann::json::parse(std::ifstream(dir + "/out.json"));
    EXPECT_EQ(dump["sceneLoads"], 2);
    EXPECT_EQ(dump["scene"], "Demo_Scen");
}

/// The headless runner walks the soldier, aims, fires, reloads and changes weapons from a script.
TEST(DemoScenTest, ScriptedRunWalksFiresReloadsAndChangesWeapons) {
    const std::string dir = testing_support::freshFolder("demo-run");
    const std::string script = dir + "/input.txt";
    std::ofstream(script) << "0 mouse_move 640 640\n"
                             "5 key_down W\n40 key_up W\n"
                             "45 mouse_down right\n46 mouse_up right\n"
                             "70 mouse_down left\n100 mouse_up left\n"
                             "110 key_down R\n111 key_up R\n"
                             "200 key_down F\n201 key_up F\n";
    const std::string command = std::string(TARVOLIN_BINARY) +
                                " --headless --scene Demo_Scen --frames 260 --dt 0.02"
                                " --settings-dir " +
                                dir + " --input " + script + " --dump " + dir + "/out.json";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const nlohmann::json dump = nlohmann::json::parse(std::ifstream(dir + "/out.json"));

    int shots = 0, reloads = 0, changes = 0, shells = 0;
    for (const auto& sound : dump["sounds"]) {
        shots += sound["clip"] == "sounds/rifle_shot.wav";
        reloads += sound["clip"] == "sounds/rifle_reload.wav";
        changes += sound["clip"] == "sounds/weapon_change.wav";
    }
    const nlohmann::json* controller = nullptr;
    const nlohmann::json* outer = nullptr;
    const auto visit = [&](const auto& self, const nlohmann::json& object) -> void {
        shells += object["name"] == "Shell_Big";
        if (object["name"] == "Player") outer = &object;
        if (object.contains("components"))
            for (const auto& component : object["components"])
                if (component["type"] == "Soldier_Control") controller = &component["fields"];
        if (object.contains("children"))
            for (const auto& child : object["children"]) self(self, child);
    };
    for (const auto& object : dump["objects"]) visit(visit, object);
    EXPECT_GE(shots, 4);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(shells, shots);
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ((*controller)["mainBullets"], 30);
    EXPECT_EQ((*controller)["mainBulletsStock"], 90 - shots);
    EXPECT_EQ((*controller)["ChangeWep"], true);
    EXPECT_GT((*outer)["position"][1].get<float>(), -40.0f) << "walked north from -45";
}

}  // namespace
