/*
 * Checks the shipped demo compound as a whole: death and reload, ambience, footsteps, outer walls
 * and a scripted run. Some tests drive an engine inside the test process, with frames of 0.02 s,
 * held keys and a player moved by hand. The others start the game's binary headless, wait for it
 * to end and read the JSON dump it wrote. Each test or case makes its own engine or its own fresh
 * folder, so none depends on what another left behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioOutput.h"
#include "engine/content/Problems.h"
#include "engine/core/Scene.h"
#include "soldier/Soldier_Control.h"
#include "support/TestEngine.h"
#include "world/Sounds_Control.h"

namespace {

using testing_support::gameAssets;

// Looks the soldier up by tag in the current scene at each call, and gives null if no object has
// the tag. Call it again after a reload, because the earlier pointer belongs to the scene that is
// gone.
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
    // Damage equal to the health left is just enough to bring it to zero.
    soldier->Damage = soldier->HP;
    game->frame(0.02f);
    EXPECT_TRUE(oldSoldier) << "death is noticed one frame tick after the lethal hit";
    game->frame(0.02f);
    EXPECT_FALSE(oldSoldier) << "the level has been loaded again";
    // The load by the test itself is the first, the reload after the death the second.
    EXPECT_EQ(game->sceneLoads(), 2);
    ASSERT_NE(playerSoldier(*game), nullptr);
    EXPECT_EQ(game->scene()->name(), "Demo_Scen");
    EXPECT_GT(playerSoldier(*game)->HP, 0);
    EXPECT_FALSE(playerSoldier(*game)->DeathTest);
}

TEST(DemoScenTest, WalkingIntoTheHouseSwitchesToTheIndoorAmbience) {
    auto game = testing_support::makeEngine(gameAssets());
    engine::Problems problems;
    ASSERT_TRUE(game->loadSceneNow("Demo_Scen", problems)) << problems.describe();
    const auto* ambience =
        game->scene()->findWithTag("MainCamera")->getComponent<Tarvolin::Sounds_Control>();
    // Lists the ambience clips played since the engine was made, in order. The record keeps
    // growing, so the last entry is the latest change of ambience.
    const auto ambiencePlays = [&] {
        std::vector<std::string> plays;
        for (const auto& s : game->audio().played())
            if (s.channel == engine::SoundChannel::Ambience) plays.push_back(s.clip);
        return plays;
    };
    // Holds the key for the given frames, then plays one more so that the release takes effect
    // before the caller looks.
    const auto walk = [&](engine::Key key, int frames) {
        game->input().pressKey(key);
        for (int i = 0; i < frames; ++i) game->frame(0.02f);
        game->input().releaseKey(key);
        game->frame(0.02f);
    };
    // In the yard, below the doorway of the house's south wall (x -26 to -12, y 0 to 4).
    game->scene()->find("Player")->setPosition(engine::Vec2{-19, -12});
    game->frame(0.02f);
    ASSERT_TRUE(ambience->Street);

    // 120 frames are 2.4 s of walking, enough to pass the wall, which ends at y 4, and to get
    // beyond y 10.
    walk(engine::Key::W, 120);
    EXPECT_GT(game->scene()->find("Player")->position().y, 10.0f) << "walked in";
    EXPECT_FALSE(ambience->Street);
    const std::vector<std::string> indoors = ambiencePlays();
    ASSERT_FALSE(indoors.empty());
    EXPECT_EQ(indoors.back(), "sounds/ambience_indoor.wav");

    walk(engine::Key::S, 120);
    EXPECT_TRUE(ambience->Street);
    EXPECT_EQ(ambiencePlays().back(), "sounds/ambience_outdoor.wav");
}

TEST(DemoScenTest, EnemyFootstepsAreHeardOnlyWithinFiftyUnitsOfThePlayer) {
    struct Case {
        const char* name;
        engine::Vec2 player;
        bool heard;
    };
    // The yard patrol walks east along y = -55 from x = -80 to -20 in its first seconds.
    const Case cases[] = {{"beside its path, out of its sight", {-50, -10}, true},
                          {"at the start, 70 and more away", {50, -45}, false}};
    // The first player stands 45 units from the nearest point of the path, so within 50 while the
    // patrol is between about x = -71 and -29. For the second the closest approach, at x = -20, is
    // still about 70.7 units.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto game = testing_support::makeEngine(gameAssets());
        engine::Problems problems;
        ASSERT_TRUE(game->loadSceneNow("Demo_Scen", problems)) << problems.describe();
        game->scene()->find("Player")->setPosition(c.player);
        int steps = 0;
        for (int i = 0; i < 200; ++i) {
            // Sounds before this index were judged in earlier frames. Each new one is compared
            // with the patrol's place in the same frame, because the patrol moves on.
            const std::size_t before = game->audio().played().size();
            game->frame(0.02f);
            const engine::Vec2 patrol =
                game->scene()->find("DemoEnemies/Yard_Rifleman")->position().xy();
            for (std::size_t k = before; k < game->audio().played().size(); ++k) {
                const engine::PlayedSound& s = game->audio().played()[k];
                // Adds 1 when the clip's name begins with the gravel prefix and the sound came
                // from within 1 unit of the patrol, which keeps out steps made elsewhere.
                steps += s.clip.rfind("sounds/step_gravel_", 0) == 0 &&  // any variant
                         engine::distance(s.position, patrol) < 1.0f;
            }
        }
        // A fight would cost the player health and could pull the patrol off its path, so the step
        // counts would no longer mean anything.
        EXPECT_FALSE(playerSoldier(*game)->HP < 100) << "nobody fought";
        if (c.heard) {
            EXPECT_GE(steps, 4);
        } else {
            EXPECT_EQ(steps, 0);
        }
    }
}

TEST(DemoScenTest, OuterWallsKeepThePlayerInTheLevel) {
    struct Case {
        const char* name;
        engine::Key key;
        engine::Vec2 limit;  // the outer walls' inner faces along the walk
    };
    // The coordinate of the limit that is not zero tells which axis is checked: x for west and
    // east, y for south.
    const Case cases[] = {{"south through the gate", engine::Key::S, {0, -136}},
                          {"west", engine::Key::A, {-176, 0}},
                          {"east", engine::Key::D, {176, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto game = testing_support::makeEngine(gameAssets());
        engine::Problems problems;
        ASSERT_TRUE(game->loadSceneNow("Demo_Scen", problems)) << problems.describe();
        engine::SceneObject* player = game->scene()->find("Player");
        player->setPosition(engine::Vec2{0, -60});  // in the gate of the compound's south wall
        game->frame(0.02f);
        // A death would reload the level and leave the player pointer above dangling.
        playerSoldier(*game)->HP = 1000000;  // the enemies may find it on its way
        game->input().pressKey(engine::Key::S);
        for (int i = 0; i < 150; ++i) game->frame(0.02f);  // out of the gate
        game->input().releaseKey(engine::Key::S);
        game->input().pressKey(c.key);
        for (int i = 0; i < 1500; ++i) game->frame(0.02f);  // 30 s
        const engine::Vec2 at = player->position().xy();
        // The player's position must stay more than 2 units inside the wall's face: for west and
        // east, below 174 from the middle.
        if (c.limit.x != 0) {
            EXPECT_LT(std::abs(at.x), std::abs(c.limit.x) - 2.0f) << at.x;
        } else {
            EXPECT_GT(at.y, c.limit.y + 2.0f) << at.y;
        }
        // Guards against an empty pass: a soldier stuck on the way would also be inside the limit.
        EXPECT_GT(std::abs(c.limit.x != 0 ? at.x : at.y), 120.0f) << "walked up to the wall";
    }
}

/// A bot reading the dump sees a death by the count of scene loads: the reload follows at once.
TEST(DemoScenTest, DumpCountsTheReloadAfterThePlayersDeath) {
    const std::string dir = testing_support::freshFolder("demo-death");
    const std::string command = std::string(TARVOLIN_BINARY) +
                                " --headless --scene Demo_Scen --frames 10 --dt 0.02"
                                " --set Player/Soldier_default:Soldier_Control.HP=0"
                                " --settings-dir " +
                                dir + " --dump " + dir + "/out.json";
    // The run must have ended well before its dump is read.
    ASSERT_EQ(std::system(command.c_str()), 0);
    const nlohmann::json dump = nlohmann::json::parse(std::ifstream(dir + "/out.json"));
    // The override acts on every reload as if the level said it, so the soldier dies again in
    // the first frame of each reload: the first load and one reload a frame.
    EXPECT_EQ(dump["sceneLoads"], 11);
    EXPECT_EQ(dump["scene"], "Demo_Scen");
}

/// The headless runner walks the soldier, aims, fires, reloads and changes weapons from a script.
TEST(DemoScenTest, ScriptedRunWalksFiresReloadsAndChangesWeapons) {
    const std::string dir = testing_support::freshFolder("demo-run");
    const std::string script = dir + "/input.txt";
    // The stream is a temporary, closed at the end of this statement, so the script is complete on
    // disk before the binary starts. Each line gives a frame, an action and its arguments.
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
    // These point into the dump, which is const and outlives them.
    const nlohmann::json* controller = nullptr;
    const nlohmann::json* outer = nullptr;
    // Walks an object and its children to any depth. A lambda cannot name itself, so it is handed
    // itself as an argument, and the return type is written out because the recursive call needs
    // it.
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
    // Each shot leaves one shell, and all of them are still in the scene at the last frame.
    EXPECT_EQ(shells, shots);
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ((*controller)["mainBullets"], 30);
    // The reload fills the magazine from the stock by as many rounds as were fired: after 5 shots,
    // 30 in the magazine and 85 in stock.
    EXPECT_EQ((*controller)["mainBulletsStock"], 90 - shots);
    EXPECT_EQ((*controller)["ChangeWep"], true);
    EXPECT_GT((*outer)["position"][1].get<float>(), -40.0f) << "walked north from -45";
}

}  // namespace
