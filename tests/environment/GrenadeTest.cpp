/*
 * Drops grenades from the game's template into a small arena and follows them through fuse,
 * explosion, blast and removal. Each frame of 0.02 s is one physics tick, so times are counted in
 * ticks. A grenade's fuse is counted up in tenths, one a tick, so a fuse of 1 lasts about 0.2 s.
 * Most tests work at y = 200, and those that need a soldier there move one over. An exploded
 * grenade lies about four seconds more before it is removed, which matters when several are
 * dropped in one test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "enemy/Enemy_Control.h"
#include "enemy/Enemy_FieldOfView.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Problems.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "environment/Grenade.h"
#include "soldier/Soldier_Control.h"
#include "support/TestEngine.h"
#include "world/Scene_Control.h"

using Tarvolin::Grenade;

namespace {

using testing_support::gameAssets;

/// The real grenade template on open ground with the real player's soldier and two riflemen,
/// one physics tick per frame.
class GrenadeTest : public ::testing::Test {
protected:
    // Kept apart from load() so that a test can load the arena again with other settings.
    void SetUp() override { load(); }

    void load(bool debris = true) {
        game = testing_support::makeEngine(gameAssets());
        engine::Problems problems;
        ASSERT_TRUE(game->loadSceneNow(
            std::string(TARVOLIN_TEST_DATA) + "/environment/grenade_arena.json", problems))
            << problems.describe();
        // Set before the first frame and before any grenade is dropped, so everything made later
        // sees the choice.
        Tarvolin::Scene_Control::find(scene())->UseDecoli = debris;
        engine::ContentLoader loader = game->contentLoader();
        grenadeTemplate = loader.loadTemplate("prefabs/grenade.json", problems);
        ASSERT_TRUE(grenadeTemplate) << problems.describe();
        // Lets the scene's own set-up run, so a grenade dropped by the test starts in a running
        // level.
        frames(1);
    }

    engine::Scene& scene() { return *game->scene(); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) game->frame(0.02f);
    }

    /// A grenade lying still at `at` with the given fuse; its set-up runs in the next frame.
    Grenade* drop(engine::Vec2 at, float fuse) {
        engine::SceneObject* object = scene().spawn(grenadeTemplate, engine::Vec3(at, 0), 0.0f);
        Grenade* grenade = object->getComponent<Grenade>();
        // Set before the grenade's first frame, so it replaces the template's fuse before counting
        // begins.
        grenade->myTimeDelay = fuse;
        return grenade;
    }
    /// Frames until the grenade explodes; the number of its physics ticks so far, or -1.
    int ticksToExplosion(Grenade& grenade, int limit = 200) {
        // Counts from the call, not from the drop: frames run in between are missing from the
        // result. A caller asks for more than 0, so -1 fails there.
        for (int tick = 1; tick <= limit; ++tick) {
            frames();
            if (grenade.hasExploded()) return tick;
        }
        return -1;
    }
    // This is the circle on the grenade itself, which does the harm. The wider one for the sound
    // is on its child "Sound_wave".
    engine::CircleCollider& blast(Grenade& grenade) {
        return *grenade.object().getComponent<engine::CircleCollider>();
    }
    /// A free body of mass 1 without drag on a layer that grenades reach.
    engine::Body* probe(engine::Vec2 at) {
        auto object = std::make_unique<engine::SceneObject>("Probe");
        object->setPosition(at);
        auto* body = object->addComponent<engine::Body>();
        // Without drag the speed given by the blast is not worn down before the test reads it.
        body->setLinearDrag(0.0f);
        object->addComponent<engine::CircleCollider>()->setRadius(0.3f);
        return scene().addObject(std::move(object))->getComponent<engine::Body>();
    }
    engine::SceneObject& player() { return *scene().find("Player"); }
    Tarvolin::Soldier_Control& playerControl() {
        return *scene().find("Player/Soldier_default")->getComponent<Tarvolin::Soldier_Control>();
    }
    // The name is that of the root; the controller is on its child "Soldier".
    Tarvolin::Enemy_Control& enemyControl(const char* name) {
        return *scene()
                    .find(std::string(name) + "/Soldier")
                    ->getComponent<Tarvolin::Enemy_Control>();
    }
    int countNamed(const std::string& name) {
        int n = 0;
        for (const auto& top : scene().root().children()) n += top->name() == name;
        return n;
    }

    std::unique_ptr<engine::Engine> game;
    engine::Template grenadeTemplate;
};

TEST_F(GrenadeTest, FuseBurnsInTheTickTheRepeatedTenthsReachItsLength) {
    struct Case {
        float fuse;
        int tick;
    };
    // Ten tenths make a little more than 1, thirty a little less than 3.
    for (const Case c : {Case{1, 11}, Case{2, 21}, Case{3, 32}, Case{0, 1}, Case{-2, 1}}) {
        Grenade* grenade = drop({0, 200}, c.fuse);
        // Tick n finds n - 1 tenths counted. Fuse 1 is reached with ten tenths and goes off in
        // tick 11, fuse 3 needs 31 and goes off in tick 32. At 0 or below it goes off in the first
        // tick.
        EXPECT_EQ(ticksToExplosion(*grenade), c.tick) << "fuse " << c.fuse;
        // In the tick of the explosion the blast counter already stands at 1, but without a fuse
        // it does not count at all.
        EXPECT_FLOAT_EQ(grenade->Wait, c.fuse > 0 ? 1.0f : 0.0f)
            << "blast counter, fuse " << c.fuse;
    }
}

TEST_F(GrenadeTest, BlastCircleStaysOpenForAsManyTicksAsTheFuseRoundedUp) {
    for (const float fuse : {1.0f, 2.5f, 3.0f}) {
        Grenade* grenade = drop({0, 200}, fuse);
        ASSERT_GT(ticksToExplosion(*grenade), 0);
        int open = 0;
        // Counts the frames that begin with the circle open, starting right after the explosion.
        // The bound of 20 ends the loop if it never closes.
        for (; open < 20 && blast(*grenade).enabled(); ++open) frames();
        // Fuses of 1, 2.5 and 3 give 1, 3 and 3 ticks.
        EXPECT_EQ(open, static_cast<int>(std::ceil(fuse))) << "fuse " << fuse;
    }
}

TEST_F(GrenadeTest, WithoutAFuseTheBlastStaysOpenUntilTheGrenadeIsGone) {
    Grenade* grenade = drop({0, 200}, 0);
    ASSERT_EQ(ticksToExplosion(*grenade), 1);
    const engine::Ref<engine::SceneObject> object(&grenade->object());
    // 3 s after the explosion, far beyond the few ticks of a grenade with a fuse. The 60 frames
    // further on make 4.2 s, past its removal.
    frames(150);
    ASSERT_TRUE(object);
    EXPECT_TRUE(blast(*grenade).enabled());
    frames(60);
    EXPECT_FALSE(object);
}

TEST_F(GrenadeTest, SettlesOntoTheGrenadeLayerOnItsSixteenthTick) {
    // A fuse of 8 lasts about 80 ticks, so the grenade cannot go off during the 16 watched here.
    Grenade* grenade = drop({0, 200}, 8);
    EXPECT_EQ(grenade->object().layer(), 17);
    frames(15);
    EXPECT_EQ(grenade->object().layer(), 17);
    frames(1);
    EXPECT_EQ(grenade->object().layer(), 13);
}

TEST_F(GrenadeTest, ExplodesWithItsAnimationClipAndSoundCircleAndIsGoneFourSecondsLater) {
    Grenade* grenade = drop({0, 200}, 3);
    ASSERT_EQ(ticksToExplosion(*grenade), 32);
    // Taken right after the frame of the explosion, so the wait below is measured from the bang
    // and not from the drop.
    const float explodedAt = game->time().now;
    const engine::Ref<engine::SceneObject> object(&grenade->object());
    auto& circle = *object->find("Sound_wave")->getComponent<engine::CircleCollider>();
    EXPECT_TRUE(circle.enabled());
    EXPECT_FALSE(object->getComponent<engine::PolygonCollider>()->enabled());
    int bangs = 0;
    for (const auto& played : game->audio().played())
        bangs += played.clip == "sounds/grenade_explosion.wav";
    EXPECT_EQ(bangs, 1);

    // 0.2 s, twice as long as the sound circle stays open.
    frames(10);
    EXPECT_FALSE(circle.enabled()) << "the bang is heard for 0.1 s";
    EXPECT_EQ(object->getComponent<engine::Animator>()->currentState(), "Explode");
    EXPECT_TRUE(object->find("Explosion")->activeSelf());

    while (object && game->time().now - explodedAt < 3.95f) frames();
    // The loop also ends if the grenade goes too early, and this line then fails. Five more
    // frames, 0.1 s, carry the time past four seconds.
    EXPECT_TRUE(object);
    frames(5);
    EXPECT_FALSE(object);
}

TEST_F(GrenadeTest, TellsTheCaptionsItIsAboutToGoOffThenThatItWent) {
    struct Told {
        std::string caption;
        int tick;
        engine::Vec2 at;
    };
    std::vector<Told> told;
    // Starts behind the cues that exist already, so only those of this grenade are read.
    std::uint64_t seen = scene().soundCues().latest();
    Grenade* grenade = drop({0, 200}, 8);  // the template's fuse: 80 ticks, 1.6 s
    for (int tick = 1; tick <= 100; ++tick) {
        frames();
        // Reading moves `seen` on, so each cue is told once; two entries after a hundred reads
        // depend on it. Reading after every frame also gives the tick in which the cue came.
        scene().soundCues().readSince(seen, [&](const engine::SoundCue& cue) {
            told.push_back({cue.caption, tick, cue.position});
        });
    }
    ASSERT_TRUE(grenade->hasExploded());
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].caption, "caption.grenade_fuse");
    EXPECT_EQ(told[1].caption, "caption.explosion");
    // Taking the difference leaves out how long the fuse burned before the warning: 40 ticks of
    // 0.02 s are 0.8 s.
    const int warning = told[1].tick - told[0].tick;
    EXPECT_NEAR(warning, 40, 1) << "0.8 s before the bang";
    EXPECT_NEAR(told[1].at.y, 200.0f, 1.0f) << "where the grenade lies";
}

TEST_F(GrenadeTest, AFuseShorterThanTheWarningIsToldAtOnce) {
    std::uint64_t seen = scene().soundCues().latest();
    drop({0, 200}, 1);
    // A fuse of 1 burns 11 ticks, 0.22 s, which is less than the 0.8 s of warning. Two frames are
    // too few for the explosion, so its caption must not appear yet.
    frames(2);
    std::vector<std::string> told;
    scene().soundCues().readSince(
        seen, [&](const engine::SoundCue& cue) { told.push_back(cue.caption); });
    EXPECT_EQ(told, (std::vector<std::string>{"caption.grenade_fuse"}));
}

TEST_F(GrenadeTest, PushesBodiesByTheirUnnormalisedOffsetTimesOneToFive) {
    // The factor is drawn anew for each blast, so the range is tried several times for each
    // distance.
    for (int trial = 0; trial < 12; ++trial) {
        for (const float away : {2.0f, 4.0f}) {
            Grenade* grenade = drop({0, 200}, 0.5f);
            engine::Body* body = probe({away, 200});
            ASSERT_GT(ticksToExplosion(*grenade), 0);
            const engine::Vec2 v = body->velocity();
            // A body 2 away gets between 2 and 10, one 4 away between 4 and 20. The offset is not
            // brought to length 1, so within the blast the farther body is pushed harder.
            EXPECT_GE(v.x, away - 1e-3f) << "mass 1: the velocity is the impulse";
            EXPECT_LE(v.x, 5 * away + 1e-3f);
            EXPECT_NEAR(v.y, 0.0f, 1e-3f) << "straight away from the centre";
            // Probe and grenade have to be gone before the next round. 220 frames are 4.4 s,
            // longer than an exploded grenade remains.
            scene().destroy(&body->object());
            frames(220);
        }
    }
}

TEST_F(GrenadeTest, HurtsEverySoldierInsideBothSidesAndSparesThoseOutside) {
    // From the grenade at (0, 4) this is about 6 units away; Red2 is about 30 away.
    scene().find("Red1")->setPosition(engine::Vec2(6, 3));
    scene().find("Red2")->setPosition(engine::Vec2(-30, 0));  // hears the bang, far from the blast
    for (const char* enemy : {"Red1", "Red2"})  // so that they do not shoot the player meanwhile
        scene().find(enemy)->getComponent<Tarvolin::Enemy_FieldOfView>()->setEnabled(false);
    frames();
    // A fuse long enough for the grenade to settle onto the layer that reaches the player.
    Grenade* grenade = drop({0, 4}, 2);
    // Read just before the fuse burns down, so whatever the player lost earlier does not count.
    const int playerHp = playerControl().HP;
    ASSERT_GT(ticksToExplosion(*grenade), 0);
    // Damage is written to a controller first and taken from its HP when the controller runs, so
    // the soldiers need a moment after the blast.
    frames(2);
    EXPECT_EQ(playerControl().HP, playerHp - grenade->Damage);
    EXPECT_EQ(enemyControl("Red1").HP, 30 - grenade->Damage);
    EXPECT_TRUE(enemyControl("Red1").DeathTest);
    EXPECT_EQ(enemyControl("Red2").HP, 30) << "inside the sound circle only";
}

TEST_F(GrenadeTest, ASoldierTouchedBeforeTheExplosionIsUnharmed) {
    scene().find("Red1")->setPosition(engine::Vec2(3, 200));
    frames();
    Grenade* grenade = drop({0, 200}, 3);
    // Red1 stands 3 units along +x, in the path of this push.
    grenade->object().getComponent<engine::Body>()->addImpulse({5, 0});  // rolls into the enemy
    // A fuse of 3 lasts 32 ticks, so the touch happens well before the explosion.
    frames(20);
    EXPECT_FALSE(grenade->hasExploded());
    // Far outside the blast. If the earlier touch were remembered as being in range, Red1 would
    // still lose HP.
    scene().find("Red1")->setPosition(engine::Vec2(60, 200));
    ASSERT_GT(ticksToExplosion(*grenade), 0);
    frames(2);
    EXPECT_EQ(enemyControl("Red1").HP, 30);
}

TEST_F(GrenadeTest, ThrowsOffItsPinOnlyWhenTheLevelWantsDebris) {
    drop({0, 200}, 3);
    frames();
    EXPECT_EQ(countNamed("Grenade_Pin"), 1);

    // Builds engine and arena anew with debris off, so the pin from the first half cannot be
    // counted.
    load(false);
    Grenade* grenade = drop({0, 200}, 3);
    frames();
    EXPECT_EQ(countNamed("Grenade_Pin"), 0);
    // The fuse burns on without the pin: 32 ticks in all, one of them used by the frame above.
    EXPECT_EQ(ticksToExplosion(*grenade), 31) << "the first tick has passed already";
}

}  // namespace
