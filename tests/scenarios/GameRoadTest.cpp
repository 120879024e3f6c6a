#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "enemy/Enemy_Control.h"
#include "engine/ui/UiButton.h"
#include "soldier/Soldier_Control.h"
#include "support/ScriptedGame.h"

namespace {

using testing_support::freshFolder;
using testing_support::ScriptedGame;

using testing_support::storedLevel;

/// A whole game as a player has it: the menu, a new game, pause, a death, a restart from the
/// HUD, the end of level 1, the progress stored, continue, exit. The fighting is stood in for by
/// hits written into the enemies and the walk by a move of the soldier; everything else is the
/// input a player gives.
TEST(GameRoadTest, FromTheMenuThroughLevelOneBackToTheMenuAndOut) {
    const std::string dir = freshFolder("road");
    ScriptedGame play("Menu", dir);
    play.script("2 click Main_Menu/New_Game_Button\n");
    play.frames(4);
    ASSERT_EQ(play.scene().name(), "1");

    play.script("5 key_down Escape\n6 key_up Escape\n20 key_down Escape\n21 key_up Escape\n");
    play.frames(10);
    EXPECT_EQ(play.game->time().timeScale, 0.0f);
    play.frames(15);
    EXPECT_EQ(play.game->time().timeScale, 1.0f);

    // Shot dead: the level starts again.
    const engine::Ref<engine::SceneObject> firstTry(play.find("Player"));
    auto* soldier = play.component<Tarvolin::Soldier_Control>("Player/Soldier_default");
    soldier->Damage = soldier->HP;
    play.frames(3);
    EXPECT_FALSE(firstTry);
    ASSERT_EQ(play.scene().name(), "1");

    // Restart from the HUD.
    const engine::Ref<engine::SceneObject> secondTry(play.find("Player"));
    play.script("0 click HUD/Pause_Button\n2 click HUD/Restart_Button\n");
    play.frames(4);
    EXPECT_FALSE(secondTry);
    EXPECT_EQ(play.game->time().timeScale, 1.0f);

    // The officer and the riflemen fall, the soldier reaches the marked corner.
    for (const char* enemy : {"Officer", "West_Rifleman", "East_Rifleman"}) {
        auto* e =
            play.component<Tarvolin::Enemy_Control>(std::string("Enemies/") + enemy + "/Soldier");
        e->Damage = e->HP;
    }
    play.frames(2);
    play.find("Player")->setPosition(play.find("Success_Zone")->position().xy());
    ASSERT_TRUE(play.framesUntil([&] { return play.scene().name() == "Menu"; }, 300));
    EXPECT_EQ(storedLevel(dir), 1);

    play.frames(2);
    auto* next = play.component<engine::UiButton>("Main_Menu/Continue_Button");
    EXPECT_TRUE(next->interactable());
    next->click();
    EXPECT_EQ(play.game->pendingScene().value_or(""), "2") << "the level after the stored one";
    play.frames();
    ASSERT_EQ(play.scene().name(), "2");

    // Back to the menu from the HUD of level 2, and out.
    play.script(
        "0 click HUD/Pause_Button\n2 click HUD/Menu_Button\n6 click Main_Menu/Exit_Button\n");
    play.frames(4);
    EXPECT_EQ(play.scene().name(), "Menu");
    play.frames(6);
    EXPECT_TRUE(play.game->quitRequested());
}

/// The program itself opens the menu when no scene is named, and its headless runner presses
/// the buttons of the menu, the HUD and the options by their paths.
TEST(GameRoadTest, TheProgramOpensTheMenuAndIsPlayedByClicks) {
    const std::string dir = freshFolder("road-program");
    const std::string script = dir + "/clicks.txt";
    std::ofstream(script) << "2 click Main_Menu/New_Game_Button\n"
                             "10 key_down Escape\n11 key_up Escape\n"
                             "14 click HUD/Pause_Panel/Options_Button\n"
                             "16 click HUD/Options/Main/Back_Button\n"
                             "18 click HUD/Menu_Button\n"
                             "22 click Main_Menu/Exit_Button\n";
    const std::string command = std::string(TARVOLIN_BINARY) + " --headless --frames 100" +
                                " --settings-dir " + dir + " --input " + script + " --dump " + dir +
                                "/dump.json";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(dir + "/dump.json");
    const nlohmann::json dump = nlohmann::json::parse(in);
    EXPECT_EQ(dump["scene"], "Menu");
    EXPECT_EQ(dump["timeScale"], 1.0);
    EXPECT_LT(dump["frames"].get<int>(), 30) << "exit ended the run";
    for (const auto& line : dump["log"])
        EXPECT_NE(line.dump().find("info"), std::string::npos) << line;
}

/// The program plays level 1 to its end: with its three enemies dead from the start (standing in
/// for the fight), the soldier walks north into the marked corner, the count-down stores the
/// level and opens the menu, and exit ends the run.
TEST(GameRoadTest, TheProgramWalksLevelOneToItsEndAndStoresIt) {
    const std::string dir = freshFolder("road-level");
    const std::string script = dir + "/walk.txt";
    {
        std::ofstream out(script);
        out << "0 mouse_move 640 700\n10 key_down W\n";
        // The menu's exit, pressed again and again until the menu is there to press it.
        for (int frame = 300; frame < 1500; frame += 50)
            out << frame << " click Main_Menu/Exit_Button\n";
    }
    std::string command = std::string(TARVOLIN_BINARY) + " --headless --scene 1 --frames 1600" +
                          " --dt 0.02 --settings-dir " + dir + " --input " + script + " --dump " +
                          dir + "/dump.json";
    for (const char* enemy : {"Officer", "West_Rifleman", "East_Rifleman"})
        command += std::string(" --set Enemies/") + enemy + "/Soldier:Enemy_Control.HP=0";
    ASSERT_EQ(std::system(command.c_str()), 0);

    std::ifstream in(dir + "/dump.json");
    const nlohmann::json dump = nlohmann::json::parse(in);
    EXPECT_EQ(dump["scene"], "Menu");
    EXPECT_LT(dump["frames"].get<int>(), 1600) << "exit ended the run";
    EXPECT_EQ(storedLevel(dir), 1);
}

}  // namespace
