/*
 * Drives Input by hand as a frame loop would: events go in, state is read, and endFrame closes the
 * frame. Events show at once, while edges, wheel movement and ended touches last only until
 * endFrame. Movement axes come from held keys first and from a registered virtual axis when no key
 * is held.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"

using engine::Input;
using engine::Key;
using engine::MouseButton;

namespace {

// Groups the three readings of a key, so that one comparison catches a wrong edge as well as a
// wrong held state.
struct Edges {
    bool held, down, up;
    bool operator==(const Edges&) const = default;
};

Edges keyEdges(const Input& in, Key k) {
    return {in.key(k), in.keyDown(k), in.keyUp(k)};
}

TEST(InputTest, KeyEdgesLastOneFrame) {
    Input in;
    in.pressKey(Key::R);
    // The parentheses around Edges are needed: the preprocessor would otherwise split the braces
    // at their commas into extra macro arguments.
    EXPECT_EQ(keyEdges(in, Key::R), (Edges{true, true, false}));
    in.endFrame();
    EXPECT_EQ(keyEdges(in, Key::R), (Edges{true, false, false}));
    in.pressKey(Key::R);  // a repeat while held is not a new press
    EXPECT_EQ(keyEdges(in, Key::R), (Edges{true, false, false}));
    in.releaseKey(Key::R);
    EXPECT_EQ(keyEdges(in, Key::R), (Edges{false, false, true}));
    in.endFrame();
    EXPECT_EQ(keyEdges(in, Key::R), (Edges{false, false, false}));
}

// A click shorter than a frame must not get lost. The button is no longer held when read, yet both
// edges are reported until endFrame.
TEST(InputTest, PressAndReleaseWithinOneFrameShowBothEdges) {
    Input in;
    in.pressMouse(MouseButton::Left);
    in.releaseMouse(MouseButton::Left);
    EXPECT_TRUE(in.mouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(in.mouseButtonUp(MouseButton::Left));
    EXPECT_FALSE(in.mouseButton(MouseButton::Left));
    in.endFrame();
    EXPECT_FALSE(in.mouseButtonDown(MouseButton::Left));
    EXPECT_FALSE(in.mouseButtonUp(MouseButton::Left));
}

TEST(InputTest, MouseCapturedByTheInterfaceReadsAsUp) {
    Input in;
    in.pressMouse(MouseButton::Left);
    in.setMouseCapturedByUi(true);
    EXPECT_FALSE(in.mouseButton(MouseButton::Left));
    EXPECT_FALSE(in.mouseButtonDown(MouseButton::Left));
    in.setMouseCapturedByUi(false);
    // The press was hidden, not forgotten, so the button reads as held again without a new event.
    EXPECT_TRUE(in.mouseButton(MouseButton::Left));
}

struct AxisCase {
    std::vector<Key> held;
    float horizontal, vertical;
};

class KeyAxisTest : public ::testing::TestWithParam<AxisCase> {};

// Right and up are positive. Keys for the same direction do not add up, so S with Down gives -1
// and not -2, while opposite keys such as A and D cancel to 0.
TEST_P(KeyAxisTest, MovementAxesFollowTheKeys) {
    const AxisCase c = GetParam();
    Input in;
    for (const Key k : c.held) in.pressKey(k);
    EXPECT_EQ(in.axis("Horizontal"), c.horizontal);
    EXPECT_EQ(in.axis("Vertical"), c.vertical);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyAxisTest,
                         ::testing::Values(AxisCase{{}, 0, 0}, AxisCase{{Key::D}, 1, 0},
                                           AxisCase{{Key::Left}, -1, 0},
                                           AxisCase{{Key::W, Key::A}, -1, 1},
                                           AxisCase{{Key::S, Key::Down}, 0, -1},
                                           AxisCase{{Key::A, Key::D}, 0, 0}));

TEST(InputTest, VirtualAxesAreRegisteredSetReadAndRemoved) {
    Input in;
    EXPECT_FALSE(in.hasVirtualAxis("RotHorizontal"));
    in.setVirtualAxis("RotHorizontal", 0.5f);  // not registered: ignored
    // Reading an unknown axis gives 0 and is not an error.
    EXPECT_EQ(in.axis("RotHorizontal"), 0.0f);
    in.registerVirtualAxis("RotHorizontal");
    EXPECT_TRUE(in.hasVirtualAxis("RotHorizontal"));
    in.setVirtualAxis("RotHorizontal", 0.5f);
    EXPECT_EQ(in.axis("RotHorizontal"), 0.5f);
    EXPECT_EQ(in.virtualAxis("RotHorizontal"), 0.5f);
    in.registerVirtualAxis("RotHorizontal");  // again: keeps the value
    EXPECT_EQ(in.axis("RotHorizontal"), 0.5f);
    in.removeVirtualAxis("RotHorizontal");
    EXPECT_FALSE(in.hasVirtualAxis("RotHorizontal"));
    EXPECT_EQ(in.axis("RotHorizontal"), 0.0f);
}

TEST(InputTest, StickFeedsTheMovementAxesWhenNoKeyIsHeld) {
    Input in;
    in.registerVirtualAxis("Horizontal");
    in.setVirtualAxis("Horizontal", -0.4f);
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), -0.4f);
    in.pressKey(Key::D);
    // The key replaces the stick value. Adding them would give 0.6.
    EXPECT_EQ(in.axis("Horizontal"), 1.0f);
    // A value set while a key is held is still stored. It shows once D is released, cut from 3 to
    // 1.
    in.setVirtualAxis("Horizontal", 3.0f);
    in.releaseKey(Key::D);
    EXPECT_EQ(in.axis("Horizontal"), 1.0f);  // clamped
}

TEST(InputTest, ScrollWheelCountsTenthsPerNotchForOneFrame) {
    Input in;
    in.scroll(1.0f);
    in.scroll(2.0f);
    // One notch and two more make three, at 0.1 each. The tolerance is there because 0.1 has no
    // exact float form.
    EXPECT_NEAR(in.axis("Mouse ScrollWheel"), 0.3f, 1e-6f);
    in.endFrame();
    EXPECT_EQ(in.axis("Mouse ScrollWheel"), 0.0f);
}

TEST(InputTest, TouchesBeginMoveEndAndAreDroppedAfterTheirLastFrame) {
    Input in;
    // 4 is the finger's id, by which later events find it. Index 0 below is merely its place in
    // the list.
    in.touchDown(4, {10, 20});
    ASSERT_EQ(in.touches().size(), 1u);
    EXPECT_EQ(in.touches()[0].phase, engine::Touch::Phase::Began);
    in.endFrame();
    // No event caused this: endFrame itself turns a begun touch into a resting one.
    EXPECT_EQ(in.touches()[0].phase, engine::Touch::Phase::Stationary);
    in.touchMove(4, {15, 25});
    EXPECT_EQ(in.touches()[0].phase, engine::Touch::Phase::Moved);
    EXPECT_EQ(in.touches()[0].position, (engine::Vec2{15, 25}));
    in.touchUp(4);
    // The lifted finger stays listed until endFrame, so a reader in this frame can still see that
    // it ended.
    EXPECT_EQ(in.touches()[0].phase, engine::Touch::Phase::Ended);
    in.endFrame();
    EXPECT_TRUE(in.touches().empty());
}

}  // namespace

namespace {

// Once the list is full, new fingers are ignored and no older one is pushed out. Ids count up from
// 0, so the last one kept is kMostTouches - 1.
TEST(InputTest, AFloodOfTouchesFollowsTheFirstFingersOnly) {
    engine::Input input;
    for (int id = 0; id < 100000; ++id) input.touchDown(id, {1.0f, 2.0f});
    ASSERT_EQ(input.touches().size(), engine::Input::kMostTouches);
    EXPECT_EQ(input.touches().back().id, static_cast<int>(engine::Input::kMostTouches) - 1);
    // Fingers already followed keep working after the flood. Id 3 sits at index 3 because the ids
    // arrived in order.
    input.touchMove(3, {5.0f, 5.0f});
    EXPECT_EQ(input.touches()[3].position.x, 5.0f);
}

}  // namespace
