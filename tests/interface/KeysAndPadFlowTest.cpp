/*
 * Drives the menu, options, pause and missions screens with no mouse, once by keyboard and once by
 * gamepad. Each test takes a Hand, which maps abstract moves to input names, and a Player, which
 * turns each move into a short input script and runs the game over it. Checks then read the
 * focused widget's path, the stored settings or the scene's name. Every tap starts from the focus
 * the last one left, so the order of taps within a test matters and a step cannot be dropped
 * alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/content/Settings.h"
#include "engine/core/Handover.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "support/ScriptedGame.h"

namespace {

using testing_support::freshFolder;
using testing_support::ScriptedGame;

/// The same run, once on the keyboard and once on the gamepad: what each hand presses for
/// up, down, left, right, press, back and pause.
struct Hand {
    const char* name;
    const char* up;
    const char* down;
    const char* left;
    const char* right;
    const char* press;
    const char* back;
    const char* pause;
};

// Back and pause are the same key here but two buttons on the pad, so a test must work with either
// arrangement.
constexpr Hand kKeys{"keys",      "key Up",     "key Down",   "key Left",
                     "key Right", "key Return", "key Escape", "key Escape"};
constexpr Hand kPad{"pad",           "pad DpadUp", "pad DpadDown", "pad DpadLeft",
                    "pad DpadRight", "pad A",      "pad B",        "pad Start"};

class Player {
public:
    // Two frames let the scene start and give a widget the focus before the first tap.
    Player(const std::string& scene, const std::string& settings) : play(scene, settings) {
        play.frames(2);
    }

    /// "key Down" or "pad A": pressed for one frame, then let go.
    void tap(const std::string& what) {
        // Expects a device and a name with one space between. Without a space, npos + 1 wraps to 0
        // and both halves would be the whole text.
        const std::size_t space = what.find(' ');
        const std::string device = what.substr(0, space), name = what.substr(space + 1);
        // "pad A" becomes "0 pad_down A" and "1 pad_up A". Each tap numbers its frames from 0
        // again, however long the game has run.
        play.script("0 " + device + "_down " + name + "\n1 " + device + "_up " + name + "\n");
        // One frame for the press, one for the release and one more for the game to respond.
        play.frames(3);
    }
    void tap(const std::string& what, int times) {
        for (int i = 0; i < times; ++i) tap(what);
    }
    // Gives an empty string when nothing has the focus, which tests use to tell that play has
    // resumed.
    std::string focused() const {
        const engine::PointerWidget* widget = play.ui.focus().focused();
        return widget ? widget->object().path() : "";
    }

    ScriptedGame play;
};

class KeysAndPadFlowTest : public ::testing::TestWithParam<Hand> {};

TEST_P(KeysAndPadFlowTest, EveryOptionChangesAndASlotRebindsWithoutTheMouse) {
    const Hand hand = GetParam();
    // An empty folder, so the defaults the steps below count from are not changed by an earlier
    // run.
    const std::string settings = freshFolder("hands");
    Player p("Menu", settings);
    engine::Settings& stored = p.play.game->settings();
    EXPECT_EQ(p.focused(), "Main_Menu/New_Game_Button");  // nothing to continue yet
    p.tap(hand.down, 3);                                  // past the greyed continue
    ASSERT_EQ(p.focused(), "Main_Menu/Options_Button");
    p.tap(hand.press);
    ASSERT_TRUE(p.play.shown("Options/Main"));
    EXPECT_EQ(p.focused(), "Options/Main/Effects");
    p.tap(hand.left, 2);
    // The tolerance takes up the rounding of repeated float steps.
    EXPECT_NEAR(stored.effectsVolume(), 0.9f, 0.01f);
    p.tap(hand.down);
    p.tap(hand.left);
    EXPECT_NEAR(stored.ambienceVolume(), 0.55f, 0.01f);
    p.tap(hand.down);
    p.tap(hand.right);
    EXPECT_TRUE(stored.fullscreen());
    p.tap(hand.down);
    p.tap(hand.right);
    EXPECT_FLOAT_EQ(stored.interfaceScale(), 1.25f);
    EXPECT_EQ(p.play.component<engine::UiText>("Options/Main/Interface_Button/Label")->text(),
              "Interface size: 125 %");
    // The steps are 0.25 wide: 1.25 goes down to 0.75, and the one step right afterwards returns
    // to 1.0 for the rest of the test.
    p.tap(hand.left, 2);
    EXPECT_FLOAT_EQ(stored.interfaceScale(), 0.75f);
    p.tap(hand.right);
    p.tap(hand.down);
    p.tap(hand.right);
    EXPECT_EQ(stored.inputScheme(), "touch");
    p.tap(hand.left);
    EXPECT_EQ(stored.inputScheme(), "desktop");
    p.tap(hand.down);
    p.tap(hand.right);
    EXPECT_EQ(stored.language(), "de");
    // Another button's label is read to show that the open page changes language at once. English
    // is then restored, as later checks compare English words.
    EXPECT_EQ(p.play.component<engine::UiText>("Options/Main/Controls_Button/Label")->text(),
              "Tastenbelegung");
    p.tap(hand.left);
    EXPECT_EQ(stored.language(), "en");
    p.tap(hand.down);
    p.tap(hand.right);
    EXPECT_TRUE(stored.captions());
    p.tap(hand.down);
    p.tap(hand.right);
    EXPECT_TRUE(stored.colourSafe());
    EXPECT_EQ(p.play.component<engine::UiText>("Options/Main/Colours_Button/Label")->text(),
              "Colours: colour-safe");
    p.tap(hand.left);
    EXPECT_FALSE(stored.colourSafe());
    p.tap(hand.down);
    ASSERT_EQ(p.focused(), "Options/Main/Difficulty_Button");
    p.tap(hand.right);
    EXPECT_EQ(stored.difficulty(), "veteran");
    // Two steps from veteran to recruit, passing the difficulty that was set at the start.
    p.tap(hand.left, 2);
    EXPECT_EQ(stored.difficulty(), "recruit");
    EXPECT_EQ(p.play.component<engine::UiText>("Options/Main/Difficulty_Hint")->text(),
              p.play.scene().texts().text("options.difficulty_recruit_hint"));
    p.tap(hand.down);
    p.tap(hand.press);
    ASSERT_TRUE(p.play.shown("Options/Controls"));

    // The first slot of Fire (the sixth row), then its next key or button.
    p.tap(hand.down, 5);
    ASSERT_EQ(p.focused(), "Options/Controls/Fire/Slot1");
    p.tap(hand.right);
    ASSERT_EQ(p.focused(), "Options/Controls/Fire/Slot2");
    // Pressing a slot makes it wait, so the next tap is taken as its new binding and not as a
    // move.
    p.tap(hand.press);
    // Compared through std::string because name is a plain pointer, and comparing two pointers
    // would not compare the text. Only the input of the device in hand is bound.
    const engine::InputCode bound =
        hand.name == std::string("keys")
            ? engine::InputCode::of(engine::Key::K)
            : engine::InputCode::of(engine::GamepadButton::RightShoulder);
    p.tap(hand.name == std::string("keys") ? "key K" : "pad RightShoulder");
    // Slots count from 0 here, so Slot2 on the screen is index 1.
    EXPECT_EQ(stored.bindings().at(engine::Action::Fire, 1), bound);

    p.tap(hand.back);  // the controls page goes back to the options
    EXPECT_TRUE(p.play.shown("Options/Main"));
    p.tap(hand.back);  // and the options close, the focus back where they were opened
    EXPECT_FALSE(p.play.shown("Options"));
    EXPECT_EQ(p.focused(), "Main_Menu/Options_Button");
    EXPECT_EQ(p.play.scene().name(), "Menu");
}

TEST_P(KeysAndPadFlowTest, StartPauseResumeRestartAndBackToTheMenuThenContinue) {
    const Hand hand = GetParam();
    const std::string settings = freshFolder("hands-level");
    {
        // The scope ends the first run before a second one opens the same settings folder, as
        // closing and restarting the game would.
        Player p("Menu", settings);
        p.tap(hand.press);  // New game has the focus
        ASSERT_EQ(p.play.scene().name(), "1");
        p.tap(hand.pause);
        ASSERT_EQ(p.play.game->time().timeScale, 0.0f);
        EXPECT_EQ(p.focused(), "HUD/Play_Button");
        // On the keyboard this is the same key that paused, so it must toggle; on the pad it is a
        // different button.
        p.tap(hand.back);  // back resumes
        EXPECT_EQ(p.play.game->time().timeScale, 1.0f);
        EXPECT_EQ(p.focused(), "");  // playing: the keys are the soldier's

        p.tap(hand.pause);
        p.tap(hand.down);  // from resume at the top right to the two big buttons
        ASSERT_EQ(p.focused(), "HUD/Menu_Button");
        p.tap(hand.left);
        ASSERT_EQ(p.focused(), "HUD/Restart_Button");
        // The scene's name is the same before and after a restart, so only the count of loads can
        // show that it happened.
        const int loads = p.play.game->sceneLoads();
        p.tap(hand.press);
        EXPECT_EQ(p.play.game->sceneLoads(), loads + 1);
        EXPECT_EQ(p.play.scene().name(), "1");
        EXPECT_EQ(p.play.game->time().timeScale, 1.0f);

        // Pausing puts the focus on resume again, so one step down reaches the menu button as
        // before.
        p.tap(hand.pause);
        p.tap(hand.down);
        p.tap(hand.press);
        EXPECT_EQ(p.play.scene().name(), "Menu");
        // Stands in for finishing level 1, without playing it: the next run must offer to
        // continue, and continuing opens level 2.
        p.play.game->settings().setInt("Level", 1);
    }
    Player again("Menu", settings);
    EXPECT_EQ(again.focused(), "Main_Menu/Continue_Button");
    again.tap(hand.press);
    EXPECT_EQ(again.play.scene().name(), "2");
}

// Level 1 finished: the missions screen opens level 2 and shows 3 and 4 locked, which the focus
// passes by; the debrief left by the level is dismissed with back, as the screen is.
TEST_P(KeysAndPadFlowTest, MissionsScreenPlaysAnOpenLevelAndPassesTheLockedOnes) {
    const Hand hand = GetParam();
    const std::string settings = freshFolder("hands-missions");
    {
        // Writes the finished mission to the folder before the game starts, and lets go of it
        // before the game opens the same one.
        engine::Settings stored;
        stored.open(settings, nullptr);
        stored.recordMission("1", {.seconds = 70, .kills = 2});
    }
    Player p("Menu", settings);
    p.play.game->handover().debrief = engine::MissionDebrief{.level = 1, .figures = {.kills = 2}};
    // The Player has already opened the menu, so it is loaded again to find the debrief handed
    // over just now.
    p.play.game->loadScene("Menu");
    p.play.frames(3);
    ASSERT_TRUE(p.play.shown("Debrief"));
    p.tap(hand.back);
    EXPECT_FALSE(p.play.shown("Debrief"));

    ASSERT_EQ(p.focused(), "Main_Menu/New_Game_Button");
    p.tap(hand.down);  // past the greyed continue
    ASSERT_EQ(p.focused(), "Main_Menu/Missions_Button");
    p.tap(hand.press);
    ASSERT_TRUE(p.play.shown("Missions"));
    EXPECT_EQ(p.focused(), "Missions/Level_1");
    p.tap(hand.down);
    EXPECT_EQ(p.focused(), "Missions/Level_2");
    p.tap(hand.down);  // 3 and 4 are locked
    EXPECT_EQ(p.focused(), "Missions/Back_Button");
    p.tap(hand.back);
    EXPECT_FALSE(p.play.shown("Missions"));
    EXPECT_EQ(p.focused(), "Main_Menu/Missions_Button");

    // Opens the screen afresh, where the focus starts on level 1 again, so one step down is
    // enough.
    p.tap(hand.press);
    p.tap(hand.down);
    ASSERT_EQ(p.focused(), "Missions/Level_2");
    p.tap(hand.press);
    EXPECT_EQ(p.play.scene().name(), "2");
}

INSTANTIATE_TEST_SUITE_P(Hands, KeysAndPadFlowTest, ::testing::Values(kKeys, kPad),
                         [](const ::testing::TestParamInfo<Hand>& run) {
                             // Names each run after its hand, so a failure tells the device. Names
                             // must be unique and made of letters, digits or underscores.
                             return std::string(run.param.name);
                         });

}  // namespace
