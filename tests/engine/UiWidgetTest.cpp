/*
 * Drives buttons, sliders and a recording widget with simulated mouse and touch input, one engine
 * frame at a time. Input is queued on the engine, and the frame then calls the fixture's UiSystem
 * through the dispatchPointers hook, which hands presses, drags and releases to the widgets. That
 * UiSystem lives as long as the test, so a pointer captured in one frame stays with its widget in
 * later ones. The tests then look at what the widgets did, and at what is left of the input for
 * the game's own components.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiSystem.h"
#include "support/TestEngine.h"

using namespace testing_support;
using engine::MouseButton;
using engine::PointerEvent;
using engine::SceneObject;
using engine::UiAnchor;
using engine::UiRect;
using engine::Vec2;

namespace {

/// A widget that writes down what it is told.
class Recorder final : public engine::PointerWidget {
    ENGINE_COMPONENT(Recorder)
public:
    template <class V>
    void describe(V&) {}
    void onPointerDown(const PointerEvent& e) override { events.push_back({'d', e}); }
    void onDrag(const PointerEvent& e) override { events.push_back({'m', e}); }
    void onPointerUp(const PointerEvent& e) override { events.push_back({'u', e}); }

    // A copy of one event with the call it came from: 'd' for a press, 'm' for a drag and 'u' for
    // a release. The vector keeps them in the order the calls arrived.
    struct Seen {
        char kind;
        PointerEvent event;
    };
    std::vector<Seen> events;
};

// The scene pointer does not own anything. The UiSystem is declared after the engine and is
// therefore destroyed before it, which is why the hook has to be cleared first.
class UiWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = makeEngine();
        // At this size one reference pixel is one screen pixel, so the numbers given to
        // addWidgetObject can be used directly as pointer positions.
        game->setScreenSize({1280, 720});
        scene = &game->newEmptyScene();
        // The lambda holds the fixture's address and asks for the scene anew at each call, so it
        // works on whichever scene the engine has at that moment.
        game->dispatchPointers = [this] { ui.dispatch(game->scene(), game->input()); };
    }
    // Drops the hook while the fixture it points to still exists.
    void TearDown() override { game->dispatchPointers = nullptr; }

    /// A widget object whose rect covers [x, x + w] x [y, y + h] at 1280x720.
    SceneObject* addWidgetObject(const std::string& name, float x, float y, float w, float h) {
        SceneObject* o = scene->createObject(name);
        auto* rect = o->addComponent<UiRect>();
        rect->setAnchor(UiAnchor::BottomLeft);
        rect->setPivot({0, 0});
        rect->setOffset({x, y});
        rect->setSize({w, h});
        return o;
    }
    // The button covers 100 to 300 across and 100 to 150 upwards, and a click runs Probe.Poke on
    // the target's object. The tests see each run as one more in the probe's count.
    engine::UiButton* addButton(Probe* target) {
        SceneObject* o = addWidgetObject("button", 100, 100, 200, 50);
        auto* button = o->addComponent<engine::UiButton>();
        button->setOnClick("Probe.Poke", &target->object());
        return button;
    }
    void frameWithMouse(Vec2 at, int press) {  // press: 1 down, -1 up, 0 nothing
        // The move comes before the button change, so a press or release happens at the new place.
        // The button's state carries over to the next call: a press stays held until a call with
        // -1.
        game->input().moveMouse(at);
        if (press > 0) game->input().pressMouse(MouseButton::Left);
        if (press < 0) game->input().releaseMouse(MouseButton::Left);
        game->frame(1.0f / 60.0f);
    }
    // Takes two frames, so the press and the release are dispatched separately.
    void click(Vec2 at) {
        frameWithMouse(at, 1);
        frameWithMouse(at, -1);
    }
    Probe* addProbe() { return scene->createObject("target")->addComponent<Probe>(); }

    std::unique_ptr<engine::Engine> game;
    engine::Scene* scene = nullptr;
    engine::UiSystem ui;
};

TEST_F(UiWidgetTest, ButtonRunsItsOperationOnClickOnlyWhileInteractable) {
    Probe* target = addProbe();
    engine::UiButton* button = addButton(target);
    click({150, 120});
    EXPECT_EQ(target->count, 1);
    button->setInteractable(false);
    click({150, 120});
    EXPECT_EQ(target->count, 1);
    button->setInteractable(true);
    click({150, 120});
    EXPECT_EQ(target->count, 2);
}

TEST_F(UiWidgetTest, ButtonTurnedOffWhileHeldDoesNotClick) {
    Probe* target = addProbe();
    engine::UiButton* button = addButton(target);
    frameWithMouse({150, 120}, 1);
    // Switched off between press and release: a button that checked this only at the press would
    // still click.
    button->setInteractable(false);
    frameWithMouse({150, 120}, -1);
    EXPECT_EQ(target->count, 0);
}

TEST_F(UiWidgetTest, ButtonClicksOnlyWhenReleasedInsideAfterPressingInside) {
    Probe* target = addProbe();
    addButton(target);
    frameWithMouse({150, 120}, 1);
    frameWithMouse({500, 500}, -1);  // dragged off, released outside
    EXPECT_EQ(target->count, 0);
    frameWithMouse({500, 500}, 1);   // pressed outside
    frameWithMouse({150, 120}, -1);  // released inside
    EXPECT_EQ(target->count, 0);
    // Leaving the button while held does not cancel the click. Only where the press and the
    // release happen counts, and both are inside here.
    frameWithMouse({150, 120}, 1);
    frameWithMouse({500, 500}, 0);
    frameWithMouse({160, 130}, -1);  // came back before letting go
    EXPECT_EQ(target->count, 1);
}

TEST_F(UiWidgetTest, HeldButtonRunsItsPressAndReleaseWhereverThePointerGoesUp) {
    Probe* target = addProbe();
    engine::UiButton* button = addButton(target);
    button->setOnClick("", &target->object());
    // Both bindings run the same operation, so the count tells the moments apart: 1 after the
    // press, still 1 while held, 2 after the release, although that happens off the button.
    button->setHoldBindings("Probe.Poke", "Probe.Poke");
    frameWithMouse({150, 120}, 1);
    EXPECT_EQ(target->count, 1) << "pressed";
    frameWithMouse({500, 500}, 0);
    EXPECT_EQ(target->count, 1) << "held";
    frameWithMouse({500, 500}, -1);
    EXPECT_EQ(target->count, 2) << "let go off the button";

    // Neither the press nor the release may run once the button is off, so a whole click leaves
    // the count at 2.
    button->setInteractable(false);
    click({150, 120});
    EXPECT_EQ(target->count, 2);
}

TEST_F(UiWidgetTest, ButtonWithABrokenBindingLogsOnceAndDoesNotCrash) {
    Probe* target = addProbe();
    engine::UiButton* button = addButton(target);
    button->setOnClick("Probe.NoSuchOperation", &target->object());
    // The binding fails on both clicks, yet only the first may write to the log, or a broken
    // button would fill it.
    click({150, 120});
    click({150, 120});
    int errors = 0;
    // Counts only errors that mention onClick, so other lines in the log do not disturb the
    // result.
    for (const auto& line : game->log().lines())
        if (line.level == engine::Log::Level::Error &&
            line.text.find("onClick") != std::string::npos)
            ++errors;
    EXPECT_EQ(errors, 1);
}

struct BindingCase {
    const char* onClick;
    const char* complaint;  // empty: no problem
};

// Takes its parameter through WithParamInterface because UiWidgetTest is already a
// ::testing::Test. TestWithParam would bring in that base a second time.
class UiButtonBindingTest : public UiWidgetTest,
                            public ::testing::WithParamInterface<BindingCase> {};

TEST_P(UiButtonBindingTest, LevelCheckNamesTheBrokenBinding) {
    const BindingCase c = GetParam();
    Probe* target = addProbe();
    engine::UiButton* button = addButton(target);
    button->setOnClick(c.onClick, &target->object());
    std::vector<engine::FieldProblem> problems;
    // Reports by appending to the vector, without any click or frame.
    button->checkFields(problems);
    if (std::string(c.complaint).empty()) {
        EXPECT_TRUE(problems.empty());
        return;
    }
    // An ASSERT, because the lines below read the first element.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].field, "onClick");
    EXPECT_NE(problems[0].message.find(c.complaint), std::string::npos) << problems[0].message;
}

// The complaints fall into three groups: a name that is not two parts joined by one dot, a
// component the target object lacks, and an operation its component lacks. The message only has to
// contain the given text.
INSTANTIATE_TEST_SUITE_P(Bindings, UiButtonBindingTest,
                         ::testing::Values(BindingCase{"Probe.Poke", ""}, BindingCase{"", ""},
                                           BindingCase{"Poke", "Component.Operation"},
                                           BindingCase{"Probe.", "Component.Operation"},
                                           BindingCase{"A.B.C", "Component.Operation"},
                                           BindingCase{"Camera.Poke", "has no Camera"},
                                           BindingCase{"Probe.Jump", "no operation 'Jump'"}));

TEST_F(UiWidgetTest, SliderFollowsPressAndDragWithinItsLimits) {
    SceneObject* o = addWidgetObject("zoom", 100, 100, 200, 20);
    auto* slider = o->addComponent<engine::UiSlider>();
    // The limits come before the value because setValue holds the value within the limits in
    // force.
    slider->setLimits(-150.0f, -50.0f);
    slider->setValue(-95.0f);
    EXPECT_FLOAT_EQ(slider->value(), -95.0f);
    // The track runs from x = 100 to 300, so 150 is a quarter along: -150 + 0.25 * 100 = -125. The
    // press alone already moves the value.
    frameWithMouse({150, 110}, 1);  // a quarter along
    EXPECT_NEAR(slider->value(), -125.0f, 1e-3f);
    frameWithMouse({250, 400}, 0);  // three quarters, the height does not matter once held
    EXPECT_NEAR(slider->value(), -75.0f, 1e-3f);
    // A captured pointer keeps steering the slider outside its rect, and the value stops at the
    // upper limit.
    frameWithMouse({900, 110}, 0);  // beyond the end
    EXPECT_FLOAT_EQ(slider->value(), -50.0f);
    frameWithMouse({900, 110}, -1);
    frameWithMouse({150, 110}, 0);  // let go: moving no longer changes it
    EXPECT_FLOAT_EQ(slider->value(), -50.0f);
    slider->setValue(-500.0f);
    EXPECT_FLOAT_EQ(slider->value(), -150.0f);
}

TEST_F(UiWidgetTest, SliderMovesItsHandleAndFill) {
    SceneObject* o = addWidgetObject("volume", 100, 100, 200, 20);
    auto* fill = scene->createObject("fill", o)->addComponent<engine::UiImage>();
    SceneObject* handle = scene->createObject("handle", o);
    auto* slider = o->addComponent<engine::UiSlider>();
    slider->setHandle(handle);
    slider->setFill(fill);
    // Lays the slider out by hand, since its value is set before any frame has run and the
    // handle's place is expected in screen pixels at once.
    engine::UiSystem::layout(*scene, {1280, 720});
    slider->setValue(0.25f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
    // A quarter of the 200 wide track from x = 100 gives 150, and 110 is the middle of its height.
    EXPECT_EQ(handle->position().xy(), (Vec2{150, 110}));
    frameWithMouse({300, 110}, 1);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
    EXPECT_EQ(handle->position().xy(), (Vec2{300, 110}));
}

// Four calls produce four events, though not one each: the unmoved frame gives none, and the last
// gives two, a drag to the new place and then the release.
TEST_F(UiWidgetTest, MousePointerEventsCarryPositionsAndDeltas) {
    auto* recorder = addWidgetObject("pad", 0, 0, 400, 400)->addComponent<Recorder>();
    frameWithMouse({100, 100}, 1);
    frameWithMouse({130, 90}, 0);
    frameWithMouse({130, 90}, 0);  // no movement, no drag
    frameWithMouse({700, 500}, -1);
    ASSERT_EQ(recorder->events.size(), 4u);
    EXPECT_EQ(recorder->events[0].kind, 'd');
    // The mouse reports itself as pointer -1, while touches carry the id of their finger.
    EXPECT_EQ(recorder->events[0].event.pointerId, -1);
    EXPECT_EQ(recorder->events[0].event.position, (Vec2{100, 100}));
    EXPECT_EQ(recorder->events[1].kind, 'm');
    EXPECT_EQ(recorder->events[1].event.position, (Vec2{130, 90}));
    EXPECT_EQ(recorder->events[1].event.delta, (Vec2{30, -10}));
    EXPECT_EQ(recorder->events[2].kind, 'm');  // dragged outside: still captured
    EXPECT_EQ(recorder->events[2].event.position, (Vec2{700, 500}));
    EXPECT_EQ(recorder->events[3].kind, 'u');
    EXPECT_EQ(recorder->events[3].event.position, (Vec2{700, 500}));
}

TEST_F(UiWidgetTest, TouchFingersEachHaveTheirOwnWidget) {
    auto* left = addWidgetObject("left", 0, 0, 300, 300)->addComponent<Recorder>();
    auto* right = addWidgetObject("right", 900, 0, 300, 300)->addComponent<Recorder>();
    engine::Input& input = game->input();
    input.touchDown(3, {100, 100});
    input.touchDown(8, {1000, 50});
    game->frame(1.0f / 60.0f);
    input.touchMove(3, {140, 120});
    input.touchMove(8, {1010, 60});
    game->frame(1.0f / 60.0f);
    input.touchUp(3);
    game->frame(1.0f / 60.0f);
    // Each recorder must see its own finger only: the left one a press, a drag and a release, the
    // right one a press and a drag, as finger 8 is still down.
    ASSERT_EQ(left->events.size(), 3u);
    EXPECT_EQ(left->events[0].event.pointerId, 3);
    EXPECT_EQ(left->events[1].kind, 'm');
    EXPECT_EQ(left->events[1].event.position, (Vec2{140, 120}));
    EXPECT_EQ(left->events[1].event.delta, (Vec2{40, 20}));
    EXPECT_EQ(left->events[2].kind, 'u');
    ASSERT_EQ(right->events.size(), 2u);
    EXPECT_EQ(right->events[0].event.pointerId, 8);
    EXPECT_EQ(right->events[0].event.position, (Vec2{1000, 50}));
    EXPECT_TRUE(ui.capturing(8));
    EXPECT_FALSE(ui.capturing(3));
}

TEST_F(UiWidgetTest, TapWithinOneFrameIsPressAndRelease) {
    auto* recorder = addWidgetObject("pad", 0, 0, 300, 300)->addComponent<Recorder>();
    // Both changes are queued before the frame runs. Looking only at which fingers are down during
    // the frame would miss the tap.
    game->input().touchDown(1, {50, 50});
    game->input().touchUp(1);
    game->frame(1.0f / 60.0f);
    ASSERT_EQ(recorder->events.size(), 2u);
    EXPECT_EQ(recorder->events[0].kind, 'd');
    EXPECT_EQ(recorder->events[1].kind, 'u');
}

TEST_F(UiWidgetTest, TopmostWidgetTakesThePointer) {
    auto* below = addWidgetObject("below", 0, 0, 300, 300)->addComponent<Recorder>();
    // Created later and overlapping the first, so it lies on top and takes the pointer alone.
    auto* above = addWidgetObject("above", 100, 100, 100, 100)->addComponent<Recorder>();
    frameWithMouse({150, 150}, 1);
    frameWithMouse({150, 150}, -1);
    EXPECT_TRUE(below->events.empty());
    EXPECT_EQ(above->events.size(), 2u);
    // A disabled widget no longer takes pointers, and the press at the same spot falls through to
    // the one below.
    above->setEnabled(false);
    frameWithMouse({150, 150}, 1);
    EXPECT_EQ(below->events.size(), 1u);
}

/// Reads the mouse and the touches the way the game does, in its frame tick.
class GameReader final : public engine::Component {
    ENGINE_COMPONENT(GameReader)
public:
    template <class V>
    void describe(V&) {}
    // Adds one entry per frame to each list, so the index is the frame number. The touch count
    // starts again each time and describes the last frame only.
    void onFrameTick() override {
        const engine::Input& in = scene().input();
        held.push_back(in.mouseButton(MouseButton::Left));
        pressed.push_back(in.mouseButtonDown(MouseButton::Left));
        released.push_back(in.mouseButtonUp(MouseButton::Left));
        freeTouches = 0;
        for (const engine::Touch& t : in.touches()) freeTouches += t.capturedByUi ? 0 : 1;
    }
    std::vector<bool> held, pressed, released;
    int freeTouches = 0;
};

TEST_F(UiWidgetTest, PointersOnAWidgetDoNotReachTheGame) {
    addWidgetObject("pad", 0, 0, 300, 300)->addComponent<Recorder>();
    auto* reader = scene->createObject("game")->addComponent<GameReader>();
    frameWithMouse({100, 100}, 1);   // on the widget
    frameWithMouse({700, 700}, 0);   // held, dragged away
    frameWithMouse({700, 700}, -1);  // released
    frameWithMouse({700, 700}, 1);   // off any widget: the game's
    // The very first frame already reads false, so the capture has to be in place before the
    // game's tick in that same frame. The release in the third frame is hidden too, though the
    // pointer has long left the widget.
    EXPECT_EQ(reader->held, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(reader->pressed, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(reader->released, (std::vector<bool>{false, false, false, false}));

    game->input().touchDown(1, {50, 50});
    game->input().touchDown(2, {900, 500});
    game->frame(1.0f / 60.0f);
    // Finger 1 is on the pad and captured. Finger 2 at (900, 500) is outside it and remains the
    // game's.
    EXPECT_EQ(reader->freeTouches, 1);
}

TEST_F(UiWidgetTest, RemovedWidgetLetsGoOfItsPointer) {
    SceneObject* o = addWidgetObject("pad", 0, 0, 300, 300);
    o->addComponent<Recorder>();
    frameWithMouse({100, 100}, 1);
    EXPECT_TRUE(ui.pointerOverUi());
    // Destroyed while it holds the pointer: the drag and the release that follow must not reach
    // the removed widget.
    scene->destroy(o);
    frameWithMouse({120, 100}, 0);
    frameWithMouse({120, 100}, -1);
    EXPECT_FALSE(ui.pointerOverUi());
}

}  // namespace
