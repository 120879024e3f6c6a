/*
 * Plays scripted clicks and counted frames through the menu and level 1, and checks what each step
 * leaves on screen, in the game state and on disk. Stored progress is written to a settings folder
 * before a game opens it, and the Continue button is then judged by that number. A finished level
 * shows its end panel, counts down, stores its own number and returns to the menu, where Continue
 * reads the new value. Frame counts convert to game time at 50 frames a second, so the timing
 * tests depend on that step. A pause stops game time while frames go on.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "enemy/Enemy_Control.h"
#include "engine/content/Settings.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "interface/Ana_Menu_Git.h"
#include "interface/Level_Kayit.h"
#include "interface/sil.h"
#include "support/ScriptedGame.h"

namespace {

using testing_support::freshFolder;
using testing_support::ScriptedGame;

/// A settings folder holding `level` as the stored progress, or nothing.
std::string settingsWith(std::optional<int> level) {
    // The Settings object lives only inside the if block, so it is gone before the caller starts a
    // game on the same folder. Without a level the folder stays empty of progress, which is the
    // first-start case.
    const std::string dir = freshFolder("menu-settings");
    if (level) {
        engine::Settings settings;
        settings.open(dir, nullptr);
        settings.setInt("Level", *level);
    }
    return dir;
}

// Reads the JSON file itself instead of going through Settings, so a value held only in memory
// cannot satisfy the check. Parsing is told not to throw: a missing or broken file gives a
// discarded value, which is no object, and the result is -999, a number none of these tests store.
int storedLevelOnDisk(const std::string& dir) {
    std::ifstream in(dir + "/settings.json");
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    return doc.is_object() ? doc["ints"].value("Level", -999) : -999;
}

engine::UiButton& continueButton(ScriptedGame& play) {
    return *play.component<engine::UiButton>("Main_Menu/Continue_Button");
}

/// Level 1 played to its end: the officer and the riflemen die, the player walks into the
/// success zone.
void finishLevelOne(ScriptedGame& play) {
    // No shots are fired: setting the damage equal to the health is enough for the soldier to
    // count as dead when it next updates.
    for (const char* enemy : {"Officer", "West_Rifleman", "East_Rifleman"}) {
        auto* soldier =
            play.component<Tarvolin::Enemy_Control>(std::string("Enemies/") + enemy + "/Soldier");
        soldier->Damage = soldier->HP;
    }
    // The deaths need frames to be noticed before the player is moved into the zone.
    play.frames(2);
    play.find("Player")->setPosition(play.find("Success_Zone")->position().xy());
    // ASSERT_TRUE returns from the function it stands in, so this helper has to return void. A
    // failure here leaves only the helper, and the calling test runs on.
    ASSERT_TRUE(play.framesUntil([&] { return play.shown("Level_End"); }, 10));
}

TEST(MenuFlowTest, FirstStartDisablesContinueAndNewGameLeadsToLevelOne) {
    ScriptedGame play("Menu", settingsWith(std::nullopt));
    play.frames(2);
    EXPECT_FALSE(continueButton(play).interactable());
    // A scripted click on the disabled button must change nothing; the scene name is checked after
    // frames in which a load could have happened.
    play.script("0 click Main_Menu/Continue_Button\n");
    play.frames(2);
    EXPECT_EQ(play.scene().name(), "Menu");
    play.script("0 click Main_Menu/New_Game_Button\n");
    play.frames(2);
    EXPECT_EQ(play.scene().name(), "1");
}

TEST(MenuFlowTest, PlayOpensTheDemoCompoundAndExitQuits) {
    ScriptedGame play("Menu");
    play.script("1 click Main_Menu/Demo_Button\n");
    play.frames(3);
    EXPECT_EQ(play.scene().name(), "Demo_Scen");

    // A second game is needed because the first one has left the menu for the demo scene.
    ScriptedGame menu("Menu");
    menu.script("1 click Main_Menu/Exit_Button\n");
    menu.frames(3);
    EXPECT_TRUE(menu.game->quitRequested());
}

/// Where continue leads for a stored progress, and whether the button can be pressed.
struct ContinueCase {
    std::optional<int> stored;
    bool interactable;
    const char* leadsTo;  // nullptr: nothing is loaded
    bool allFinishedSaid;
};

class ContinueTest : public ::testing::TestWithParam<ContinueCase> {};

// Calls click() directly and looks at the requested scene without running another frame, so no
// level is loaded. The disabled cases also show that a click reaching the button requests nothing.
TEST_P(ContinueTest, FollowsTheStoredProgress) {
    const ContinueCase c = GetParam();
    ScriptedGame play("Menu", settingsWith(c.stored));
    play.frames(2);
    EXPECT_EQ(continueButton(play).interactable(), c.interactable);
    EXPECT_EQ(play.shown("Main_Menu/All_Finished_Note"), c.allFinishedSaid);
    continueButton(play).click();
    const std::optional<std::string>& requested = play.game->pendingScene();
    if (c.leadsTo) {
        // value_or turns a missing request into a readable mismatch instead of reading an empty
        // optional.
        EXPECT_EQ(requested.value_or("nothing"), c.leadsTo);
    } else {
        // The streamed message is evaluated only on failure, which is exactly when the optional
        // holds a value.
        EXPECT_FALSE(requested) << *requested;
    }
}

// A stored level n from 1 to 3 leads to n + 1, so 3 opens "4". From 4 upwards nothing is left to
// load and the note appears. Zero behaves like no progress at all, while -1 leaves the button
// enabled yet loads nothing and shows no note.
INSTANTIATE_TEST_SUITE_P(
    Table, ContinueTest,
    ::testing::Values(ContinueCase{std::nullopt, false, nullptr, false},
                      ContinueCase{0, false, nullptr, false}, ContinueCase{1, true, "2", false},
                      ContinueCase{2, true, "3", false}, ContinueCase{3, true, "4", false},
                      ContinueCase{4, true, nullptr, true}, ContinueCase{9, true, nullptr, true},
                      ContinueCase{-1, true, nullptr, false}));

TEST(MenuFlowTest, CountDownStoresTheLevelAndOpensTheMenu) {
    const std::string dir = settingsWith(3);  // a lower number overwrites: progress is no maximum
    ScriptedGame play("1", dir);
    play.frames(2);
    finishLevelOne(play);
    const float start = play.game->time().now;
    const auto& seconds = *play.component<engine::UiText>("Level_End/Seconds");
    std::vector<std::string> shown;
    ASSERT_TRUE(play.framesUntil(
        [&] {
            // The text component belongs to level 1, so the scene name has to be checked before
            // the text is read; once the menu has replaced the level the reference must not be
            // used.
            if (play.scene().name() != "1") return true;
            // Only changes are recorded, so the many frames that show the same second give one
            // entry.
            if (shown.empty() || shown.back() != seconds.text()) shown.push_back(seconds.text());
            return false;
        },
        400))
        << play.component<Ana_Menu_Git>("Level_End")->Tiime << " " << shown.size() << " "
        << (play.game->log().lines().empty() ? "" : play.game->log().lines().back().text);
    // Rounding makes the steps uneven: "3" lasts from 3.0 to 2.5, "2" and "1" a full second each,
    // and "0" the last half second.
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    // The tolerance of 0.06 s is three frames of 0.02 s.
    EXPECT_NEAR(play.game->time().now - start, 3.0f, 0.06f);
    EXPECT_EQ(play.scene().name(), "Menu");
    EXPECT_EQ(storedLevelOnDisk(dir), 1);
    play.frames(2);
    EXPECT_TRUE(continueButton(play).interactable());
}

// The pairs 2.5 and 2.49, giving "3" and "2", pin the rounding edge. The value just below zero
// must read "0", without a minus sign.
TEST(MenuFlowTest, CountDownShowsWholeSecondsRoundedHalfAway) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{3.0f, "3"}, {2.5f, "3"}, {2.49f, "2"}, {1.5f, "2"}, {0.49f, "0"}, {-0.01f, "0"}};
    for (const auto& c : cases) EXPECT_EQ(Ana_Menu_Git::secondsText(c.seconds), c.text);
}

TEST(MenuFlowTest, PauseHaltsTheCountDown) {
    ScriptedGame play("1");
    play.frames(2);
    finishLevelOne(play);
    // 30 frames take 0.6 s off the 3 s, leaving about 2.4. The 400 paused frames would be 8 s,
    // more than enough to finish the count if it still ran, so a remainder above 2 proves that it
    // stood still.
    play.frames(30);
    play.script("0 click HUD/Pause_Button\n");
    play.frames(400);
    EXPECT_EQ(play.scene().name(), "1");
    const float left = play.component<Ana_Menu_Git>("Level_End")->Tiime;
    EXPECT_GT(left, 2.0f);
    play.script("0 click HUD/Play_Button\n");
    ASSERT_TRUE(play.framesUntil([&] { return play.scene().name() == "Menu"; }, 400));
}

TEST(MenuFlowTest, HudMenuButtonLeavesAPausedLevelAtNormalSpeed) {
    ScriptedGame play("1");
    play.script("2 click HUD/Pause_Button\n4 click HUD/Menu_Button\n");
    play.frames(6);
    EXPECT_EQ(play.scene().name(), "Menu");
    // Pausing sets the time scale to 0, and leaving has to set it back, or the menu would start
    // with time halted.
    EXPECT_EQ(play.game->time().timeScale, 1.0f);
}

TEST(MenuFlowTest, SilRemovesItsObjectSixSecondsAfterItsFirstTickAndAPauseDelaysIt) {
    ScriptedGame play("1");
    play.frames(2);
    engine::SceneObject* note = play.scene().createObject("Note");
    note->addComponent<sil>();
    // The Ref turns false once the object is destroyed, which lets the test ask about the note
    // after its removal; the raw pointer could not be used for that.
    const engine::Ref<engine::SceneObject> watched(note);
    play.frames(2 * 50);  // 2 s
    play.script("0 click HUD/Pause_Button\n100 click HUD/Play_Button\n");
    play.frames(101);  // paused for 2 s of real time
    // 195 frames are 3.9 s, which with the 2 s before the pause makes about 5.9 s, just short of
    // six. The 10 frames that follow bring it to about 6.1 s.
    play.frames(4 * 50 - 5);
    EXPECT_TRUE(watched) << "4 s of game time have not yet passed since the pause ended";
    play.frames(10);
    EXPECT_FALSE(watched);
}

}  // namespace
