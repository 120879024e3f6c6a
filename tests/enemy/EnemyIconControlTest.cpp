/*
 * Checks what is drawn of an enemy as it is seen, lost or killed: its sprites, its view cone, the
 * marker pointing to it from afar, and its footprints. Some tests let the player's view decide
 * what is seen. The others switch that view off and write Hide themselves, because a working view
 * would overwrite it. Frames must run after each change before the result can be read.
 */
#include <gtest/gtest.h>

#include <string>

#include "enemy/SightArena.h"
#include "engine/anim/Animator.h"

namespace {

using sight_testing::SightArena;

class EnemyIconControlTest : public SightArena {
protected:
    /// The player's view looks no more: the icons keep what the test writes.
    void stopLooking() { view().setEnabled(false); }
    // Writes by hand what a sighting leaves behind: Hide cleared and the player's object to
    // measure from. Call stopLooking() first, or the view may change Hide again.
    void seenFrom(const std::string& enemy, engine::Vec2 at, engine::Vec2 player = {}) {
        find("Player")->setPosition(player);
        place(enemy, at);
        icon(enemy).Hide = false;
        icon(enemy).playerTransform = find("Player");
        frames();
    }
};

TEST_F(EnemyIconControlTest, AnUnseenEnemyThatHidesIsInvisibleFromTheFirstFrame) {
    EXPECT_TRUE(icon("Hidden").Hide);
    EXPECT_EQ(spritesShown("Hidden"), 0);
    EXPECT_FALSE(marker("Hidden").enabled());
    EXPECT_FALSE(enemyCone("Hidden").enabled()) << "its view cone hides with it";
    EXPECT_EQ(spritesShown("Plain"), spritesOf("Plain")) << "an enemy that does not hide";
    EXPECT_FALSE(enemyCone("Plain").enabled()) << "its cone still shows only when it is seen";
}

TEST_F(EnemyIconControlTest, AppearsInTheFrameAfterThePlayerSeesIt) {
    place("Hidden", {0, 50});
    // Two frames are needed: in one the view sees the enemy and clears Hide, in the next the
    // pieces are shown.
    frames(2);
    EXPECT_FALSE(icon("Hidden").Hide);
    EXPECT_EQ(spritesShown("Hidden"), spritesOf("Hidden"));
    EXPECT_TRUE(enemyCone("Hidden").enabled());
    EXPECT_FALSE(marker("Hidden").enabled()) << "near enemies need no marker";

    game->input().moveMouse({640, 20});  // the soldier turns its back on it
    frames(15);
    EXPECT_TRUE(icon("Hidden").Hide);
    EXPECT_EQ(spritesShown("Hidden"), 0);
    EXPECT_FALSE(enemyCone("Hidden").enabled());
}

TEST_F(EnemyIconControlTest, MarkerShowsFromFiveHundredUnitsOnPointingAtTheEnemy) {
    stopLooking();
    struct Case {
        engine::Vec2 enemy;
        engine::Vec2 player;
        bool shown;
        float z;
    };
    // The limit is inclusive: 499 shows nothing, 500 does. The expected turn is the direction from
    // player to enemy less 96 degrees: straight up is 90 - 96 = -6, straight down is -90 - 96 =
    // -186, the same as 174. The last case has both away from the origin, 400 units apart on each
    // axis: about 566 units at 45 degrees, so -51.
    const Case cases[] = {
        {{0, 499}, {0, 0}, false, 0},         {{0, 500}, {0, 0}, true, -6},
        {{0, 600}, {0, 0}, true, -6},         {{600, 0}, {0, 0}, true, -96},
        {{-200, -600}, {-200, 0}, true, 174}, {{100, 100}, {-300, -300}, true, -51},
    };
    for (const Case& c : cases) {
        seenFrom("Watched", c.enemy, c.player);
        EXPECT_EQ(marker("Watched").enabled(), c.shown) << c.enemy.x << "," << c.enemy.y;
        EXPECT_NEAR(icon("Watched").distance, engine::distance(c.enemy, c.player), 1e-3f);
        if (!c.shown) continue;
        const engine::SceneObject& arrow = *find("Watched/Enemy_Icon");
        // The arrow sits on the player, not on the enemy, and only its rotation tells where the
        // enemy is. Comparing by deltaAngle makes turns that differ by 360 degrees equal.
        EXPECT_NEAR(engine::distance(arrow.position().xy(), c.player), 0.0f, 1e-3f);
        EXPECT_NEAR(engine::deltaAngle(arrow.rotation(), c.z), 0.0f, 1e-3f)
            << c.enemy.x << "," << c.enemy.y;
    }
}

// The icon control writes its pieces and the marker only when what it wants changes: whatever
// the order of being seen near, seen far and lost, each frame leaves them as wanted.
TEST_F(EnemyIconControlTest, PiecesAndMarkerFollowEveryChangeOfSightAndDistance) {
    stopLooking();
    struct Step {
        const char* what;
        bool seen;
        engine::Vec2 at;
        bool marked;
    };
    // The steps run on one enemy without a reset, so each starts from what the last one left.
    // "lost near" is the double change: after being marked at 700 units it must lose marker and
    // sprites together.
    const Step steps[] = {
        {"seen far", true, {0, 600}, true},       {"lost", false, {0, 600}, false},
        {"seen far again", true, {0, 650}, true}, {"comes near", true, {0, 100}, false},
        {"goes far", true, {0, 700}, true},       {"lost near", false, {0, 100}, false},
        {"seen near", true, {0, 100}, false},
    };
    for (const Step& step : steps) {
        if (step.seen) {
            seenFrom("Hidden", step.at);
        } else {
            // playerTransform keeps its value from the earlier sighting, so at 600 units Hide
            // alone has to take the marker away.
            place("Hidden", step.at);
            icon("Hidden").Hide = true;
            frames();
        }
        EXPECT_EQ(marker("Hidden").enabled(), step.marked) << step.what;
        EXPECT_EQ(spritesShown("Hidden"), step.seen ? spritesOf("Hidden") : 0) << step.what;
    }
}

TEST_F(EnemyIconControlTest, AnEnemyThatDiesUnseenIsShownAtOnceAndNeverMarked) {
    stopLooking();
    place("Hidden", {0, 700});
    frames();
    ASSERT_EQ(spritesShown("Hidden"), 0);
    combat("Hidden").HP = 0;
    frames(2);
    EXPECT_TRUE(icon("Hidden").Death);
    EXPECT_EQ(spritesShown("Hidden"), spritesOf("Hidden"));
    // The icon control switches itself off with the sprites shown, so the fields written below no
    // longer have an effect. For a living enemy 700 units away they would bring up the marker.
    EXPECT_FALSE(icon("Hidden").enabled());

    icon("Hidden").Hide = false;  // even seen from afar later
    icon("Hidden").playerTransform = find("Player");
    frames(3);
    EXPECT_FALSE(marker("Hidden").enabled());
}

TEST_F(EnemyIconControlTest, FootprintsOnlyWhileThePlayerDoesNotSeeTheStep) {
    stopLooking();
    place("Hidden", {0, -20});  // heard: within 50 units of the player, on grass
    frames();
    combat("Hidden").call("FootStep");
    frames();
    EXPECT_EQ(countNamed("Footprint"), 1);

    // Hide is the only difference from the first step. The count stays at 1 because the first
    // print is still there and no second one joins it.
    icon("Hidden").Hide = false;
    combat("Hidden").call("FootStep");
    frames();
    EXPECT_EQ(countNamed("Footprint"), 1) << "a seen enemy leaves none";
}

TEST_F(EnemyIconControlTest, AFootprintFadesAndRemovesItselfThroughItsAnimation) {
    stopLooking();
    place("Hidden", {0, -20});
    frames();
    combat("Hidden").call("FootStep");
    frames();
    engine::SceneObject* print = nullptr;
    for (const auto& top : game->scene()->root().children())
        if (top->name() == "Footprint") print = top.get();
    ASSERT_NE(print, nullptr);
    // The reference turns false once the object is destroyed, while the plain pointer would be
    // left dangling. After 100 frames the print must still exist with its faded sprite, and after
    // 60 more it must be gone.
    const engine::Ref<engine::SceneObject> footprint(print);
    frames(100);
    ASSERT_TRUE(footprint);
    EXPECT_EQ(footprint->getComponent<engine::SpriteRenderer>()->sprite()->path(),
              "sprites/fx/footprint_faded.png");
    frames(60);
    EXPECT_FALSE(footprint);
}

}  // namespace
