/*
 * Runs soldiers along their routes tick by tick and checks where they walk, wait, hold, hurry or
 * stop for a target. The follower's inner values are read by name through state(), and its
 * NextTarget routine is looked up by name in the scene, so a renamed field or routine shows up
 * only when the tests run. One frame is one physics tick of 0.02 s. Patrol loops over several
 * points, Post has a single one, and Runner holds its first point until the level alarm. The last
 * two tests deal with enemies that have no route.
 */
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "EnemyArena.h"
#include "engine/content/ContentLoader.h"
#include "engine/physics/Body.h"

using namespace enemy_testing;

namespace {

class FolowPointControlTest : public EnemyArena {
protected:
    struct Step {
        int pointInt;
        std::string lastTarget;
        float at;
    };
    /// The route points the patrol takes, in order, sampled every physics tick for `seconds`.
    std::vector<Step> routeSteps(const std::string& enemy, float seconds) {
        std::vector<Step> steps;
        const auto& follower = route(enemy);
        for (int f = 0; f < static_cast<int>(seconds / 0.02f); ++f) {
            frames(1);
            const int p = state(follower, "pointInt");
            const std::string last = state(follower, "lastTarget");
            // A step is stored only when the index or the target changes, so its time is that of
            // the first tick with the new pair.
            if (steps.empty() || steps.back().pointInt != p || steps.back().lastTarget != last)
                steps.push_back({p, last, now()});
        }
        return steps;
    }
};

TEST_F(FolowPointControlTest, PatrolWalksItsRouteAndLingersAtTheFirstPointOnEveryLap) {
    const std::vector<Step> steps = routeSteps("Patrol", 20.0f);
    // While walking out, pointInt is one ahead of the point's place in the route: 1 with Point1, 3
    // with Point3. Then it wraps to 0 with Point1 as target and goes to 1 with Point1 still the
    // target. Point1 thus fills two steps in a row, and that second step is the lingering timed
    // below.
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "Routes/abc/Point1"}, {2, "Routes/abc/Point2"}, {3, "Routes/abc/Point3"},
        {0, "Routes/abc/Point1"}, {1, "Routes/abc/Point1"}, {2, "Routes/abc/Point2"},
        {3, "Routes/abc/Point3"}, {0, "Routes/abc/Point1"}, {1, "Routes/abc/Point1"}};
    ASSERT_GE(steps.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(steps[i].pointInt, expected[i].first) << "step " << i;
        EXPECT_EQ(steps[i].lastTarget, expected[i].second) << "step " << i;
    }
    // One NextTarget cycle at A again, and then back within 1.5 of it if the push carried it on.
    EXPECT_GE(steps[5].at - steps[4].at, 1.0f);
    EXPECT_LT(steps[5].at - steps[4].at, 2.0f);
    EXPECT_TRUE(route("Patrol").SoundAlarm == false && hub->Alarm == false);
}

TEST_F(FolowPointControlTest, OnePointPostLooksAroundAndDrawsItsFirstAngleOnThe92ndTick) {
    auto& post = route("Post");
    int lookAroundTicks = 0;
    float firstAngle = 0.0f;
    for (int f = 0; f < 600 && lookAroundTicks < 92; ++f) {
        // Read before the frame because the tick acts on the flag as it stood; read afterwards,
        // the count would be off by one at the start.
        const bool lookingAround = state(post, "findEnemy");  // the physics tick comes first
        frames(1);
        if (lookingAround) ++lookAroundTicks;
        // 101 after 91 ticks fits a counter that starts at 10 and rises by one a tick. The angle
        // is read here too: still 0, so none was drawn in the first 91 ticks.
        if (lookAroundTicks == 91) {
            EXPECT_EQ(state(post, "waitFinde"), 101);
            firstAngle = state(post, "randomRotation");
        }
    }
    ASSERT_EQ(lookAroundTicks, 92);
    EXPECT_EQ(state(post, "waitFinde"), 1) << "reset to 0 and counted once on the 92nd tick";
    EXPECT_EQ(firstAngle, 0.0f);
    EXPECT_FALSE(state(post, "moveToTarget"));
    EXPECT_LE(engine::distance(find("Post")->position().xy(),
                               find("Routes/post/Point1")->position().xy()),
              1.5f);
    EXPECT_EQ(game->scene()->runningRoutineCount(post, "NextTarget"), 0u);
    EXPECT_FALSE(state(post, "testNextTarget")) << "a post never starts NextTarget";
}

TEST_F(FolowPointControlTest, AlarmRouteHoldsItsFirstPointUntilTheAlarmThenRunsToItsLastAndHolds) {
    auto& runner = route("Runner");
    // Five seconds without an alarm, and the runner is still at its first point.
    frames(250);
    EXPECT_TRUE(state(runner, "findEnemy"));
    EXPECT_EQ(state(runner, "lastTarget"), "Routes/alarm/Point1");
    hub->Alarm = true;
    frames(400);
    EXPECT_EQ(state(runner, "lastTarget"), "Routes/alarm/Point4");
    EXPECT_TRUE(state(runner, "coveringTest"));
    EXPECT_TRUE(state(runner, "findEnemy"));
    EXPECT_TRUE(runner.Alarm);
    EXPECT_LE(engine::distance(find("Runner")->position().xy(),
                               find("Routes/alarm/Point4")->position().xy()),
              3.0f)
        << "it stops within 1.5 and drifts a little";
}

// With a single point there is nowhere to run to, so the alarm must leave the soldier looking
// around. 300 ticks are 6 s.
TEST_F(FolowPointControlTest, OnePointAlarmRouteIsNeverReleased) {
    route("Post").alarmPath = true;  // a one-point route marked as an alarm route
    hub->Alarm = true;
    frames(300);
    EXPECT_TRUE(state(route("Post"), "findEnemy"));
    EXPECT_FALSE(state(route("Post"), "moveToTarget"));
}

TEST_F(FolowPointControlTest, LevelAlarmDoublesThePushOfAPatrol) {
    frames(60);
    const float calm =
        find("Patrol/Soldier")
            ? route("Patrol").object().getComponent<engine::Body>()->velocity().length()
            : 0;
    hub->Alarm = true;
    frames(40);
    const float alarmed =
        route("Patrol").object().getComponent<engine::Body>()->velocity().length();
    EXPECT_TRUE(route("Patrol").Alarm);
    // The push doubles, but the velocity follows it gradually, so after 40 ticks 1.6 times the
    // calm speed is asked for and not the full 2.
    EXPECT_GT(alarmed, calm * 1.6f);
}

TEST_F(FolowPointControlTest, SpeedRampGlidesByThreeAndJumpsWhenTheWeaponChanges) {
    auto& patrol = route("Patrol");
    auto& soldier = combat("Patrol");
    frames(20);
    EXPECT_FLOAT_EQ(state(patrol, "setMoveSpeed"), 60.0f) << "3 per physics tick from 0";
    // 45 ticks of 3 would make 135; the ramp stops at moveSpeed, 120.
    frames(25);
    EXPECT_FLOAT_EQ(state(patrol, "setMoveSpeed"), 120.0f) << "held at moveSpeed";
    soldier.call("AimModON");
    frames(1);
    EXPECT_FLOAT_EQ(state(patrol, "setMoveSpeed"), 117.0f) << "glides down from above";
    // 117 less 20 times 3 would be 57, so reaching exactly 80 shows that the glide stops at
    // aimMoveSpeed.
    frames(20);
    EXPECT_FLOAT_EQ(state(patrol, "setMoveSpeed"), 80.0f);
    soldier.call("AimModOFF");
    frames(1);
    EXPECT_FLOAT_EQ(state(patrol, "setMoveSpeed"), 83.0f) << "glides up from below";

    // Starts over so that the ramp is below aimMoveSpeed when aiming begins. From above it glided
    // down by 3; from 15 it goes to 80 in a single tick.
    load("arena.json");
    frames(5);  // 15 and climbing, below aimMoveSpeed
    combat("Patrol").call("AimModON");
    frames(1);
    EXPECT_FLOAT_EQ(state(route("Patrol"), "setMoveSpeed"), 80.0f) << "jumps to aimMoveSpeed";
}

TEST_F(FolowPointControlTest, EngagementStandsWithin30AndFollowsBeyond31) {
    auto& patrol = route("Patrol");
    struct Case {
        float distance;
        bool moving;
    };
    // The target straight ahead of the soldier, in the open: it stays engaged throughout.
    placeEnemy("Patrol", {0, 0});
    placePlayer({0, 35});
    frames(10);
    ASSERT_TRUE(patrol.targetInSight);
    // The order matters, because between 30 and 31 the soldier keeps doing what it did before. At
    // 30.5 it is still walking in, 29.5 stops it, 30.8 leaves it standing, and only 31.5 sets it
    // off again.
    const Case walkingIn[] = {
        {35.0f, true}, {30.5f, true}, {29.5f, false}, {30.8f, false}, {31.5f, true}};
    for (const Case& c : walkingIn) {
        // Measured from where the soldier is now, since it moves between the cases.
        const engine::Vec2 soldier = find("Patrol")->position().xy();
        placePlayer({soldier.x, soldier.y + c.distance});
        frames(1);
        EXPECT_EQ(static_cast<bool>(state(patrol, "moveToTarget")), c.moving)
            << "at " << c.distance;
    }
}

TEST_F(FolowPointControlTest, EngagedDuringTheNextTargetWaitTheSoldierGoesOnAlongItsRouteAfter) {
    auto& patrol = route("Patrol");
    // Walk until the first NextTarget wait at Point1.
    for (int f = 0; f < 300 && !state(patrol, "testNextTarget"); ++f) frames(1);
    ASSERT_TRUE(state(patrol, "testNextTarget"));
    const int pointInt = state(patrol, "pointInt");
    // Engaged: a bullet of the player's side hits it while the target stands far away.
    patrol.targetInSight = true;
    patrol.AimTarget = find("Player");
    frames(2);
    EXPECT_EQ(game->scene()->runningRoutineCount(patrol, "NextTarget"), 0u);
    // The flag must fall together with the stopped routine; the loops below then show that the
    // route really advances again.
    EXPECT_FALSE(state(patrol, "testNextTarget")) << "the stopped wait is over";
    patrol.targetInSight = false;  // the vision gives up
    bool advanced = false;
    for (int f = 0; f < 600 && !advanced; ++f, frames(1))
        advanced = state(patrol, "pointInt").get<int>() != pointInt;
    EXPECT_TRUE(advanced) << "the route goes on";
    float nearest = 1e9f;
    // The soldier walks on after passing the point, so the closest approach over 12 s is kept and
    // not the final distance.
    for (int f = 0; f < 600; ++f, frames(1))
        nearest = std::min(nearest, engine::distance(find("Patrol")->position().xy(),
                                                     find("Routes/abc/Point3")->position().xy()));
    EXPECT_LE(nearest, 1.5f) << "and reaches its next point";
}

TEST_F(FolowPointControlTest, DamageWhileWalkingItsRouteRaisesTheSoldiersOwnAlarm) {
    auto& patrol = route("Patrol");
    frames(10);
    ASSERT_FALSE(patrol.Alarm);
    ASSERT_FALSE(patrol.targetInSight);
    combat("Patrol").HP = 25;  // a grenade, say: nobody in sight
    frames(1);
    EXPECT_TRUE(patrol.Alarm);
    // The lower value is remembered, so the same loss is not new on the next tick.
    EXPECT_EQ(state(patrol, "rememberHP"), 25);
    EXPECT_FALSE(hub->Alarm) << "its own alarm, not the level's";
}

TEST_F(FolowPointControlTest, DamageAtThePostIsNoticedOnlyOnceTheSoldierLeavesIt) {
    auto& post = route("Post");
    frames(200);
    ASSERT_TRUE(state(post, "findEnemy"));
    combat("Post").HP = 25;
    frames(20);
    EXPECT_FALSE(post.Alarm) << "not noticed at the post";
    // The old 30 stays remembered, which keeps the loss of 5 there to be noticed when the soldier
    // leaves.
    EXPECT_EQ(state(post, "rememberHP"), 30);
}

TEST_F(FolowPointControlTest, EmptyRouteReportsOnceAndTheSoldierNeverMoves) {
    engine::Problems problems;
    // Spawned straight from the template with no route filled in, unlike the soldiers placed by
    // the arena.
    const engine::Template rifleman =
        game->contentLoader().loadTemplate("prefabs/enemy_rifleman.json", problems);
    ASSERT_TRUE(rifleman) << problems.describe();
    engine::SceneObject* lost = game->scene()->spawn(rifleman, {500, -500, 0}, 30.0f);
    frames(100);
    // Text and level must both match. One hit after 100 ticks shows that the error is not repeated
    // every tick.
    int reports = 0;
    for (const auto& line : game->log().lines())
        reports +=
            line.text ==
                "Enemy Soldier: Transform (point 1) not found. Please add one to the script" &&
            line.level == engine::Log::Level::Error;
    EXPECT_EQ(reports, 1);
    EXPECT_NEAR(lost->position().x, 500.0f, 1e-3f);
    EXPECT_NEAR(lost->rotation(), 30.0f, 1e-3f);
}

TEST_F(FolowPointControlTest, LevelCheckNamesTheEnemyWithoutARoute) {
    engine::Problems problems;
    EXPECT_FALSE(game->loadSceneNow(arenaFile("bad_enemies.json"), problems));
    // One report has to name all of these, so the check may not stop at the first problem it
    // finds.
    const std::string report = problems.describe();
    EXPECT_NE(report.find("Lost"), std::string::npos) << report;
    EXPECT_NE(report.find("Folow_Point_Control.PointRouts"), std::string::npos) << report;
    EXPECT_NE(report.find("Enemy_Control.mainWepFireRate"), std::string::npos) << report;
    EXPECT_NE(report.find("Enter_point1"), std::string::npos) << report;
}

}  // namespace
