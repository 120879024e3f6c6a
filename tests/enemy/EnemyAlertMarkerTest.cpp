/*
 * Checks the mark that appears above an enemy when its awareness changes: a question mark for
 * searching, an exclamation mark for engaging, nothing while calm. The tests provoke the change
 * through noise or sight in the shared arena, then look at the Alert_Mark child for its sprite,
 * position and alpha. The mark runs on its own clock and fades while the awareness lasts, and the
 * enemy's icon control decides whether the player gets to see it.
 */
#include "EnemyArena.h"
#include "enemy/EnemyAwareness.h"
#include "enemy/Enemy_Alert_Marker.h"
#include "enemy/Enemy_Icon_Control.h"
#include "engine/draw/SpriteRenderer.h"

using namespace enemy_testing;
using Tarvolin::Awareness;

namespace {

class EnemyAlertMarkerTest : public EnemyArena {
protected:
    /// The arena's player is a stand-in without a view cone: say the player sees the enemy.
    void SetUp() override {
        EnemyArena::SetUp();
        frames(1);
        icon("Patrol").Hide = false;
    }
    // Like the other lookups here, it dereferences what it finds, so the enemy must exist in the
    // arena and carry the component.
    Tarvolin::Enemy_Icon_Control& icon(const std::string& enemy) {
        return *find(enemy)->getComponent<Tarvolin::Enemy_Icon_Control>();
    }
    engine::SceneObject& mark(const std::string& enemy) { return *find(enemy + "/Alert_Mark"); }
    Tarvolin::Enemy_Alert_Marker& marker(const std::string& enemy) {
        return *find(enemy)->getComponent<Tarvolin::Enemy_Alert_Marker>();
    }
    const engine::Sprite& shown(const std::string& enemy) {
        return mark(enemy).getComponent<engine::SpriteRenderer>()->sprite();
    }
    Awareness awareness(const std::string& enemy) { return awarenessOf(route(enemy)); }
};

TEST_F(EnemyAlertMarkerTest, CalmEnemyShowsNothing) {
    frames(30);
    EXPECT_EQ(awareness("Patrol"), Awareness::Calm);
    EXPECT_FALSE(mark("Patrol").activeSelf());
}

TEST_F(EnemyAlertMarkerTest, HeardShotRaisesAQuestionMarkAboveTheSoldierThatFades) {
    placeEnemy("Patrol", {0, 0});
    // The player stands 50 units away and the default sound radius is 60, so the noise reaches the
    // enemy.
    playerNoise({0, -50});  // out of sight behind its back, within the shot's reach
    ASSERT_EQ(awareness("Patrol"), Awareness::Searching);
    ASSERT_TRUE(mark("Patrol").activeSelf());
    EXPECT_EQ(shown("Patrol"), marker("Patrol").searchingSprite);
    const engine::Vec2 above = mark("Patrol").position().xy() - find("Patrol")->position().xy();
    EXPECT_NEAR(above.x, 0.0f, 1e-3f);
    EXPECT_NEAR(above.y, marker("Patrol").height, 1e-3f);
    // Rotation is checked on its own because the mark is a child of the enemy, and turning with
    // the soldier would tilt it.
    EXPECT_FLOAT_EQ(mark("Patrol").rotation(), 0.0f) << "kept upright";
    EXPECT_FLOAT_EQ(mark("Patrol").getComponent<engine::SpriteRenderer>()->color().a, 1.0f);

    // The noise helper has already run five frames, so about 1.5 s have passed since the noise
    // began; the next 30 frames take it to about 2.1 s, past the end of the mark.
    frames(70);  // 1.4 s: fading
    ASSERT_TRUE(mark("Patrol").activeSelf());
    const float fading = mark("Patrol").getComponent<engine::SpriteRenderer>()->color().a;
    EXPECT_GT(fading, 0.0f);
    EXPECT_LT(fading, 1.0f);
    frames(30);
    EXPECT_FALSE(mark("Patrol").activeSelf()) << "gone after 1.8 s, though it still investigates";
    EXPECT_EQ(awareness("Patrol"), Awareness::Searching);
}

TEST_F(EnemyAlertMarkerTest, SightedTargetRaisesAnExclamationMark) {
    placeEnemy("Patrol", {0, 0});
    placePlayer({0, 30});
    frames(3);
    ASSERT_EQ(awareness("Patrol"), Awareness::Engaging);
    ASSERT_TRUE(mark("Patrol").activeSelf());
    EXPECT_EQ(shown("Patrol"), marker("Patrol").engagingSprite);
}

TEST_F(EnemyAlertMarkerTest, EnemyHiddenFromThePlayerShowsNoMark) {
    placeEnemy("Patrol", {0, 0});
    icon("Patrol").Hide = true;
    playerNoise({0, -50});
    ASSERT_EQ(awareness("Patrol"), Awareness::Searching);
    EXPECT_FALSE(mark("Patrol").activeSelf());
    // Only some 0.1 s have passed since the noise, well within the mark's life, so hiding
    // suppresses the mark without using it up.
    icon("Patrol").Hide = false;  // the player sees it again while the mark still shows
    frames(1);
    EXPECT_TRUE(mark("Patrol").activeSelf());
}

}  // namespace
