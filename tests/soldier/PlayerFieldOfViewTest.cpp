/*
 * Places enemies and walls around the player and checks which enemies its view marks as seen, and
 * how the view and grenade cones are drawn. The view writes its finding into the enemy's icon, as
 * `Hide` and `playerTransform`, and the tests read it there a frame later. Distance, angle and
 * whatever blocks the line of sight decide the result; an enemy out of the circle altogether is
 * not written to.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "enemy/SightArena.h"
#include "engine/draw/FilledImage.h"

namespace {

using sight_testing::SightArena;

class PlayerFieldOfViewTest : public SightArena {
protected:
    /// Where the watched enemy stands, then whether the player's view counts it as seen.
    bool seenAt(engine::Vec2 at) {
        place("Watched", at);
        frames();  // the body moves in the step; the look of the next tick finds it there
        // Without a new write the flag would report the opposite of the last finding.
        icon("Watched").Hide = !icon("Watched").Hide;  // so that the look must write it
        frames();
        return !icon("Watched").Hide;
    }
    // Bearing 0 is straight up, the way the soldier faces at the start; distances count from the
    // origin, where it stands.
    static engine::Vec2 atBearing(float degrees, float distance) {
        return engine::upOf(degrees) * distance;
    }
};

TEST_F(PlayerFieldOfViewTest, SeesWhatStandsInsideTheConeUpToItsRangeIncluded) {
    // The cases below are built on these two values: 58 and 62 degrees lie either side of the
    // half-angle of 60, and 80 and 81 either side of the range. At 81 the body still touches the
    // circle, so what counts is the distance to the enemy's position.
    ASSERT_EQ(view().viewRange, 80.0f);
    ASSERT_EQ(view().viewAngel, 60.0f);
    struct Case {
        engine::Vec2 at;
        bool seen;
        const char* what;
    };
    const Case cases[] = {
        {{0, 80}, true, "straight ahead at the range"},
        {{0, 81}, false, "a step too far, its body still inside the circle"},
        {atBearing(58, 40), true, "inside the edge of the cone"},
        {atBearing(-62, 40), false, "just outside the cone"},
        {{0, -30}, false, "behind the soldier"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(seenAt(c.at), c.seen) << c.what;
        // The link to the player is set and cleared together with the flag.
        EXPECT_EQ(icon("Watched").playerTransform.get(), c.seen ? find("Player") : nullptr)
            << c.what;
    }
}

TEST_F(PlayerFieldOfViewTest, WallsHideOnlyOnTheTargetLayers) {
    wallAcross(20, "Ground");
    EXPECT_TRUE(seenAt({0, 40})) << "a wall on a layer the view ignores";
    // The first wall stays in place, so the second one's layer is what changes the result.
    wallAcross(30, "Wall");
    EXPECT_FALSE(seenAt({0, 40}));
}

TEST_F(PlayerFieldOfViewTest, TheConeIsCutAtWallsOnItsLayersButNotAtEnemies) {
    wallAcross(30, "Wall");
    place("Hidden", {20, 0});
    frames(2);
    const engine::FilledImage& cone = *view().fieldImage;
    ASSERT_FALSE(cone.reach().empty());
    const float wallFace = cone.reachToward({0, 1});
    EXPECT_LT(wallFace, 30.0f);
    EXPECT_GT(wallFace, 25.0f) << "stopped at the wall's face";
    // The reach is kept for the full circle and not just the visible sector: right and behind both
    // lie outside the 60 degrees and still answer with the whole range.
    EXPECT_FLOAT_EQ(cone.reachToward({1, 0}), view().viewRange) << "an enemy does not cut it";
    EXPECT_FLOAT_EQ(cone.reachToward({0, -1}), view().viewRange);
}

TEST_F(PlayerFieldOfViewTest, AnEnemyInFrontOfAnotherLetsItCountAsSeen) {
    place("Hidden", {0, 30});
    // The nearer enemy stands on the same line, 30 of the 60 units out; it must be marked as seen
    // without blocking the one behind.
    EXPECT_TRUE(seenAt({0, 60}));
    EXPECT_FALSE(icon("Hidden").Hide);
}

TEST_F(PlayerFieldOfViewTest, ACorpseInTheWayHidesNobody) {
    place("Hidden", {0, 30});
    combat("Hidden").HP = 0;
    // The death has to be processed before the look, which the assertion on `DeathTest` confirms.
    frames(3);
    ASSERT_TRUE(combat("Hidden").DeathTest);
    EXPECT_TRUE(seenAt({0, 60}));
}

TEST_F(PlayerFieldOfViewTest, AnEnemyThatLeavesTheCircleKeepsWhatWasLastWritten) {
    ASSERT_TRUE(seenAt({0, 40}));
    // At 40 units the enemy drops out of the search, so nobody writes "hidden" for it and the last
    // finding stays. Compare the case at 81 above, where the body still touches the circle and the
    // flag is written.
    view().viewRange = 20;  // the enemy's body no longer reaches into the circle
    frames(3);
    EXPECT_FALSE(icon("Watched").Hide);
    EXPECT_EQ(icon("Watched").playerTransform.get(), find("Player"));
}

TEST_F(PlayerFieldOfViewTest, ConesAreScaledFilledAndTurnedByTheirRangeAndHalfAngle) {
    view().viewRange = 50;
    view().viewAngel = 45;
    view().viewForceAngel = 10;
    view().fieldOfViewForceDraw = true;
    view().viewForceRange = 6.5f;
    frames();
    const engine::SceneObject& cone = *find("Player/Soldier_default/View_Cone");
    EXPECT_TRUE(cone.activeSelf());
    // Range 50 gives scale 2 here, and range 6.5 gives 0.5 below, so the two cones do not share
    // one scale.
    EXPECT_FLOAT_EQ(cone.localScale().x, 2.0f);
    // A half-angle of 45 is a sector of 90 degrees, a quarter of the circle. The cone's rotation
    // is 90 plus the half-angle: 135 here and 100 for the force cone's 10.
    EXPECT_FLOAT_EQ(view().fieldImage->fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(cone.localRotation(), 135.0f);
    const engine::SceneObject& force = *find("Player/Soldier_default/Grenade_Cone");
    EXPECT_TRUE(force.activeSelf());
    EXPECT_FLOAT_EQ(force.localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(view().grenadeForceImage->fillAmount(), 10.0f / 180.0f);
    EXPECT_FLOAT_EQ(force.localRotation(), 100.0f);

    view().fieldOfViewDraw = false;
    view().fieldOfViewForceDraw = false;
    frames();
    EXPECT_FALSE(cone.activeSelf());
    EXPECT_FALSE(force.activeSelf());
}

TEST_F(PlayerFieldOfViewTest, TheViewConeFollowsTheSoldiersFacing) {
    game->input().moveMouse({1000, 360});  // to the right of the soldier
    frames(40);  // the camera leans toward the pointer meanwhile, and the soldier turns after it
    const engine::SceneObject& cone = *find("Player/Soldier_default/View_Cone");
    // The sector runs clockwise from the cone's right: its middle is its right turned back by the
    // half-angle, which must be the soldier's facing.
    const engine::Vec2 middle = engine::rotate(cone.right(), -view().viewAngel);
    EXPECT_NEAR(middle.x, 1.0f, 1e-3f);
    EXPECT_NEAR(middle.y, 0.0f, 1e-3f);
    EXPECT_TRUE(seenAt({40, 0}));
    // This spot was straight ahead before the turn; now it is 90 degrees off, beyond the
    // half-angle of 60.
    EXPECT_FALSE(seenAt({0, 40}));
}

TEST_F(PlayerFieldOfViewTest, SwitchesOffForGoodWhenTheSoldierDies) {
    ASSERT_TRUE(seenAt({0, 40}));
    soldier().HP = 0;
    frames(2);
    ASSERT_TRUE(soldier().DeathTest);
    EXPECT_FALSE(view().enabled());
    EXPECT_FALSE(view().fieldImage->enabled());
    EXPECT_FALSE(view().grenadeForceImage->enabled());
    // The flag is set while the enemy is far away and the enemy then put back in plain view, where
    // a working look would clear it.
    place("Watched", {300, 300});
    icon("Watched").Hide = true;
    place("Watched", {0, 40});
    frames(3);
    EXPECT_TRUE(icon("Watched").Hide) << "nobody looks any more";
}

TEST_F(PlayerFieldOfViewTest, FarSeenEnemyIsPointedAtByTheMarkerOnThePlayer) {
    view().viewRange = 700;  // a sightline longer than the marker's threshold
    ASSERT_TRUE(seenAt({0, 600}));
    // One more frame lets the marker act on what the view has just written.
    frames();
    EXPECT_TRUE(marker("Watched").enabled());
    const engine::SceneObject& arrow = *find("Watched/Enemy_Icon");
    // The arrow is a child of the enemy, yet it has to be drawn at the player's position.
    EXPECT_NEAR(engine::distance(arrow.position().xy(), find("Player")->position().xy()), 0, 1e-3);
    // Comparing through the angle difference makes 354 and -6 count as the same direction.
    EXPECT_NEAR(engine::deltaAngle(arrow.rotation(), -6.0f), 0.0f, 1e-3f);
}

}  // namespace
