/*
 * Checks what a rifle bullet shows and sounds like: the streak behind it, the impact left where it
 * stops, the clip played and the note left with the soldier it hits. Each test fires from the
 * origin along +x and steps frames of 0.02 s, in which the bullet flies about 5 units. Results are
 * read from the streak's line, from the impact objects at the top level of the scene and from the
 * engine's list of played clips. Bullets and impacts remove themselves, so a Ref is held wherever
 * a test waits for that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/content/ContentLoader.h"
#include "engine/content/Problems.h"
#include "engine/core/Scene.h"
#include "engine/draw/LineRenderer.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "environment/Bullet.h"
#include "environment/Bullet_Tracer.h"
#include "environment/Impact_Effect.h"
#include "environment/Shield_Sound.h"
#include "support/TestEngine.h"
#include "world/soldiers/Hit_Feedback.h"

using Tarvolin::Bullet;
using Tarvolin::Bullet_Tracer;

namespace {

using testing_support::gameAssets;

/// The real rifle bullet, fired along +x at things built in code.
class BulletTracerTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = testing_support::makeEngine(gameAssets());
        game->newEmptyScene("Range");
        engine::Problems problems;
        engine::ContentLoader loader = game->contentLoader();
        rifleBullet = loader.loadTemplate("prefabs/bullet_rifle.json", problems);
        ASSERT_TRUE(rifleBullet) << problems.describe();
    }
    engine::Scene& scene() { return *game->scene(); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) game->frame(0.02f);
    }
    engine::SceneObject* fire(bool silenced = false) {
        engine::SceneObject* object = scene().spawn(rifleBullet, engine::Vec3(0, 0, 0), 0.0f);
        object->getComponent<Bullet>()->parentTag = "Blue team";
        // Written before the first frame after the spawn, so the tracer knows it before it draws.
        // The shooter is left unset here; a test that needs one sets it on the returned object.
        object->getComponent<Bullet_Tracer>()->silenced = silenced;
        return object;
    }
    engine::SceneObject* wall(float x) {
        auto object = std::make_unique<engine::SceneObject>("Wall");
        object->setTag("Wall");
        object->setLayer(*game->project().layerByName("Wall"));
        // With a width of 4 the centre lies 2 beyond x, which puts the near face exactly at x.
        object->setPosition(engine::Vec2(x + 2, 0));
        object->addComponent<engine::BoxCollider>()->setSize({4, 20});
        return scene().addObject(std::move(object));
    }
    /// A soldier root of the red team, optionally behind a riot shield that stands in front of it
    /// (toward -x): a trigger tagged "Wall" that rings, below the root as on the shield template.
    engine::SceneObject* enemy(float x, bool shielded) {
        auto root = std::make_unique<engine::SceneObject>("Enemy");
        root->setTag("Red team");
        root->setLayer(*game->project().layerByName("Enemy"));
        root->setPosition(engine::Vec2(x, 0));
        root->addComponent<engine::Body>()->setBodyType(engine::BodyType::Static);
        root->addComponent<engine::CircleCollider>()->setRadius(2);
        if (shielded) {
            auto shield = std::make_unique<engine::SceneObject>("Shield");
            shield->setTag("Wall");
            shield->setLayer(*game->project().layerByName("Enemy"));
            // The shield is 0.8 wide and 3 before the root, so for a root at 20 it spans 16.6 to
            // 17.4. The soldier's circle begins at 18, and the bullet meets the shield first.
            shield->setLocalPosition({-3, 0, 0});
            auto* box = shield->addComponent<engine::BoxCollider>();
            box->setSize({0.8f, 3});
            // As a trigger the shield reports the touch without pushing anything back.
            box->setTrigger(true);
            std::string error;
            shield->addComponent<Tarvolin::Shield_Sound>()->shieldHitAudio =
                game->assets().loadSound("sounds/shield_hit.wav", error);
            root->addChild(std::move(shield));
        }
        return scene().addObject(std::move(root));
    }
    // Looks only at the top level of the scene, so a child with this name is not found. Gives null
    // if there is none, which the tests use as "no such impact".
    engine::SceneObject* impactNamed(const std::string& name) const {
        for (const auto& top : game->scene()->root().children())
            if (top->name() == name) return top.get();
        return nullptr;
    }
    int plays(const std::string& clip) const {
        int n = 0;
        // The comparison adds 1 for each match, so a clip played twice counts as two.
        for (const auto& played : game->audio().played()) n += played.clip == clip;
        return n;
    }

    std::unique_ptr<engine::Engine> game;
    engine::Template rifleBullet;
};

TEST_F(BulletTracerTest, StreakTrailsTheBulletAlongItsFlightNoLongerThanItsLength) {
    engine::SceneObject* bullet = fire();
    auto* line = bullet->getComponent<engine::LineRenderer>();
    // Read from the template's component, so the test holds when the streak is given another
    // length.
    const float length = bullet->getComponent<Bullet_Tracer>()->tracerLength;
    frames(1);
    ASSERT_EQ(line->positionCount(), 2);
    // Point 0 is the tail and point 1 the head. The shot goes along +x, so head minus tail is the
    // streak's length and is not negative.
    const float early = line->position(1).x - line->position(0).x;
    EXPECT_GE(early, 0.0f);
    EXPECT_LE(early, length + 1e-3f) << "never longer than the way flown";
    // After eleven frames the bullet has flown about 55 units, more than the streak's length, so
    // the streak has to be at its full length now.
    frames(10);
    EXPECT_NEAR(line->position(1).x, bullet->position().x, 1e-3f) << "the head is the bullet";
    EXPECT_NEAR(line->position(1).x - line->position(0).x, length, 1e-3f);
    EXPECT_NEAR(line->position(0).y, 0.0f, 1e-3f);
    EXPECT_TRUE(line->enabled());
}

TEST_F(BulletTracerTest, SilencedShotsAreFainterButNeverInvisible) {
    auto* plain = fire(false)->getComponent<engine::LineRenderer>();
    // Both are fired from the same place and seen after the same frames, so only the silencer can
    // make the difference in opacity.
    auto* silenced = fire(true)->getComponent<engine::LineRenderer>();
    frames(2);
    EXPECT_LT(silenced->color().a, plain->color().a);
    EXPECT_GT(silenced->color().a, 0.2f);
}

TEST_F(BulletTracerTest, WallStopLeavesAMarkAndASparkWithTheImpactSoundAtTheFace) {
    wall(20);
    engine::Ref<engine::SceneObject> bullet(fire());
    // The face at 20 is reached in about four frames; the rest give the stopped bullet time to be
    // removed.
    frames(10);
    EXPECT_FALSE(bullet);
    engine::SceneObject* impact = impactNamed("Impact_Wall");
    ASSERT_NE(impact, nullptr);
    EXPECT_NEAR(impact->position().x, 20.0f, 0.3f) << "on the wall's face, not inside it";
    EXPECT_EQ(plays("sounds/bullet_impact.wav"), 1);
    EXPECT_EQ(plays("sounds/bullet_flesh.wav"), 0);

    // Refs are taken while the impact still exists, since the test runs on past its removal. The
    // spark is only switched off at first, so it can still be asked for its state.
    engine::Ref<engine::SceneObject> spark(impact->find("Spark"));
    engine::Ref<engine::SceneObject> mark(impact->find("Mark"));
    engine::Ref<engine::SceneObject> kept(impact);
    frames(10);
    EXPECT_FALSE(spark->activeSelf()) << "the spark is gone after a moment";
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_GT(mark->getComponent<engine::SpriteRenderer>()->color().a, 0.8f);
    // 370 frames since the shot. The 40 after these bring it to 410, or 8.2 s, by which time the
    // whole impact is gone.
    frames(350);  // 7.4 s: fading
    ASSERT_TRUE(kept);
    EXPECT_LT(mark->getComponent<engine::SpriteRenderer>()->color().a, 0.5f);
    frames(40);
    EXPECT_FALSE(kept) << "removed once the mark has faded";
}

TEST_F(BulletTracerTest, SoldierHitSoundsFleshAndAShieldSparksAndRingsOnce) {
    struct Case {
        bool shielded;
        const char* impact;
        const char* sound;
    };
    // The shield carries the tag "Wall", yet it must answer with its own impact and ring instead
    // of those of a wall.
    const Case cases[] = {{false, "Impact_Flesh", "sounds/bullet_flesh.wav"},
                          {true, "Impact_Shield", "sounds/shield_hit.wav"}};
    for (const Case& c : cases) {
        // A new engine for each case, so the clips and impacts of the case before are not counted.
        SetUp();
        enemy(20, c.shielded);
        fire();
        frames(10);
        EXPECT_NE(impactNamed(c.impact), nullptr) << c.impact;
        EXPECT_EQ(plays(c.sound), 1) << c.impact;
        EXPECT_EQ(plays("sounds/bullet_impact.wav"), 0) << c.impact;
        // The sum of 1 rules out a shielded hit that also sounds like flesh, and the reverse.
        EXPECT_EQ(plays("sounds/bullet_flesh.wav") + plays("sounds/shield_hit.wav"), 1) << c.impact;
    }
}

TEST_F(BulletTracerTest, HitSoldierLearnsWhoShotItAndWithWhat) {
    engine::SceneObject* target = enemy(20, false);
    // The bullet touches the root, but the feedback sits on a child, as the controller does on a
    // soldier.
    auto* feedback =
        scene().createObject("Soldier", target)->addComponent<Tarvolin::Hit_Feedback>();
    engine::SceneObject* shooter = scene().createObject("East_Guard");
    engine::SceneObject* bullet = fire();
    // The name is taken from the object set here, so it has to be set before the bullet arrives.
    bullet->getComponent<Bullet>()->parentTransform = shooter;
    frames(10);
    // The underscore in the object's name becomes a space in the text kept for the player.
    EXPECT_EQ(feedback->lastShooter, "East Guard");
    EXPECT_EQ(feedback->lastWeapon, "rifle");
}

TEST_F(BulletTracerTest, StreakGoesInTheFrameTheBulletStops) {
    wall(10);
    engine::SceneObject* bullet = fire();
    auto* line = bullet->getComponent<engine::LineRenderer>();
    const Bullet* flying = bullet->getComponent<Bullet>();
    // Tests the streak before each frame while the bullet flies, the first time before any frame
    // has run. The loop ends in the very frame of the stop, when the bullet still exists and both
    // pointers can be read.
    for (int i = 0; i < 10 && !flying->stopped(); ++i) {
        EXPECT_TRUE(line->enabled()) << i;
        frames();
    }
    ASSERT_TRUE(flying->stopped());
    EXPECT_FALSE(line->enabled());
}

}  // namespace
