/*
 * Exercises the path from a named input to an action: InputCode turns inputs into names and back,
 * InputBindings maps them to actions, and Input answers queries through those bindings. The last
 * two tests carry bindings through a settings file, first with good content and then with damaged
 * content. Each test builds the objects it changes itself, so none relies on another having run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/Settings.h"
#include "engine/core/Input.h"
#include "engine/core/InputBindings.h"
#include "engine/core/Log.h"
#include "support/TestEngine.h"

using engine::Action;
using engine::GamepadButton;
using engine::InputBindings;
using engine::InputCode;
using engine::Key;
using engine::MouseButton;

namespace {

TEST(InputBindingsTest, EveryInputNameReadsBackAsItsInput) {
    std::vector<InputCode> all;
    // Key numbers have gaps, so the loop tries the whole range below kKeyCount and lets
    // isKeyboardKey choose.
    for (int k = 0; k < engine::kKeyCount; ++k)
        if (engine::isKeyboardKey(k)) all.push_back(InputCode::of(Key(k)));
    ASSERT_GT(all.size(), 200u) << "every key a keyboard has, not a short list";
    // The mouse bound is written out, while the pad loop runs up to GamepadButton::Count. A
    // further mouse button is covered only once this 3 is raised.
    for (int b = 0; b < 3; ++b) all.push_back(InputCode::of(MouseButton(b)));
    for (int p = 0; p < static_cast<int>(GamepadButton::Count); ++p)
        all.push_back(InputCode::of(GamepadButton(p)));
    for (const InputCode& code : all) {
        const std::optional<InputCode> back = InputCode::fromName(code.name());
        // Stops the test here, since the next line dereferences the optional.
        ASSERT_TRUE(back) << code.name();
        EXPECT_EQ(*back, code) << code.name();
    }
    // The round trip would also pass if both directions agreed on a changed spelling. These names
    // are what the settings file holds, so two of them are pinned.
    EXPECT_EQ(InputCode::of(GamepadButton::Start).name(), "Pad Start");
    EXPECT_EQ(InputCode::of(MouseButton::Right).name(), "Mouse Right");
    EXPECT_TRUE(InputCode::fromName("")->empty());
    // Matching is exact: a lower-case "w" is refused, and so is a device word without a known
    // button after it.
    for (const char* bad : {"Mouse Wheel", "Pad Z", "Pad ", "w", "Keyboard", "Mouse"})
        EXPECT_FALSE(InputCode::fromName(bad)) << bad;
}

// Such a key is written as "Key" and its plain decimal number. Reading is as strict as writing:
// "Key076" would be a second spelling of Key76, and "Key100x" must not pass as Key100 with the
// rest ignored.
TEST(InputBindingsTest, KeysWithoutAClassicNameAreNamedByTheirNumber) {
    EXPECT_EQ(InputCode::of(Key(100)).name(), "Key100");
    EXPECT_EQ(InputCode::fromName("Key76"), InputCode::of(Key(76)));
    EXPECT_EQ(InputCode::fromName("Key290"), InputCode::of(Key(290)));
    // One name for each key, no gap of the usage table, nothing past the end, no odd spellings.
    for (const char* bad : {"Key26", "Key0", "Key3", "Key130", "Key300", "Key512", "Key99999",
                            "Key076", "Key-5", "Key+5", "Key 100", "Key", "Key1e2", "Key100x"})
        EXPECT_FALSE(InputCode::fromName(bad)) << bad;
}

TEST(InputBindingsTest, DefaultsMatchTheControlsTable) {
    const InputBindings b = InputBindings::defaults();
    const struct {
        InputCode code;
        Action action;
    } cases[] = {{InputCode::of(Key::W), Action::WalkUp},
                 {InputCode::of(Key::Left), Action::WalkLeft},
                 {InputCode::of(Key::LeftControl), Action::Aim},
                 {InputCode::of(MouseButton::Right), Action::Aim},
                 {InputCode::of(GamepadButton::LeftTrigger), Action::Aim},
                 {InputCode::of(MouseButton::Left), Action::Fire},
                 {InputCode::of(GamepadButton::RightTrigger), Action::Fire},
                 {InputCode::of(Key::R), Action::Reload},
                 {InputCode::of(Key::F), Action::ChangeWeapon},
                 {InputCode::of(Key::E), Action::Grenade},
                 {InputCode::of(GamepadButton::B), Action::Grenade},
                 {InputCode::of(Key::Escape), Action::Pause},
                 {InputCode::of(GamepadButton::Start), Action::Pause}};
    for (const auto& c : cases) {
        // Only the action is compared, so an input may move to another slot of the same action
        // without failing here.
        const auto use = b.find(c.code);
        ASSERT_TRUE(use) << c.code.name();
        EXPECT_EQ(use->action, c.action) << c.code.name();
    }
    EXPECT_FALSE(b.find(InputCode::of(Key::G)));
    // Clearing a slot stores an empty code, so find must not match an empty code to a cleared
    // slot.
    EXPECT_FALSE(b.find(InputCode{})) << "an empty slot is not a use";
}

TEST(InputBindingsTest, ActionsAndWalkAxesFollowTheBindings) {
    engine::Input input;
    InputBindings b = InputBindings::defaults();
    // Slot 0 of Fire holds the left mouse button by default, so this replaces it instead of adding
    // a second way to fire.
    b.set(Action::Fire, 0, InputCode::of(Key::Space));
    b.set(Action::WalkUp, 0, InputCode::of(Key::I));
    // The second slot has to go too, otherwise one of the default keys would still move the
    // Vertical axis when W and Up are pressed below.
    b.set(Action::WalkUp, 1, {});
    input.setBindings(b);

    input.pressMouse(MouseButton::Left);
    EXPECT_FALSE(input.action(Action::Fire)) << "the left button is no longer bound";
    input.pressKey(Key::Space);
    EXPECT_TRUE(input.actionDown(Action::Fire));
    // The press edge belongs to the frame of the press. After endFrame the action is still held
    // but no longer down.
    input.endFrame();
    EXPECT_TRUE(input.action(Action::Fire));
    EXPECT_FALSE(input.actionDown(Action::Fire));
    input.releaseKey(Key::Space);
    EXPECT_TRUE(input.actionUp(Action::Fire));

    input.pressKey(Key::W);
    input.pressKey(Key::Up);
    EXPECT_EQ(input.axis("Vertical"), 0.0f);
    input.pressKey(Key::I);
    EXPECT_EQ(input.axis("Vertical"), 1.0f);
}

TEST(InputBindingsTest, AMouseButtonHeldByAWidgetIsNoAction) {
    // No setBindings call is needed: a new Input already answers with bindings that put the right
    // button on Aim.
    engine::Input input;
    input.pressMouse(MouseButton::Right);
    // Capture comes after the press and hides it only while reading. Once capture is lifted, the
    // same press still counts as down, because no endFrame lies between.
    input.setMouseCapturedByUi(true);
    EXPECT_FALSE(input.actionDown(Action::Aim));
    EXPECT_EQ(input.firstPressed(), InputCode::of(MouseButton::Right))
        << "the controls page still sees the press";
    input.setMouseCapturedByUi(false);
    EXPECT_TRUE(input.actionDown(Action::Aim));
}

TEST(InputBindingsTest, GamepadButtonsHaveEdgesAndAreReleasedWithEverythingElse) {
    engine::Input input;
    input.pressGamepad(GamepadButton::Start);
    EXPECT_TRUE(input.actionDown(Action::Pause));
    EXPECT_EQ(input.firstPressed(), InputCode::of(GamepadButton::Start));
    input.endFrame();
    // The button is still held here, but firstPressed reports only presses of the current frame.
    EXPECT_FALSE(input.firstPressed());
    // releaseAll leaves release edges behind as a single release does, so code waiting for
    // actionUp is told.
    input.releaseAll();
    EXPECT_FALSE(input.gamepadButton(GamepadButton::Start));
    EXPECT_TRUE(input.actionUp(Action::Pause));
}

TEST(InputBindingsTest, BindingsAreKeptInTheSettingsFile) {
    const std::string dir = testing_support::freshFolder("bindings-roundtrip");
    InputBindings b = InputBindings::defaults();
    b.set(Action::Reload, 1, InputCode::of(GamepadButton::DpadDown));
    // An emptied slot must come back empty and not be refilled with its default on loading.
    b.set(Action::Fire, 0, {});
    {
        // The writing object is gone before the folder is opened again, so the values checked
        // below can only come from disk.
        engine::Settings s;
        s.open(dir, nullptr);
        s.setInt("Level", 2);
        s.setBindings(b);
    }
    engine::Settings again;
    again.open(dir, nullptr);
    EXPECT_EQ(again.bindings(), b);
    EXPECT_EQ(again.getInt("Level"), 2);
}

// Damage stays as small as possible. An entry of the wrong shape, or for an unknown action, leaves
// the defaults in place, while a bad element inside a list empties just its own slot. In [12,
// "Space"] the first slot reads empty and Space does not move up into it.
TEST(InputBindingsTest, BadBindingsInTheSettingsFileCostNothingElse) {
    const struct {
        const char* bindings;
        InputCode fireSlot1;  // what the first Fire slot reads afterwards
    } cases[] = {
        {R"("bindings": 7)", InputCode::of(MouseButton::Left)},
        {R"("bindings": {"Dance": ["Space"]})", InputCode::of(MouseButton::Left)},
        {R"("bindings": {"Fire": "Space"})", InputCode::of(MouseButton::Left)},
        {R"("bindings": {"Fire": ["Laser"]})", InputCode{}},
        {R"("bindings": {"Fire": [12, "Space"]})", InputCode{}},
        {R"("bindings": {"Fire": ["Space", "", "", "", "G", "H"]})", InputCode::of(Key::Space)},
        {R"("bindings": {"Fire": ["Space"]})", InputCode::of(Key::Space)},
        {R"("bindings": {"Fire": ["Key100"]})", InputCode::of(Key(100))},
        {R"("bindings": {"Fire": ["Key99999999999999999999"]})", InputCode{}},
        {R"("bindings": {"Fire": ["Key131"]})", InputCode{}},
        {R"("bindings": {"Fire": ["Key-4"]})", InputCode{}},
    };
    for (const auto& c : cases) {
        const std::string dir = testing_support::freshFolder("bindings-bad");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before Settings opens it.
        std::ofstream(dir + "/settings.json")
            << R"({"ints": {"Level": 3}, "effectsVolume": 0.5, )" << c.bindings << "}";
        engine::Log log;
        log.setEcho(false);
        engine::Settings s;
        s.open(dir, &log);
        EXPECT_EQ(s.getInt("Level"), 3) << c.bindings;
        EXPECT_FLOAT_EQ(s.effectsVolume(), 0.5f) << c.bindings;
        EXPECT_EQ(s.bindings().at(Action::Fire, 0), c.fireSlot1) << c.bindings;
        // Reload is not mentioned in the file, so it keeps its default whatever happens to Fire.
        EXPECT_EQ(s.bindings().at(Action::Reload, 0), InputCode::of(Key::R)) << c.bindings;
        // One bad binding must not get the whole file set aside as corrupt.
        EXPECT_FALSE(std::filesystem::exists(dir + "/settings.json.corrupt")) << c.bindings;
        // Only an emptied slot has to be reported. The message counts slots from 1, so index 0 of
        // Fire appears as slot 1.
        if (c.fireSlot1.empty()) {
            ASSERT_FALSE(log.lines().empty()) << c.bindings;
            // Reads the first line, so the complaint about the binding has to come before other
            // messages.
            const std::string& said = log.lines()[0].text;
            EXPECT_NE(said.find(dir + "/settings.json"), std::string::npos) << said;
            EXPECT_NE(said.find("'Fire' slot 1"), std::string::npos) << said;
        }
    }
}

}  // namespace
