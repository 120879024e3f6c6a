/*
 * Exercises the options screens from the menu and from a paused level: rebinding inputs, labels
 * that follow the keyboard layout and gamepad, volumes, fullscreen and the control scheme. A
 * change is followed along its whole path, from the click to the label, to the live game state and
 * to the settings on disk. For the disk check a second Settings object opens the folder while the
 * game is still running, so a change has to be written when it is made, not on exit. Rebinding
 * takes two steps: a click makes a slot listen, and the next input is bound, refused or taken as a
 * command.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/Settings.h"
#include "engine/core/KeyboardLayout.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "soldier/Soldier_Control.h"
#include "support/ScriptedGame.h"

namespace {

using engine::Action;
using engine::InputCode;
using testing_support::freshFolder;
using testing_support::ScriptedGame;

/// The options screen of the main menu, on its controls page.
class ControlsPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(play.loaded);
        // The second click waits until frame 3 because its button sits on the screen that the
        // first click opens.
        play.script("1 click Main_Menu/Options_Button\n3 click Options/Main/Controls_Button\n");
        play.frames(5);
        ASSERT_TRUE(play.shown("Options/Controls"));
    }

    /// Presses a slot, then feeds `events` (script lines with frames from 0) and plays them out.
    void bindWith(const std::string& slot, const std::string& events) {
        // The slot is clicked at frame 0, so events given here should start later; the tests use
        // frame 2, when the page is already listening. They must also end within the six frames
        // played below.
        play.script("0 click Options/Controls/" + slot + "\n" + events);
        play.frames(6);
    }
    std::string slotText(const std::string& slot) {
        return play.component<engine::UiText>("Options/Controls/" + slot + "/Label")->text();
    }
    std::string prompt() {
        return play.component<engine::UiText>("Options/Controls/Prompt")->text();
    }
    // The bindings the running game uses, as opposed to the copy on disk.
    const engine::InputBindings& bindings() { return play.game->input().bindings(); }
    // Opens the folder afresh, so the answer comes from what has been saved and not from the
    // game's memory.
    engine::InputBindings stored() {
        engine::Settings settings;
        settings.open(dir, nullptr);
        return settings.bindings();
    }

    // Members are initialised in the order they are declared. The folder must stay above the game,
    // whose constructor uses it.
    std::string dir = freshFolder("options");
    ScriptedGame play{"Menu", dir};
};

// Slot labels count from 1 while binding indexes count from 0, so Slot1 is index 0. An empty slot
// reads "-".
TEST_F(ControlsPageTest, ShowsTheBindingsOfEveryAction) {
    EXPECT_EQ(slotText("Fire/Slot1"), "Left click");
    EXPECT_EQ(slotText("Fire/Slot2"), "-");
    EXPECT_EQ(slotText("Fire/Slot3"), "RT");
    EXPECT_EQ(slotText("Aim/Slot1"), "Left Ctrl");
    EXPECT_EQ(slotText("Aim/Slot2"), "Right click");
    EXPECT_EQ(slotText("Pause/Slot1"), "Esc");
    EXPECT_EQ(slotText("Pause/Slot3"), "Start");
}

// A binding names a key position, and only its label depends on the layout. The position called W
// is labelled Z on azerty, and the one called A is labelled Q.
TEST_F(ControlsPageTest, KeysShowTheCapsOfTheKeyboardsLayout) {
    const struct {
        const char* layout;
        const char* up;
        const char* left;
        const char* reload;
    } cases[] = {{"qwerty", "W", "A", "R"}, {"azerty", "Z", "Q", "R"}, {"qwertz", "W", "A", "R"}};
    for (const auto& c : cases) {
        // The layout is changed on the running game, and a single frame has to be enough for the
        // open page to show the new labels.
        play.game->input().setKeyboardLayout(*engine::KeyboardLayout::fixed(c.layout));
        play.frames(1);  // the page stays open: the player switched layouts meanwhile
        EXPECT_EQ(slotText("WalkUp/Slot1"), c.up) << c.layout;
        EXPECT_EQ(slotText("WalkLeft/Slot1"), c.left) << c.layout;
        EXPECT_EQ(slotText("Reload/Slot1"), c.reload) << c.layout;
    }
    // The binding stays the position: the key under the left ring finger.
    EXPECT_EQ(bindings().at(Action::WalkUp, 0), InputCode::of(engine::Key::W));
}

// The same pad button has a different label in each family: the one for Aim reads Cross, A or B.
// The nintendo case has to stay last, because the check after the loop relies on that pad still
// being the current one.
TEST_F(ControlsPageTest, PadButtonsFollowTheFamilyOfThePadUsedLast) {
    const struct {
        const char* type;
        const char* aim;
        const char* reload;
        const char* fire;
    } cases[] = {{"playstation", "Cross", "Square", "R2"},
                 {"xbox", "A", "X", "RT"},
                 {"nintendo", "B", "Y", "ZR"}};
    for (const auto& c : cases) {
        play.script(std::string("0 pad_type ") + c.type + "\n");
        play.frames(2);
        EXPECT_EQ(slotText("Aim/Slot3"), c.aim) << c.type << ": shown while the page is open";
        EXPECT_EQ(slotText("Reload/Slot3"), c.reload) << c.type;
        EXPECT_EQ(slotText("Fire/Slot3"), c.fire) << c.type;
    }
    // Scripts name pad buttons by position whatever the pad type, so Y here is the top button.
    // Nintendo labels it X, and the warning has to use the label the player sees.
    bindWith("Reload/Slot2", "2 pad_down Y\n3 pad_up Y\n");
    EXPECT_EQ(prompt(), "X is already used by Change weapon: clear it there first")
        << "the top button of a Nintendo pad reads X";
}

// Covers keyboard, gamepad and mouse, and shows that a slot is not tied to one device: Slot3,
// which holds pad buttons by default, accepts a key for WalkUp. The index is the slot number minus
// one.
TEST_F(ControlsPageTest, TheNextPressOfAnyDeviceIsBoundAndKept) {
    const struct {
        const char* slot;
        const char* events;
        Action action;
        int index;
        InputCode expected;
        const char* shown;
    } cases[] = {
        {"Fire/Slot2", "2 key_down G\n3 key_up G\n", Action::Fire, 1, InputCode::of(engine::Key::G),
         "G"},
        {"Reload/Slot4", "2 pad_down DpadDown\n3 pad_up DpadDown\n", Action::Reload, 3,
         InputCode::of(engine::GamepadButton::DpadDown), "D-pad down"},
        {"Grenade/Slot2", "2 mouse_down middle\n3 mouse_up middle\n", Action::Grenade, 1,
         InputCode::of(engine::MouseButton::Middle), "Middle click"},
        // A key outside the classic set: the extra key of ISO boards, kept by its number.
        {"ChangeWeapon/Slot2", "2 key_down Key100\n3 key_up Key100\n", Action::ChangeWeapon, 1,
         InputCode::of(engine::Key(100)), "\\"},
        {"WalkUp/Slot3", "2 key_down Key93\n3 key_up Key93\n", Action::WalkUp, 2,
         InputCode::of(engine::Key(93)), "Num 5"},
    };
    // All cases share one game, so bindings pile up. Each input must be free both in the defaults
    // and in the earlier cases, or the page would refuse it.
    for (const auto& c : cases) {
        bindWith(c.slot, c.events);
        EXPECT_EQ(slotText(c.slot), c.shown) << c.slot;
        EXPECT_EQ(bindings().at(c.action, c.index), c.expected) << c.slot;
        EXPECT_EQ(stored().at(c.action, c.index), c.expected) << c.slot << ": kept in the file";
    }
}

TEST_F(ControlsPageTest, AnInputInUseIsRefusedWithAWarning) {
    bindWith("Reload/Slot2", "2 key_down F\n3 key_up F\n");
    EXPECT_EQ(prompt(), "F is already used by Change weapon: clear it there first");
    // A refusal changes neither side: the slot stays empty, and F stays with Change weapon.
    EXPECT_EQ(bindings().at(Action::Reload, 1), InputCode{});
    EXPECT_EQ(bindings().at(Action::ChangeWeapon, 0), InputCode::of(engine::Key::F));
    EXPECT_EQ(slotText("Reload/Slot2"), "-");
    // Pressing the input already in the slot is no conflict.
    bindWith("Reload/Slot1", "2 key_down R\n3 key_up R\n");
    // R already sits in this very slot, so the prompt confirms it instead of warning.
    EXPECT_EQ(prompt(), "Reload: R");
}

// While a slot listens, Escape and Backspace are commands and do not end up as its binding.
TEST_F(ControlsPageTest, EscapeCancelsBackspaceClearsAndResetRestoresTheDefaults) {
    bindWith("Fire/Slot1", "2 key_down Escape\n3 key_up Escape\n");
    EXPECT_EQ(prompt(), "Nothing changed");
    EXPECT_EQ(slotText("Fire/Slot1"), "Left click");
    EXPECT_TRUE(play.shown("Options")) << "Escape while listening does not close the screen";

    // Clearing leaves an empty InputCode, shown as "-", which gives the reset below something to
    // restore.
    bindWith("Fire/Slot1", "2 key_down Backspace\n3 key_up Backspace\n");
    EXPECT_EQ(slotText("Fire/Slot1"), "-");
    EXPECT_EQ(bindings().at(Action::Fire, 0), InputCode{});

    play.script("0 click Options/Controls/Reset_Button\n");
    play.frames(2);
    EXPECT_EQ(slotText("Fire/Slot1"), "Left click");
    EXPECT_EQ(bindings(), engine::InputBindings::defaults());
    // The reset has to reach the saved file as well, or the old bindings would return at the next
    // start.
    EXPECT_EQ(stored(), engine::InputBindings::defaults());
}

// A refusal also ends the listening. The first Escape therefore counts as "back" and not as
// "cancel", and each press leaves exactly one level: controls page, main page, closed.
TEST_F(ControlsPageTest, AfterARefusedBindingEscapeLeavesOneScreen) {
    bindWith("Reload/Slot2", "2 key_down F\n3 key_up F\n");
    ASSERT_EQ(prompt(), "F is already used by Change weapon: clear it there first");
    play.script("0 key_down Escape\n1 key_up Escape\n");
    play.frames(3);
    EXPECT_TRUE(play.shown("Options/Main")) << "back on the main options page";
    EXPECT_FALSE(play.shown("Options/Controls"));
    play.script("0 key_down Escape\n1 key_up Escape\n");
    play.frames(3);
    EXPECT_FALSE(play.shown("Options")) << "the next Escape closes the options";
}

TEST_F(ControlsPageTest, TheClickThatChoosesASlotIsNotTakenForItsBinding) {
    // Down and up in one frame, as a quick click in the window can be.
    play.script("0 mouse_down left\n0 click Options/Controls/Reload/Slot2\n1 mouse_up left\n");
    // If the page took this click for the binding, the left button, already used by Fire, would
    // bring up the refusal text. The prompt still asking for an input shows that neither the press
    // nor the release was taken.
    play.frames(4);
    EXPECT_EQ(slotText("Reload/Slot2"), "-");
    EXPECT_EQ(prompt(), "Press the input for Reload (Esc cancels, Backspace clears)");
}

TEST(OptionsTest, VolumesFullscreenAndSchemeAreAppliedAndKept) {
    const std::string dir = freshFolder("options-main");
    ScriptedGame play("Menu", dir);
    play.script("1 click Main_Menu/Options_Button\n");
    play.frames(3);
    // The sliders are set directly, without a scripted drag, so this covers what a new value does
    // and not how it is dragged.
    play.component<engine::UiSlider>("Options/Main/Effects")->setValue(0.25f);
    play.component<engine::UiSlider>("Options/Main/Ambience")->setValue(0.0f);
    play.frames();
    EXPECT_FLOAT_EQ(play.game->audio().effectsVolume(), 0.25f) << "heard at once";
    EXPECT_FLOAT_EQ(play.game->audio().ambienceVolume(), 0.0f);

    // The two buttons change state with each click, so the expected labels hold for exactly one
    // click on each from fresh settings.
    play.script("0 click Options/Main/Fullscreen_Button\n1 click Options/Main/Scheme_Button\n");
    play.frames(3);
    EXPECT_EQ(play.component<engine::UiText>("Options/Main/Fullscreen_Button/Label")->text(),
              "Fullscreen: on");
    EXPECT_EQ(play.component<engine::UiText>("Options/Main/Scheme_Button/Label")->text(),
              "Play with: on-screen sticks");

    engine::Settings stored;
    stored.open(dir, nullptr);
    EXPECT_FLOAT_EQ(stored.effectsVolume(), 0.25f);
    EXPECT_FLOAT_EQ(stored.ambienceVolume(), 0.0f);
    EXPECT_TRUE(stored.fullscreen());
    // The label and the stored word differ: "on-screen sticks" is saved as "touch".
    EXPECT_EQ(stored.inputScheme(), "touch");

    play.script("0 click Options/Main/Back_Button\n");
    play.frames(2);
    EXPECT_FALSE(play.shown("Options"));
}

/// The options of a paused level: the scheme changes the soldier's controls at once, and the
/// pause key goes back from the options before it resumes the game.
TEST(OptionsTest, FromPauseTheSchemeReachesTheSoldierAndEscapeStepsBack) {
    ScriptedGame play("Demo_Scen");
    play.script("1 click HUD/Pause_Button\n2 click HUD/Pause_Panel/Options_Button\n");
    play.frames(4);
    ASSERT_TRUE(play.shown("HUD/Options"));
    auto& soldier = *play.component<Tarvolin::Soldier_Control>("Player/Soldier_default");
    // Three clicks go round the whole cycle: sticks, sticks in the alternative layout, then no
    // sticks. The alternative flag has to drop again together with the sticks.
    const struct {
        bool sticks, alternative;
    } expected[] = {{true, false}, {true, true}, {false, false}};
    // The game stays paused during these clicks, so the soldier's flags have to change without
    // game time passing.
    for (const auto& e : expected) {
        play.script("0 click HUD/Options/Main/Scheme_Button\n");
        play.frames(2);
        EXPECT_EQ(play.shown("Mobile_Controls"), e.sticks);
        EXPECT_EQ(soldier.MobileControl, e.sticks);
        EXPECT_EQ(soldier.alternativeMobileControl, e.alternative);
    }

    play.script("0 key_down Escape\n1 key_up Escape\n");
    play.frames(3);
    EXPECT_FALSE(play.shown("HUD/Options"));
    // Escape is also the default pause key. Here it may only close the options; a time scale of 1
    // would mean that the same press had resumed the level too.
    EXPECT_EQ(play.game->time().timeScale, 0.0f) << "still paused";
    play.script("0 pad_down Start\n1 pad_up Start\n");
    play.frames(3);
    EXPECT_EQ(play.game->time().timeScale, 1.0f) << "the gamepad's start button resumes";
}

TEST(OptionsTest, RebindingReachesTheSoldier) {
    const std::string dir = freshFolder("options-soldier");
    {
        engine::Settings settings;
        settings.open(dir, nullptr);
        // Starting from the defaults keeps the other actions bound. Index 0 held F, so setting G
        // there replaces F instead of adding a second key.
        engine::InputBindings b = engine::InputBindings::defaults();
        b.set(Action::ChangeWeapon, 0, InputCode::of(engine::Key::G));
        settings.setBindings(b);
    }
    ScriptedGame play("Demo_Scen", dir);
    auto& soldier = *play.component<Tarvolin::Soldier_Control>("Player/Soldier_default");
    play.script("30 key_down F\n31 key_up F\n");
    // Plays on well past the press at frame 30, so a weapon change that takes a while would have
    // shown by the time of the check.
    play.frames(120);
    EXPECT_FALSE(soldier.secondaryInHand()) << "F is no longer bound";
    play.script("0 key_down G\n1 key_up G\n");
    // Changing weapons takes some frames, so the test waits for the result, for 200 frames at
    // most, instead of checking right after the press.
    ASSERT_TRUE(play.framesUntil([&] { return soldier.secondaryInHand(); }, 200));
}

}  // namespace
