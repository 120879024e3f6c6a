/*
 * Checks how the soldier walks and turns: how its push strength follows the walking and aiming
 * speeds, how fast it faces the pointer, which walk flags the animator gets, and what death and a
 * pause stop. The tests feed keys and pointer positions to the input, step ticks of 0.02 s and
 * read back the body's velocity, the rotation or the animator's values. Two objects are involved:
 * the outer Player carries the body and moves, while the soldier object inside it turns.
 */
#include <cmath>

#include "SoldierTestKit.h"
#include "engine/physics/Body.h"

using namespace soldier_testing;

namespace {

class SoldierMovementTest : public SoldierArena {
protected:
    engine::Body* body() { return find("Player")->getComponent<engine::Body>(); }
    float pushStrength() { return state()["setMoveSpeed"].get<float>(); }
    // The keys go up after the last frame and no further frame runs, so the caller still sees the
    // state of walking. Two calls in a row with the same keys make one unbroken walk.
    void hold(std::initializer_list<engine::Key> keys, int n) {
        for (engine::Key k : keys) game->input().pressKey(k);
        frames(n);
        for (engine::Key k : keys) game->input().releaseKey(k);
    }
};

TEST_F(SoldierMovementTest, PushStrengthEasesByThreePerTickBetweenWalkingAndAiming) {
    soldier->moveSpeed = 10;
    soldier->aimMoveSpeed = 4;
    frames(10);
    ASSERT_FLOAT_EQ(pushStrength(), 10);  // the template's 120 jumps down to the new goal at once
    soldier->call("AimModON");
    frames();
    EXPECT_FLOAT_EQ(pushStrength(), 7);
    frames();
    EXPECT_FLOAT_EQ(pushStrength(), 4);
    frames();
    EXPECT_FLOAT_EQ(pushStrength(), 4);
    soldier->call("AimModOFF");
    frames();
    EXPECT_FLOAT_EQ(pushStrength(), 7);
    // One more step of 3 reaches 10; the spare frames show that the strength stops there and does
    // not run on.
    frames(5);
    EXPECT_FLOAT_EQ(pushStrength(), 10);
    soldier->aimMoveSpeed = 50;  // above the current strength: taken at once
    soldier->call("AimModON");
    frames();
    EXPECT_FLOAT_EQ(pushStrength(), 50);
}

TEST_F(SoldierMovementTest, TurnsTwentyDegreesPerTickTowardThePointer) {
    pointMouse({0, 200});
    frames(2);
    ASSERT_NEAR(soldierObject->rotation(), 0, 1e-3);
    pointMouse({0, -200});  // straight below
    // Half a turn at 20 degrees a tick takes nine ticks: 20, 40 and so on up to 180.
    for (int tick = 1; tick <= 9; ++tick) {
        frames();
        // The absolute value accepts a turn either way round, since both are equally long to a
        // point straight behind.
        EXPECT_NEAR(std::fabs(engine::deltaAngle(0, soldierObject->rotation())), 20.0f * tick, 1e-3)
            << tick;
    }
    // A tenth tick must not carry the turn past its goal.
    frames();
    EXPECT_NEAR(std::fabs(engine::deltaAngle(0, soldierObject->rotation())), 180, 1e-3);
    EXPECT_NEAR(find("Player")->rotation(), 0, 1e-3) << "the outer object keeps its rotation";
}

TEST_F(SoldierMovementTest, WalkFlagsFollowTheWorldAxesNotTheFacing) {
    struct Case {
        std::initializer_list<engine::Key> keys;
        bool forward, backward;
        float speed;
    };
    const Case cases[] = {{{engine::Key::D}, true, false, 1.0f},
                          {{engine::Key::A}, false, true, -1.0f},
                          {{engine::Key::D, engine::Key::S}, true, false, 1.0f},
                          {{engine::Key::A, engine::Key::S}, false, true, -1.0f},
                          {{engine::Key::W}, true, false, 1.0f}};
    pointMouse({200, 0});  // facing right
    for (const Case& c : cases) {
        frames(3);  // stopped: both flags clear
        EXPECT_FALSE(animator->getBool("Move"));
        EXPECT_FALSE(animator->getBool("MoveBuck"));
        game->input().releaseAll();
        // S does not change the outcome beside D or A, and W alone counts as forward, although the
        // soldier faces right throughout.
        hold(c.keys, 2);
        EXPECT_EQ(animator->getBool("Move"), c.forward);
        EXPECT_EQ(animator->getBool("MoveBuck"), c.backward);
        EXPECT_FLOAT_EQ(animator->getFloat("Speed"), c.speed);
    }
    frames(2);
    EXPECT_FLOAT_EQ(animator->getFloat("Speed"), 1.0f) << "Speed keeps its last value";
}

TEST_F(SoldierMovementTest, RightThenLeftWithoutStoppingKeepsBothWalkFlags) {
    game->input().pressKey(engine::Key::D);
    frames(2);
    // No frame runs between letting go of D and pressing A, so the soldier is not seen standing
    // still, and standing still is what clears the flags.
    game->input().releaseKey(engine::Key::D);
    game->input().pressKey(engine::Key::A);
    frames(2);
    EXPECT_TRUE(animator->getBool("Move"));
    EXPECT_TRUE(animator->getBool("MoveBuck"));
    game->input().releaseKey(engine::Key::A);
    frames();
    EXPECT_FALSE(animator->getBool("Move"));
    EXPECT_FALSE(animator->getBool("MoveBuck"));
}

TEST_F(SoldierMovementTest, AimingPlaysTheSlowWalk) {
    soldier->call("AimModON");
    hold({engine::Key::A}, 2);
    EXPECT_FLOAT_EQ(animator->getFloat("Speed"), -0.6f);
}

TEST_F(SoldierMovementTest, DiagonalPushIsRootTwoTimesAStraightOne) {
    // Lets the push strength settle at the walking speed, so that both pushes are made with the
    // same strength.
    frames(5);
    hold({engine::Key::D}, 1);
    const float straight = body()->velocity().length();
    body()->setVelocity({0, 0});
    frames();
    // Both measurements must start from rest, or speed left from the first would add to the
    // second.
    body()->setVelocity({0, 0});
    hold({engine::Key::D, engine::Key::W}, 1);
    const float diagonal = body()->velocity().length();
    ASSERT_GT(straight, 0.0f);
    // The two axes push at full strength independently, so lengths 1 and 1 combine to the square
    // root of 2.
    EXPECT_NEAR(diagonal / straight, std::sqrt(2.0f), 1e-3);
}

TEST_F(SoldierMovementTest, WalksAtAboutFifteenUnitsASecond) {
    hold({engine::Key::D}, 25);  // up to speed
    const float start = find("Player")->position().x;
    hold({engine::Key::D}, 50);  // 1 s
    const float covered = find("Player")->position().x - start;
    EXPECT_GT(covered, 12.0f);
    EXPECT_LT(covered, 16.0f);
}

TEST_F(SoldierMovementTest, DeadSoldierNeitherTurnsNorWalks) {
    soldier->HP = 0;
    frames();
    ASSERT_TRUE(soldier->DeathTest);
    EXPECT_FLOAT_EQ(soldier->moveSpeed, 0);
    // Read after the death, because dying itself turns the soldier.
    const float facing = soldierObject->rotation();
    pointMouse({-200, 0});
    body()->setVelocity({0, 0});
    hold({engine::Key::D}, 5);
    EXPECT_FLOAT_EQ(soldierObject->rotation(), facing);
    EXPECT_NEAR(body()->velocity().length(), 0, 1e-4);
    EXPECT_FALSE(animator->getBool("Move")) << "no walk-flag update after death";
    EXPECT_FLOAT_EQ(pushStrength(), 0) << "the ramp still runs";
}

TEST_F(SoldierMovementTest, PausedGameNeitherTurnsNorMoves) {
    game->time().timeScale = 0.0f;
    pointMouse({0, -200});
    hold({engine::Key::D}, 10);
    EXPECT_NEAR(soldierObject->rotation(), 0, 1e-3);
    // -10 is where the arena places the player, so ten held frames have moved it nowhere.
    EXPECT_NEAR(find("Player")->position().x, -10, 1e-3);
    game->time().timeScale = 1.0f;
}

}  // namespace
