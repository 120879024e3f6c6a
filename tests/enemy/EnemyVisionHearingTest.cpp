/*
 * Puts soldiers, player, corpses and noises at chosen spots, runs a fixed number of frames and
 * checks what sight and hearing make the soldiers do. Results are read from the route follower,
 * the fighter, the vision and the shared level alarm. A frame lasts 0.02 s, so delays are tested
 * by counting frames: 200 are 4 s. A body moved by a test arrives in the first step and is seen in
 * the next, so a check right after a placement needs at least two frames. Tests with several cases
 * call SetUp again and look their objects up anew.
 */
#include <cmath>

#include "EnemyArena.h"
#include "engine/core/Scene.h"
#include "engine/draw/FilledImage.h"

using namespace enemy_testing;

namespace {

class EnemyVisionTest : public EnemyArena {};

// Both values are set too small on purpose: with a range of 20 the player at 40 would be out of
// reach. It is seen because the vision puts back 42 and 180 by itself.
TEST_F(EnemyVisionTest, RangeAndAngleAreForcedSoTheSoldierSeesBehindItsBack) {
    vision("Patrol").viewRange = 20.0f;
    vision("Patrol").viewAngel = 45.0f;
    placeEnemy("Patrol", {0, 0}, 0.0f);
    placePlayer({0, -40});  // behind its back, 40 away
    frames(2);
    EXPECT_FLOAT_EQ(vision("Patrol").viewRange, 42.0f);
    EXPECT_FLOAT_EQ(vision("Patrol").viewAngel, 180.0f);
    EXPECT_TRUE(route("Patrol").targetInSight);
    EXPECT_EQ(route("Patrol").AimTarget.get(), find("Player"));
    EXPECT_TRUE(combat("Patrol").TargetIn);
}

TEST_F(EnemyVisionTest, TargetBehindAWallIsGivenUpAfterFiveSecondsUnlessSeenAgain) {
    // The wall runs along y = -200; the soldier stands north of it.
    for (const bool reappears : {false, true}) {
        SetUp();
        placeEnemy("Patrol", {0, -180});
        placePlayer({20, -170});
        frames(2);
        ASSERT_TRUE(combat("Patrol").TargetIn);
        // 35 is inside the view range of 42, so the wall alone hides the target.
        placePlayer({0, -215});  // 35 away, behind the wall
        frames(2);
        EXPECT_TRUE(route("Patrol").targetHide);
        EXPECT_FALSE(combat("Patrol").TargetIn);
        // 202 frames after the move, 4.04 s, the target is hidden but not yet given up.
        frames(200);  // 4 s
        EXPECT_TRUE(route("Patrol").targetInSight);
        if (reappears) {
            placePlayer({20, -175});
            frames(2);  // the body moves in the first step, the look sees it in the next
            EXPECT_FALSE(route("Patrol").targetHide);
            EXPECT_TRUE(combat("Patrol").TargetIn) << "resumed at once";
            // By now 304 frames, about 6 s, have passed since the target first hid. A countdown
            // that went on after the target reappeared would have run out and cleared
            // targetInSight.
            frames(100);
            EXPECT_TRUE(route("Patrol").targetInSight);
        } else {
            // 202 + 55 = 257 frames, 5.14 s, just past the five seconds.
            frames(55);
            EXPECT_FALSE(route("Patrol").targetInSight);
            EXPECT_FALSE(route("Patrol").targetHide);
            EXPECT_FALSE(state(vision("Patrol"), "Aim"));
        }
    }
}

TEST_F(EnemyVisionTest, TargetLeavingTheViewCircleIsNotGivenUp) {
    placeEnemy("Patrol", {0, 0});
    placePlayer({0, 30});
    frames(2);
    ASSERT_TRUE(combat("Patrol").TargetIn);
    for (float y = 31.0f; y < 160.0f; y += 1.0f) {  // runs out at 50 units a second
        placePlayer({0, y});
        frames(1);
    }
    // Six seconds is longer than the five a target behind a wall is granted, so leaving the circle
    // in the open must not start that countdown.
    frames(300);
    EXPECT_TRUE(route("Patrol").targetInSight);
    EXPECT_TRUE(combat("Patrol").TargetIn);
    EXPECT_GT(find("Patrol")->position().y, 30.0f) << "it follows the target";
}

TEST_F(EnemyVisionTest, DeadAllyInSightRaisesTheLevelAlarmTwoSecondsLater) {
    struct Case {
        const char* name;
        engine::Vec2 soldier, corpse;
        bool alarm;
    };
    // The second corpse lies 40 away, still within the view range of 42, so only the wall
    // separates the two outcomes.
    const Case cases[] = {{"in the open", {0, 0}, {10, 0}, true},
                          {"behind a wall", {0, -180}, {0, -220}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        placeEnemy("Post", c.corpse);
        placeEnemy("Patrol", c.soldier);
        frames(2);
        combat("Post").HP = 0;
        frames(2);
        ASSERT_TRUE(combat("Post").DeathTest);
        const float died = now();
        // The soldier is put back every frame because it would otherwise walk its route and change
        // what it can see. The loop ends at the alarm or after 5 s, so the case behind the wall
        // waits well beyond the two-second delay.
        while (!hub->Alarm && now() < died + 5.0f) {
            placeEnemy("Patrol", c.soldier);
            frames(1);
        }
        EXPECT_EQ(hub->Alarm, c.alarm);
        if (c.alarm) {
            EXPECT_NEAR(now() - died, 2.0f, 0.1f);
        }
    }
}

// The corpse at x = 10 lies on the straight line from the soldier at 0 to the player's second
// place at 25. The soldier is put back every frame to keep the three in line.
TEST_F(EnemyVisionTest, CorpseDoesNotHideThePlayerBehindIt) {
    placeEnemy("Post", {10, 0});
    placeEnemy("Patrol", {0, 0});
    frames(2);
    combat("Post").HP = 0;
    frames(3);
    ASSERT_EQ(find("Post")->tag(), "Death");
    placePlayer({0, 30});
    frames(3);
    ASSERT_TRUE(combat("Patrol").TargetIn);
    // Moved behind the corpse, on its line of sight: the body moves in the first step, the look
    // sees it there from the next.
    placePlayer({25, 0});
    frames(1);
    for (int f = 0; f < 20; ++f) {
        placeEnemy("Patrol", {0, 0});
        frames(1);
        EXPECT_FALSE(route("Patrol").targetHide) << "frame " << f;
        EXPECT_TRUE(combat("Patrol").TargetIn) << "frame " << f;
    }
}

TEST_F(EnemyVisionTest, DeadAllyBehindThePlayerIsNeverTheTarget) {
    placeEnemy("Post", {30, 0});
    placeEnemy("Patrol", {0, 0});
    frames(2);
    combat("Post").HP = 0;
    frames(3);
    placePlayer({15, 0});  // between the soldier and the corpse
    // The target is checked in every frame, since a brief switch to the corpse would not show at
    // the end. The 103 frames since the kill make 2.06 s, enough for the two-second alarm delay.
    for (int f = 0; f < 100; ++f) {
        frames(1);
        ASSERT_NE(route("Patrol").AimTarget.get(), find("Post/Soldier")) << "frame " << f;
        ASSERT_NE(state(route("Patrol"), "curentTarget"), "Post/Soldier") << "frame " << f;
    }
    EXPECT_EQ(route("Patrol").AimTarget.get(), find("Player"));
    EXPECT_TRUE(combat("Patrol").TargetIn);
    EXPECT_TRUE(hub->Alarm);
}

TEST_F(EnemyVisionTest, ConeImageFollowsTheForcedViewAndHidesAtDeath) {
    frames(1);
    engine::SceneObject* cone = find("Patrol/View_Cone");
    ASSERT_TRUE(cone->activeSelf());
    EXPECT_NEAR(cone->localScale().x, 1.68f, 1e-4f);
    EXPECT_NEAR(cone->localRotation(), 270.0f, 1e-3f);
    EXPECT_FLOAT_EQ(vision("Patrol").fieldImage->fillAmount(), 1.0f);
    combat("Patrol").HP = 0;
    frames(3);
    EXPECT_FALSE(cone->activeSelf());
    EXPECT_FALSE(vision("Patrol").enabled());
}

class EnemyHearingTest : public EnemyArena {
protected:
    // The two frames let the components start before a test makes its first noise. Tests that call
    // SetUp again get them as well.
    void SetUp() override {
        EnemyArena::SetUp();
        frames(2);
    }
};

TEST_F(EnemyHearingTest, ShotHeardOutOfSightStartsAnInvestigationAndThenTheLevelAlarm) {
    placeEnemy("Patrol", {0, -180});
    playerNoise({0, -230});  // behind the wall, 50 away
    auto& patrol = route("Patrol");
    EXPECT_TRUE(patrol.SoundAlarm);
    EXPECT_FALSE(patrol.targetInSight);
    EXPECT_EQ(state(patrol, "curentTarget"), "Player/Gun/Sound_wave");
    EXPECT_EQ(game->scene()->runningRoutineCount(patrol, "Alert"), 1u);
    // 140 frames are 2.8 s and the next 20 make 3.2 s, so the two checks enclose the alarm at 3 s.
    frames(140);
    EXPECT_FALSE(hub->Alarm);
    frames(20);
    EXPECT_TRUE(hub->Alarm) << "3 s after the investigation began";
    EXPECT_FALSE(patrol.SoundAlarm);
}

TEST_F(EnemyHearingTest, TargetSeenDuringAnInvestigationEndsItAndEveryEngagedFrameAfter) {
    placeEnemy("Patrol", {0, -180});
    playerNoise({0, -230});
    auto& patrol = route("Patrol");
    ASSERT_EQ(game->scene()->runningRoutineCount(patrol, "Alert"), 1u);
    // Seen: a soldier of the player's side stands before it (the vision would say so).
    for (int round = 0; round < 2; ++round) {
        patrol.targetInSight = true;
        patrol.AimTarget = find("Player");
        frames(2);
        EXPECT_EQ(game->scene()->runningRoutineCount(patrol, "Alert"), 0u) << round;
        EXPECT_FALSE(patrol.SoundAlarm) << round;
        patrol.targetInSight = false;
        if (round == 0) playerNoise({0, -230});  // heard again, and seen again
        ASSERT_EQ(game->scene()->runningRoutineCount(patrol, "Alert"), round == 0 ? 1u : 0u);
    }
}

TEST_F(EnemyHearingTest, ShotHeardInLineOfSightIsEngagedAtOnce) {
    auto& patrol = route("Patrol");
    patrol.TargetCheckLayer = engine::LayerMask::of(*game->project().layerByName("Player"));
    placeEnemy("Patrol", {0, 0});
    // 55 is beyond the view range of 42, so the engagement comes from the sound and not from the
    // soldier's own look.
    playerNoise({0, 55});  // beyond sight, in the open
    EXPECT_TRUE(patrol.targetInSight);
    EXPECT_TRUE(patrol.Alarm);
    EXPECT_FALSE(patrol.SoundAlarm);
    EXPECT_EQ(patrol.AimTarget.get(), find("Player"));
    frames(110);
    EXPECT_TRUE(hub->Alarm) << "EnemyAlert, 2 s after the engagement";
}

// Soldier and shot are placed as in the first hearing test, where the noise started an
// investigation. The one difference is the check layer, here set to the player's. The 300 frames
// are 6 s, twice what an investigation takes to raise the alarm.
TEST_F(EnemyHearingTest, ShotOfAHiddenTargetFoundOnTheCheckLayerIsIgnored) {
    auto& patrol = route("Patrol");
    patrol.TargetCheckLayer = engine::LayerMask::of(*game->project().layerByName("Player"));
    placeEnemy("Patrol", {0, -180});
    playerNoise({0, -230});
    EXPECT_FALSE(patrol.targetInSight);
    EXPECT_FALSE(patrol.SoundAlarm);
    frames(300);
    EXPECT_FALSE(hub->Alarm);
}

TEST_F(EnemyHearingTest, GrenadeIsInvestigatedByAPatrolButIgnoredWhileEngaging) {
    auto& patrol = route("Patrol");
    auto& grenade = soundCircle("Grenade");
    placeEnemy("Patrol", {0, 0});
    find("Grenade")->setPosition(engine::Vec2{10, 10});
    grenade.setEnabled(true);
    frames(2);
    EXPECT_TRUE(patrol.SoundAlarm);
    EXPECT_EQ(state(patrol, "curentTarget"), "Grenade");
    grenade.setEnabled(false);

    // The second half starts over with an engaged soldier. patrol and grenade were bound before
    // this call, so everything below is looked up again.
    SetUp();
    auto& engaged = route("Patrol");
    placeEnemy("Patrol", {0, 0});
    placePlayer({0, 20});
    frames(2);
    ASSERT_TRUE(engaged.targetInSight);
    find("Grenade")->setPosition(engine::Vec2{10, 10});
    soundCircle("Grenade").setEnabled(true);
    frames(3);
    EXPECT_FALSE(engaged.SoundAlarm);
}

TEST_F(EnemyHearingTest, SoldierTurningTowardARemovedGrenadeTurnsTowardItsRoutePointInstead) {
    auto& patrol = route("Patrol");
    placeEnemy("Patrol", {0, 0}, 0.0f);
    find("Grenade")->setPosition(engine::Vec2{-20, 0});
    soundCircle("Grenade").setEnabled(true);
    frames(2);
    ASSERT_TRUE(patrol.SoundAlarm);
    game->scene()->destroy(find("Grenade"));
    // 62 frames since the grenade was switched on are 1.24 s, less than the 3 s of an
    // investigation, so SoundAlarm must still be set at the end.
    frames(60);
    const engine::Vec2 here = find("Patrol")->position().xy();
    const engine::Vec2 point =
        find(state(patrol, "lastTarget").get<std::string>())->position().xy();
    const float wanted = engine::bearing(here, point);
    // Angles wrap at 360, so the difference is folded to the shorter way round: rotation 359
    // against a wanted 1 gives 358, and min(358, 2) leaves 2.
    float off = std::fmod(std::fabs(find("Patrol")->rotation() - wanted), 360.0f);
    off = std::min(off, 360.0f - off);
    EXPECT_LT(off, 2.0f) << "faces its route point while the investigation lasts";
    EXPECT_TRUE(patrol.SoundAlarm);
}

TEST_F(EnemyHearingTest, SoldierKilledDuringItsAlertsLeavesTheLevelAlarmAlone) {
    // Killed while investigating.
    placeEnemy("Patrol", {0, -180});
    playerNoise({0, -230});
    ASSERT_TRUE(route("Patrol").SoundAlarm);
    combat("Patrol").HP = 0;
    // 5 s, longer than the 3 s after which a living investigator raises the alarm.
    frames(250);
    EXPECT_FALSE(hub->Alarm);

    // Killed in the 2 s after its first engagement.
    SetUp();
    placeEnemy("Patrol", {0, 0});
    placePlayer({0, 20});
    frames(2);
    ASSERT_EQ(game->scene()->runningRoutineCount(route("Patrol"), "EnemyAlert"), 1u);
    placePlayer({0, -400});
    combat("Patrol").HP = 0;
    // 4 s, twice the delay of the EnemyAlert that was running when the soldier died.
    frames(200);
    EXPECT_FALSE(hub->Alarm);
}

TEST_F(EnemyHearingTest, OtherEnemiesShotsAndDeathsAreNotHeard) {
    placeEnemy("Post", {20, 0});
    placeEnemy("Patrol", {0, 0});
    combat("Post").call("ShootON");
    combat("Post").TargetIn = true;
    frames(3);
    combat("Post").TargetIn = false;
    EXPECT_FALSE(route("Patrol").SoundAlarm);
    combat("Post").HP = 0;
    // Three frames are far less than the two seconds a corpse in sight takes to raise the alarm,
    // so this looks at the moment of death alone.
    frames(3);
    EXPECT_FALSE(route("Patrol").SoundAlarm);
}

}  // namespace
