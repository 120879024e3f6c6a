/*
 * Pushes the on-screen sticks with simulated fingers and checks what comes out: the handle's
 * place, the virtual axes, the shoot flag and, further on, the soldier that reads them. A drag is
 * measured from the stick's rest position, cut to whole units and clamped to a circle for the
 * handle, while the shoot test uses the finger itself. Later tests cover firing, facing and the
 * alternative scheme's timed lowering of the weapon.
 */
#include <cmath>

#include "SoldierTestKit.h"
#include "engine/core/Scene.h"

using namespace soldier_testing;

namespace {

/// The arena's touch controls, pushed with a finger through the interface's pointer dispatch.
class JoystickTest : public SoldierArena {
protected:
    void SetUp() override {
        SoldierArena::SetUp();
        frames();  // the sticks take their rest positions at their first frame
        aimStick = find("Mobile_Controls/Aim_Stick_Base/Aim_Stick")->getComponent<Joystick>();
        moveStick = find("Mobile_Controls/Move_Stick_Base/Move_Stick")->getComponent<Joystick>();
    }
    /// Where the handle rests: the base's centre, since the handle is laid out there.
    engine::Vec2 rest(const Joystick& stick) const {
        return stick.object().parent()->position().xy();
    }
    engine::Vec2 handle(const Joystick& stick) const { return stick.object().position().xy(); }
    // Press and move get a frame each, so the stick receives the press before the drag. The finger
    // stays down afterwards; `lift` with the same finger number ends the push.
    void touch(const Joystick& stick, engine::Vec2 offset, int finger = 1) {
        const engine::Vec2 at = rest(stick);
        game->input().touchDown(finger, at);
        frames();
        game->input().touchMove(finger, at + offset);
        frames();
    }
    void lift(int finger = 1) {
        game->input().touchUp(finger);
        frames();
    }
    float axis(const char* name) { return game->input().virtualAxis(name); }

    Joystick* aimStick = nullptr;
    Joystick* moveStick = nullptr;
};

struct DragCase {
    engine::Vec2 finger;
    int margin;
    bool shoot;
    engine::Vec2 handle;
};

TEST_F(JoystickTest, DragTruncatesClampsAndTestsTheShootMargin) {
    // Firing needs one coordinate of the finger beyond 100 minus the margin. {80, 80} is 113 long,
    // yet neither part passes 99, so it does not fire, while its handle is clamped to 100 times
    // 0.7071 each way. With margin 90 the threshold is 10: 11 fires and 10 does not.
    const DragCase cases[] = {
        {{99.9f, 0}, 1, false, {99, 0}},  // truncated to 99: not beyond 100 - 1
        {{100, 0}, 1, true, {100, 0}},
        {{0, -100}, 1, true, {0, -100}},
        {{80, 80}, 1, false, {70.71f, 70.71f}},
        {{150, 0}, 1, true, {100, 0}},
        {{120, 120}, 1, true, {70.71f, 70.71f}},  // the finger, not the handle, is beyond 99
        {{11, 0}, 90, true, {11, 0}},  // the alternative scheme's margin: beyond 10 fires
        {{10, -10}, 90, false, {10, -10}},
    };
    const engine::Vec2 start = handle(*aimStick);
    ASSERT_EQ(start, rest(*aimStick));
    for (const DragCase& c : cases) {
        aimStick->ShootRangeValue = c.margin;
        touch(*aimStick, c.finger);
        EXPECT_TRUE(aimStick->moveStick);
        EXPECT_EQ(aimStick->shoot, c.shoot) << c.finger.x << "," << c.finger.y;
        const engine::Vec2 moved = handle(*aimStick) - start;
        EXPECT_NEAR(moved.x, c.handle.x, 0.01f);
        EXPECT_NEAR(moved.y, c.handle.y, 0.01f);
        // The axes carry the clamped handle as a fraction of the range of 100, so they stay within
        // -1 and 1.
        EXPECT_NEAR(axis("RotHorizontal"), c.handle.x / 100, 1e-3);
        EXPECT_NEAR(axis("RotVertical"), c.handle.y / 100, 1e-3);
        lift();
        EXPECT_FALSE(aimStick->moveStick);
        EXPECT_FALSE(aimStick->shoot);
        // An exact return matters here: `start` was read once before the loop and serves all
        // cases.
        EXPECT_EQ(handle(*aimStick), start);
        EXPECT_EQ(axis("RotHorizontal"), 0);
    }
}

TEST_F(JoystickTest, OnlyHorizontalStickFeedsOneAxisAndCannotShootUpward) {
    // The stick is switched off and on around the change because its axes are registered when it
    // is enabled; that is how the vertical one disappears.
    aimStick->setEnabled(false);
    aimStick->axesToUse = Joystick::AxisOption::OnlyHorizontal;
    aimStick->setEnabled(true);
    EXPECT_TRUE(game->input().hasVirtualAxis("RotHorizontal"));
    EXPECT_FALSE(game->input().hasVirtualAxis("RotVertical"));
    // On a stick with both axes, 150 units up would be well past the shoot threshold.
    touch(*aimStick, {0, 150});
    EXPECT_FALSE(aimStick->shoot);
    lift();
}

TEST_F(JoystickTest, MoveStickWalksTheMobileSoldier) {
    soldier->MobileControl = true;
    const float x = find("Player")->position().x;
    touch(*moveStick, {100, 0}, 2);
    frames(20);
    EXPECT_GT(find("Player")->position().x, x + 3);
    EXPECT_TRUE(animator->getBool("Move"));
    lift(2);
    frames();
    EXPECT_FALSE(animator->getBool("Move"));
}

TEST_F(JoystickTest, MobileSingleShotFiresOncePerPushIntoTheShootRange) {
    soldier->MobileControl = true;
    // A rate of 0 makes the weapon fire single shots, so 20 frames of holding the push still give
    // one.
    soldier->mainWepFireRate = 0;
    soldier->AimWeapon();  // the on-screen aim button
    ASSERT_TRUE(framesUntil([&] { return fireWindowOpen(); }));
    touch(*aimStick, {0, 120});
    frames(20);
    EXPECT_EQ(playsOf("sounds/rifle_shot.wav"), 1);
    // The finger never leaves the screen: going back inside the threshold is enough to end the
    // push and allow the next shot.
    game->input().touchMove(1, rest(*aimStick) + engine::Vec2(0, 20));  // back inside the margin
    frames();
    game->input().touchMove(1, rest(*aimStick) + engine::Vec2(0, 130));
    frames(3);
    EXPECT_EQ(playsOf("sounds/rifle_shot.wav"), 2);
    lift();
}

TEST_F(JoystickTest, AimStickFacesTheSoldierAndAStraightUpPushKeepsTheFacing) {
    soldier->MobileControl = true;
    // Facing is counted counter-clockwise from straight up, so left is 90 and up is 0.
    touch(*aimStick, {-100, 0});  // left: 90 degrees
    frames(10);
    EXPECT_NEAR(soldierObject->rotation(), 90, 1e-3);
    game->input().touchMove(1, rest(*aimStick) + engine::Vec2(0, 100));
    frames(10);
    EXPECT_NEAR(soldierObject->rotation(), 90, 1e-3) << "angle 0 counts as released";
    lift();
}

TEST_F(JoystickTest, RestPositionFollowsTheLayoutWhenTheWindowChangesSize) {
    // The second size returns to the one the arena starts with, so the layout is tried both
    // growing and shrinking.
    for (const engine::Vec2 size : {engine::Vec2{1920, 1080}, engine::Vec2{1280, 720}}) {
        SCOPED_TRACE(size.x);
        game->setScreenSize(size);
        frames();
        ASSERT_EQ(handle(*aimStick), rest(*aimStick)) << "the layout moved the drawn knob";
        touch(*aimStick, {1, 0});  // a one-pixel drag on the drawn knob
        // One pixel over a range of 100 is 0.01. A rest position kept from the old layout would
        // add the knob's whole shift to the drag.
        EXPECT_NEAR(axis("RotHorizontal"), 0.01f, 1e-4);
        EXPECT_NEAR(axis("RotVertical"), 0.0f, 1e-4);
        EXPECT_FALSE(aimStick->shoot);
        lift();
        EXPECT_EQ(handle(*aimStick), rest(*aimStick)) << "released to where it is drawn";
    }
}

TEST_F(JoystickTest, MobileAutomaticFireShootsAtOnceOnEveryNewPush) {
    soldier->MobileControl = true;
    soldier->AimWeapon();
    ASSERT_TRUE(framesUntil([&] { return fireWindowOpen(); }));
    const float rate = soldier->mainWepFireRate;
    ASSERT_GT(rate, 0.0f);
    touch(*aimStick, {0, 120});
    EXPECT_EQ(playsOf("sounds/rifle_shot.wav"), 1);
    lift();
    // One frame for the lift and two for the new touch make 0.06 s. Checking that this is shorter
    // than the firing interval makes sure the second shot comes from the new push and not from the
    // rate.
    ASSERT_LT(3 * kTick, 1.0f / rate);
    touch(*aimStick, {0, 120});  // 0.06 s after the first shot: sooner than 1 / rate
    EXPECT_EQ(playsOf("sounds/rifle_shot.wav"), 2) << "a new push fires at once";
    frames(9);  // held: the rate holds again
    EXPECT_EQ(playsOf("sounds/rifle_shot.wav"), 3);
    lift();
}

TEST_F(JoystickTest, AlternativeSchemeSetsTheStickMarginAndFacesTheWayItWalks) {
    loadWith({{"MobileControl", true}, {"alternativeMobileControl", true}});
    frames();
    // Loading again replaces the scene, so the sticks found in SetUp no longer apply and are
    // looked up anew.
    aimStick = find("Mobile_Controls/Aim_Stick_Base/Aim_Stick")->getComponent<Joystick>();
    moveStick = find("Mobile_Controls/Move_Stick_Base/Move_Stick")->getComponent<Joystick>();
    // The threshold is the range minus this margin, which leaves 10 units, and a drag of 11 passes
    // it.
    EXPECT_EQ(aimStick->ShootRangeValue, aimStick->MovementRange - 10);
    touch(*aimStick, {11, 0});
    EXPECT_TRUE(aimStick->shoot) << "more than 10 units fires";
    ASSERT_TRUE(framesUntil([&] { return aiming(); }));
    lift();
    frames(60);  // the weapon goes down 1 s after the release
    ASSERT_FALSE(aiming());

    touch(*moveStick, {100, 0}, 2);  // walking right, weapon down
    frames(15);
    // `up()` is the way the soldier faces; a dot product above 0.999 allows less than 3 degrees of
    // error.
    EXPECT_GT(engine::dot(soldierObject->up(), engine::Vec2{1, 0}), 0.999f);
    game->input().touchMove(2, rest(*moveStick) + engine::Vec2(-100, 0));
    frames(15);
    EXPECT_GT(engine::dot(soldierObject->up(), engine::Vec2{-1, 0}), 0.999f) << "turned left";
    lift(2);
}

TEST_F(JoystickTest, AlternativeSchemeRaisesOnTouchAndLowersOneSecondAfterRelease) {
    load();
    soldier->MobileControl = true;
    soldier->alternativeMobileControl = true;
    frames();
    aimStick = find("Mobile_Controls/Aim_Stick_Base/Aim_Stick")->getComponent<Joystick>();
    // Five units are below the threshold of 10, so this touch raises the weapon without firing.
    touch(*aimStick, {0, 5});
    ASSERT_TRUE(framesUntil([&] { return aiming(); }));
    lift();
    frames(25);  // 0.5 s
    // The lowering waits in a named routine, so counting it shows whether it is pending before
    // anything visible happens.
    EXPECT_EQ(game->scene()->runningRoutineCount(*soldier, "AimDelayOff"), 1u);
    touch(*aimStick, {0, 5});  // touched again: the delayed lowering is cancelled
    EXPECT_EQ(game->scene()->runningRoutineCount(*soldier, "AimDelayOff"), 0u);
    // At 1.2 s this outlasts the delay, so a lowering that had not been cancelled would have
    // happened by now.
    frames(60);
    EXPECT_TRUE(aiming());
    lift();
    // With the frame inside `lift` this makes 0.92 s, just short of the delay; the ten frames
    // below carry it to 1.12 s.
    frames(45);
    EXPECT_TRUE(aiming());
    frames(10);  // 1 s after the release
    EXPECT_FALSE(aiming());
}

TEST_F(JoystickTest, AimWeaponStopsAWaitingDelayedLowering) {
    // Both are started by name, without a stick, so `AimWeapon` alone must account for the stopped
    // routine.
    soldier->call("AimModON");
    soldier->start("AimDelayOff");
    soldier->AimWeapon();
    EXPECT_EQ(game->scene()->runningRoutineCount(*soldier, "AimDelayOff"), 0u);
}

TEST_F(JoystickTest, ZeroMovementRangeIsRejectedByTheLevelCheck) {
    // The axes are fractions of this range, so 0 would leave nothing to measure them against.
    aimStick->MovementRange = 0;
    std::vector<engine::FieldProblem> problems;
    aimStick->checkFields(problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].field, "MovementRange");
}

}  // namespace
