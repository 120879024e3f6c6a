/*
 * Checks how keys, gamepad, stick and mouse move the focus between widgets and press them. Each
 * test places widgets on a 1280x720 screen, changes the game's input and runs a frame; during the
 * frame the dispatchPointers hook passes scene and input to the fixture's own UiSystem. The focus
 * is therefore up to date only after a frame. Clicks land on one shared Probe whose count tells
 * how many there were, and the game's input shows whether a press was swallowed or left to the
 * game.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiSystem.h"
#include "support/TestEngine.h"

using namespace testing_support;
using engine::GamepadButton;
using engine::Key;
using engine::SceneObject;
using engine::UiAnchor;
using engine::UiButton;
using engine::UiRect;

namespace {

class UiFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = makeEngine();
        game->setScreenSize({1280, 720});
        scene = &game->newEmptyScene();
        game->dispatchPointers = [this] { ui.dispatch(game->scene(), game->input()); };
        probe = scene->createObject("target")->addComponent<Probe>();
    }
    // The hook captures the fixture and uses its ui, which is destroyed before the game, so it is
    // taken off while both still exist.
    void TearDown() override { game->dispatchPointers = nullptr; }

    /// A button centred at (x, y) of the 1280x720 screen, 100 x 40, under `parent`.
    UiButton* addButton(const std::string& name, float x, float y, SceneObject* parent = nullptr,
                        float w = 100, float h = 40) {
        SceneObject* o = scene->createObject(name, parent);
        auto* rect = o->addComponent<UiRect>();
        // Offsets count from the lower left corner, so a larger y is higher on the screen.
        rect->setAnchor(UiAnchor::BottomLeft);
        rect->setOffset({x, y});
        rect->setSize({w, h});
        auto* button = o->addComponent<UiButton>();
        // All buttons poke the same probe, so its count is the sum over all of them.
        button->setOnClick("Probe.Poke", &probe->object());
        return button;
    }
    // Press and release each get a frame of their own. Without the second frame the next tap of
    // the same key could look like one long press.
    void tap(Key key) {
        game->input().pressKey(key);
        game->frame(1.0f / 60.0f);
        game->input().releaseKey(key);
        game->frame(1.0f / 60.0f);
    }
    void tap(GamepadButton button) {
        game->input().pressGamepad(button);
        game->frame(1.0f / 60.0f);
        game->input().releaseGamepad(button);
        game->frame(1.0f / 60.0f);
    }
    std::string focused() const {
        const engine::PointerWidget* widget = ui.focus().focused();
        return widget ? widget->object().name() : "";
    }

    // Declared before ui and so destroyed after it.
    std::unique_ptr<engine::Engine> game;
    engine::Scene* scene = nullptr;
    engine::UiSystem ui;
    Probe* probe = nullptr;
};

TEST_F(UiFocusTest, DirectionsMoveToTheNearestWidgetThatWayAndStopAtTheEdge) {
    // A grid: a b / c d, with e far below and off to the right of c.
    addButton("a", 400, 500);
    addButton("b", 600, 500);
    addButton("c", 400, 400);
    addButton("d", 600, 400);
    addButton("e", 700, 100);
    // The first frame gives the focus to a widget; before it nothing is focused.
    game->frame(1.0f / 60.0f);
    EXPECT_EQ(focused(), "a");  // the first in scene order
    const struct {
        Key key;
        // Right from b and Up from a find nothing further and stay. Down from c goes to e, the
        // only widget that is lower, though it is 300 to the side; d is at the same height as c
        // and does not count.
        const char* expected;
    } steps[] = {{Key::Right, "b"}, {Key::Right, "b"}, {Key::Down, "d"}, {Key::Left, "c"},
                 {Key::Up, "a"},    {Key::Up, "a"},    {Key::Down, "c"}, {Key::Down, "e"}};
    for (const auto& step : steps) {
        tap(step.key);
        EXPECT_EQ(focused(), step.expected) << engine::keyName(step.key);
    }
    // c and d are both 300 above e, but d is only 100 to the side and c is 300.
    tap(GamepadButton::DpadUp);
    EXPECT_EQ(focused(), "d");  // from e, d is nearer than c along the way up
}

TEST_F(UiFocusTest, TabCyclesInSceneOrderAndShiftTabGoesBack) {
    addButton("a", 100, 100);
    addButton("b", 300, 300);
    addButton("c", 500, 500);
    game->frame(1.0f / 60.0f);
    tap(Key::Tab);
    tap(Key::Tab);
    EXPECT_EQ(focused(), "c");
    tap(Key::Tab);
    EXPECT_EQ(focused(), "a");
    // Shift stays held because tap releases only Tab. Going back from the first widget wraps round
    // to the last.
    game->input().pressKey(Key::LeftShift);
    tap(Key::Tab);
    EXPECT_EQ(focused(), "c");
}

TEST_F(UiFocusTest, SubmitPressesTheFocusedButtonAndTheGameDoesNotSeeThePress) {
    addButton("a", 100, 100);
    game->frame(1.0f / 60.0f);
    engine::InputBindings bindings = engine::InputBindings::defaults();
    // Return now means both submit and Fire, so one press could click the button and shoot as
    // well.
    bindings.set(engine::Action::Fire, 1, engine::InputCode::of(Key::Return));
    game->input().setBindings(bindings);
    game->input().pressKey(Key::Return);
    game->frame(1.0f / 60.0f);
    // Counted while the key is still down: the press clicks, not the release.
    EXPECT_EQ(probe->count, 1);
    EXPECT_FALSE(game->input().action(engine::Action::Fire));
    EXPECT_FALSE(game->input().actionDown(engine::Action::Fire));
    game->input().releaseKey(Key::Return);
    game->frame(1.0f / 60.0f);
    tap(GamepadButton::A);
    tap(Key::Space);
    // One click from Return, one from A and one from Space.
    EXPECT_EQ(probe->count, 3);
}

TEST_F(UiFocusTest, WithoutFocusableWidgetsEveryInputIsTheGames) {
    UiButton* touch = addButton("touch_only", 100, 100);
    // Either setting alone is enough to keep a button out of the focus, so with these two there is
    // nothing to focus.
    touch->setNavigable(false);
    UiButton* off = addButton("not_now", 300, 100);
    off->setInteractable(false);
    game->input().pressKey(Key::Return);
    game->input().pressKey(Key::Escape);
    game->frame(1.0f / 60.0f);
    EXPECT_EQ(focused(), "");
    EXPECT_EQ(probe->count, 0);
    // Not swallowed: still held for the game (Escape is its pause).
    EXPECT_TRUE(game->input().key(Key::Return));
    EXPECT_TRUE(game->input().action(engine::Action::Pause));
}

TEST_F(UiFocusTest, AScreenAboveKeepsTheFocusAndGivesItBackWhenItCloses) {
    addButton("new_game", 640, 400);
    UiButton* options = addButton("options", 640, 300);
    game->frame(1.0f / 60.0f);
    tap(Key::Down);
    ASSERT_EQ(focused(), "options");
    // The screen: a full-screen blocker without a click of its own, its buttons on it.
    UiButton* blocker = addButton("screen", 640, 360, nullptr, 1280, 720);
    blocker->setOnClick("");
    // The blocker fills the screen exactly, so offsets from its lower left corner are the same as
    // offsets on the screen.
    UiButton* slider = addButton("first", 640, 500, &blocker->object());
    UiButton* back = addButton("back", 640, 200, &blocker->object());
    // Marks the button that B presses, although the focus is on "first".
    back->setCancel(true);
    back->setOnClick("Probe.Poke", &probe->object());
    game->frame(1.0f / 60.0f);
    EXPECT_EQ(focused(), "first");
    tap(Key::Up);  // nothing of the screen below is in reach
    EXPECT_EQ(focused(), "first");
    tap(GamepadButton::B);
    EXPECT_EQ(probe->count, 1);  // B pressed Back
    blocker->object().setActive(false);
    game->frame(1.0f / 60.0f);
    // Not "new_game", the first in scene order: the widget focused before the screen opened was
    // remembered.
    EXPECT_EQ(focused(), "options");
    (void)slider;
    (void)options;
}

TEST_F(UiFocusTest, LeftAndRightStepASliderOrAChoiceInsteadOfMoving) {
    SceneObject* o = scene->createObject("volume");
    auto* rect = o->addComponent<UiRect>();
    rect->setAnchor(UiAnchor::BottomLeft);
    rect->setOffset({640, 500});
    rect->setSize({300, 30});
    auto* slider = o->addComponent<engine::UiSlider>();
    slider->setValue(0.5f);
    UiButton* choice = addButton("choice", 640, 400);
    choice->setStepBindings("Probe.Poke", "Probe.Poke");
    // Stands to the right of "choice", so Right would have a place to go if it moved the focus.
    addButton("beside", 900, 400);
    game->frame(1.0f / 60.0f);
    ASSERT_EQ(focused(), "volume");
    tap(Key::Left);
    // One step is 0.05: 0.5 goes down to 0.45, and two steps up make 0.55.
    EXPECT_NEAR(slider->value(), 0.45f, 1e-5f);
    tap(Key::Right);
    tap(Key::Right);
    EXPECT_NEAR(slider->value(), 0.55f, 1e-5f);
    tap(Key::Down);
    ASSERT_EQ(focused(), "choice");
    tap(Key::Right);
    EXPECT_EQ(focused(), "choice");
    // Only the one step to the right on "choice"; the steps of the slider do not reach the probe.
    EXPECT_EQ(probe->count, 1);
}

TEST_F(UiFocusTest, AHeldDirectionRepeatsAndTheStickMovesLikeTheDpad) {
    // b0 is on top at y 650 and b5 at the bottom at y 150, so Down goes through them by number.
    for (int i = 0; i < 6; ++i) addButton("b" + std::to_string(i), 640, 650 - 100.0f * i);
    game->frame(1.0f / 60.0f);
    game->input().pressKey(Key::Down);
    game->frame(0.05f);  // moves at once
    EXPECT_EQ(focused(), "b1");
    // These frames add 0.45 s, enough for one repeat but not two. The three frames after them,
    // 0.15 s, bring the next, so later repeats come faster than the first.
    for (int i = 0; i < 9; ++i) game->frame(0.05f);  // past 0.4 s: the first repeat
    EXPECT_EQ(focused(), "b2");
    for (int i = 0; i < 3; ++i) game->frame(0.05f);
    EXPECT_EQ(focused(), "b3");
    game->input().releaseKey(Key::Down);
    // A frame without any direction ends the repeating, so the next move can only come from the
    // stick.
    game->frame(0.05f);
    game->input().registerVirtualAxis("Vertical");
    game->input().setVirtualAxis("Vertical", -0.3f);  // inside the dead zone of the menus
    game->frame(0.05f);
    EXPECT_EQ(focused(), "b3");
    // Negative is down. This is the first frame outside the dead zone, and it moves at once, as a
    // key does.
    game->input().setVirtualAxis("Vertical", -0.9f);
    game->frame(0.05f);
    EXPECT_EQ(focused(), "b4");
}

TEST_F(UiFocusTest, AControlSlotListeningTakesEveryKey) {
    addButton("slot", 100, 100);
    game->frame(1.0f / 60.0f);
    game->input().setListeningForBinding(true);
    game->input().pressKey(Key::Return);
    game->frame(1.0f / 60.0f);
    // The focused button would be clicked by Return in any other state.
    EXPECT_EQ(probe->count, 0);
    EXPECT_TRUE(game->input().key(Key::Return));  // left to the slot
}

TEST_F(UiFocusTest, TheMouseMovesTheFocusWhereItPoints) {
    addButton("a", 200, 200);
    addButton("b", 600, 200);
    // Over neither button, so the focus starts at the first in scene order.
    game->input().moveMouse({10, 10});
    game->frame(1.0f / 60.0f);
    EXPECT_EQ(focused(), "a");
    game->input().moveMouse({600, 200});
    game->frame(1.0f / 60.0f);
    EXPECT_EQ(focused(), "b");
    EXPECT_TRUE(ui.focus().focused()->hovered());
    // The pointer is still over b during both frames of the tap; only a movement of the mouse
    // brings the focus to it, otherwise b would take it straight back.
    tap(Key::Left);  // a mouse that stays put leaves the keys alone
    EXPECT_EQ(focused(), "a");
}

}  // namespace
