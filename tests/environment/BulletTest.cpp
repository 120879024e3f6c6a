/*
 * Flies bullets spawned from the rifle template at boxes and soldiers built in code, and checks
 * arming, flight, stopping, damage and alarms. A test places its targets, fires, steps the engine
 * in frames of 0.02 s and then reads the result from the components. The bullet covers about 5
 * units a frame, and the distances and frame counts below follow from that. Bullets leave the
 * scene by themselves, so a test that outlives one holds an engine::Ref, which turns false once
 * the object is gone. Tests that loop over cases call SetUp again to begin each case with a new
 * engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "enemy/Enemy_Control.h"
#include "enemy/Folow_Point_Control.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Problems.h"
#include "engine/core/Scene.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "environment/Bullet.h"
#include "soldier/Soldier_Control.h"
#include "support/TestEngine.h"

using Tarvolin::Bullet;

namespace {

using testing_support::gameAssets;

/// Real bullet templates fired along +x into obstacles built in code.
class BulletTest : public ::testing::Test {
protected:
    // Tests also call this in the middle of their run. It replaces the engine, so pointers into
    // the earlier scene are dead afterwards and targets have to be built anew; `shooter` is
    // renewed here.
    void SetUp() override {
        game = testing_support::makeEngine(gameAssets());
        game->newEmptyScene("Range");
        engine::Problems problems;
        engine::ContentLoader loader = game->contentLoader();
        rifleBullet = loader.loadTemplate("prefabs/bullet_rifle.json", problems);
        ASSERT_TRUE(rifleBullet) << problems.describe();
        shooter = scene().createObject("Shooter");
        shooter->setTag("Blue team");
    }
    engine::Scene& scene() { return *game->scene(); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) game->frame(0.02f);
    }

    // Shooter and team are written after the spawn but before the next frame, so they are in place
    // when the bullet first moves. The returned pointer is good only while the bullet lives.
    Bullet* fire(engine::Vec2 from = {0, 0}, const char* team = "Blue team") {
        engine::SceneObject* object = scene().spawn(rifleBullet, engine::Vec3(from, 0), 0.0f);
        Bullet* bullet = object->getComponent<Bullet>();
        bullet->parentTransform = shooter;
        bullet->parentTag = team;
        return bullet;
    }
    /// A box of the given tag and layer with its left face at x.
    engine::SceneObject* box(const char* tag, const char* layer, float x, float width = 1.0f) {
        auto object = std::make_unique<engine::SceneObject>(tag);
        object->setTag(tag);
        object->setLayer(*game->project().layerByName(layer));
        // The position is the centre of the box: with a width of 1 and its face at 20 it sits at
        // 20.5. The height of 20 reaches from -10 to 10, across the line of fire at y = 0.
        object->setPosition(engine::Vec2(x + width / 2, 0));
        object->addComponent<engine::BoxCollider>()->setSize({width, 20});
        return scene().addObject(std::move(object));
    }
    /// A soldier root of a team whose controller is switched off, so that the written damage stays.
    template <class Controller>
    Controller* soldierRoot(const char* team, const char* layer, float x) {
        auto root = std::make_unique<engine::SceneObject>(team);
        root->setTag(team);
        root->setLayer(*game->project().layerByName(layer));
        root->setPosition(engine::Vec2(x, 0));
        root->addComponent<engine::Body>()->setBodyType(engine::BodyType::Static);
        // The near edge of the circle lies 2 units before x, so a root at 20 is met at 18.
        root->addComponent<engine::CircleCollider>()->setRadius(2);
        // Only an enemy's root carries the follower. It is switched off like the controller, so
        // the flags that a hit writes stay until the test reads them.
        if constexpr (std::is_same_v<Controller, Tarvolin::Enemy_Control>)
            root->addComponent<Tarvolin::Folow_Point_Control>()->setEnabled(false);
        auto child = std::make_unique<engine::SceneObject>("Soldier");
        child->addComponent<Controller>()->setEnabled(false);
        root->addChild(std::move(child));
        engine::SceneObject* placed = scene().addObject(std::move(root));
        // The controller sits on the child, while tag, layer and collider are on the root: a hit
        // on the root has to find its way down to it.
        return placed->find("Soldier")->getComponent<Controller>();
    }
    int alive(const std::vector<engine::Ref<engine::SceneObject>>& bullets) const {
        int n = 0;
        for (const auto& b : bullets) n += b ? 1 : 0;
        return n;
    }
    /// Fires `count` bullets at once from the origin and says how many are still flying later.
    int survivors(int count, int framesLater) {
        // Refs instead of pointers, because bullets that stop are removed while the frames run.
        std::vector<engine::Ref<engine::SceneObject>> bullets;
        for (int i = 0; i < count; ++i) bullets.emplace_back(&fire()->object());
        frames(framesLater);
        return alive(bullets);
    }

    std::unique_ptr<engine::Engine> game;
    engine::Template rifleBullet;
    engine::SceneObject* shooter = nullptr;
};

TEST_F(BulletTest, ArmsOnItsSixthPhysicsTickAndStaysArmed) {
    Bullet* bullet = fire({0, 50});
    frames(1);  // first frame: set-up and the first tick
    // Looks after each of the ticks 1 to 5 and then steps on, so the bullet has had six ticks when
    // the loop ends.
    for (int tick = 1; tick < 6; ++tick) {
        EXPECT_FALSE(bullet->armed()) << tick;
        frames();
    }
    EXPECT_TRUE(bullet->armed());
    frames(5);
    EXPECT_FLOAT_EQ(bullet->Wait, 0.6f) << "it stops growing once armed";
}

TEST_F(BulletTest, FliesAboutTwoHundredFiftyUnitsASecondAndIsRemovedAfterTwoSeconds) {
    engine::Ref<engine::SceneObject> bullet(&fire()->object());
    // 51 frames are 1.02 s. The margin of 10 units is about two frames of flight.
    frames(51);
    ASSERT_TRUE(bullet);
    EXPECT_NEAR(bullet->position().x, 250, 10);
    // 99 frames in all, just short of two seconds; the two frames after them make 2.02 s.
    frames(48);
    EXPECT_TRUE(bullet) << "1.98 s";
    frames(2);
    EXPECT_FALSE(bullet);
}

TEST_F(BulletTest, StopsAtAWallOrADoorWithItsHitSpriteAndIsRemovedJustAfter) {
    for (const char* tag : {"Wall", "Door"}) {
        SCOPED_TRACE(tag);
        SetUp();
        box(tag, tag, 20);
        Bullet* bullet = fire();
        engine::Ref<engine::SceneObject> object(&bullet->object());
        const auto* picture = object->getComponentInChildren<engine::SpriteRenderer>();
        int flying = 0;
        // The hit sprite marks the stop. Stepping by single frames catches the bullet before it is
        // removed, and the bound of 10 ends the loop if it never stops; a face at 20 is about four
        // frames away.
        while (picture->sprite() != bullet->hitSprite && flying < 10) {
            frames();
            ++flying;
        }
        ASSERT_TRUE(object);
        EXPECT_EQ(picture->sprite(), bullet->hitSprite);
        // One frame of flight is about 5 units, so the stopping place may be off by that much.
        EXPECT_NEAR(object->position().x, 20, 5) << "stopped at the " << tag;
        frames(2);
        EXPECT_FALSE(object) << "removed 0.02 s after stopping";
    }
}

TEST_F(BulletTest, WallOrDoorThenSoldierWithinTheStopHurtsNobodyButUntaggedThenSoldierDoes) {
    struct Case {
        const char* tag;
        const char* layer;
        const char* team;
        int damage;
    };
    // The bullet is always fired for the blue team, so the blue rows also say that a soldier of
    // the shooter's own side is hurt.
    const Case cases[] = {
        {"Wall", "Wall", "Blue team", 0},         {"Door", "Door", "Blue team", 0},
        {"Untagged", "Default", "Blue team", 10}, {"Wall", "Wall", "Red team", 0},
        {"Door", "Door", "Red team", 0},          {"Untagged", "Default", "Red team", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " before the " + c.team);
        SetUp();
        // The box ends at 20.5 and the soldier's circle begins at 21. A single frame of flight can
        // touch both, and the wall or door must still keep the soldier from harm.
        box(c.tag, c.layer, 20, 0.5f);
        // The two controllers are different types, so only the address of the damage is kept.
        // Making one side a std::string compares the text; two char pointers would compare
        // addresses.
        int* damage = c.team == std::string("Red team")
                          ? &soldierRoot<Tarvolin::Enemy_Control>(c.team, "Enemy", 23)->Damage
                          : &soldierRoot<Tarvolin::Soldier_Control>(c.team, "Player", 23)->Damage;
        fire();
        frames(12);
        EXPECT_EQ(*damage, c.damage);
    }
}

TEST_F(BulletTest, EachHitIsNotedWithItsShooterInTheLog) {
    soldierRoot<Tarvolin::Enemy_Control>("Red team", "Enemy", 20);
    fire();
    frames(8);
    std::vector<std::string> traces;
    // Only trace lines count, and comparing the whole list also fails if the same hit is noted
    // twice.
    for (const engine::Log::Line& line : game->log().lines())
        if (line.level == engine::Log::Level::Trace) traces.push_back(line.text);
    EXPECT_EQ(traces, std::vector<std::string>{"bullet hit Red team fired by Shooter"});
}

TEST_F(BulletTest, PlayersShotTurnsAnUnawareEnemyOnTheShooterAndRaisesItsAlarm) {
    auto* enemy = soldierRoot<Tarvolin::Enemy_Control>("Red team", "Enemy", 20);
    auto* follower = enemy->object().parent()->getComponent<Tarvolin::Folow_Point_Control>();
    fire();
    frames(8);
    EXPECT_EQ(enemy->Damage, 10);
    EXPECT_TRUE(follower->targetInSight);
    EXPECT_EQ(follower->AimTarget.get(), shooter);
    EXPECT_TRUE(follower->Alarm);

    // A second hit while it has its target changes nothing; an enemy's shot never alarms.
    engine::SceneObject* other = scene().createObject("Other");
    // targetInSight is still true from the first hit, so this shot has to leave the new target
    // alone.
    follower->AimTarget = other;
    fire();
    frames(8);
    EXPECT_EQ(follower->AimTarget.get(), other);

    // Both flags are cleared first, otherwise the values left by the first hit would hide whether
    // the red shot set them.
    follower->targetInSight = false;
    follower->Alarm = false;
    fire({0, 0}, "Red team");
    frames(8);
    EXPECT_FALSE(follower->targetInSight);
    EXPECT_FALSE(follower->Alarm);
}

TEST_F(BulletTest, DeadEnemyRetaggedDeathTakesNoDamage) {
    auto* enemy = soldierRoot<Tarvolin::Enemy_Control>("Red team", "Enemy", 20);
    // Collider and layer stay as they were, so the tag alone tells this root from a living enemy.
    enemy->object().parent()->setTag("Death");
    fire();
    frames(8);
    EXPECT_EQ(enemy->Damage, 0);
}

TEST_F(BulletTest, UnarmedBulletsPassThroughBlocksAndTables) {
    for (const char* tag : {"Block", "Table"}) {
        SetUp();
        box(tag, "Obstacle", 8);  // reached on the second tick
        // Six frames carry the bullets to about 30, well past the box. If the chance of stopping
        // applied to unarmed bullets, 200 survivors out of 200 would be practically impossible.
        EXPECT_EQ(survivors(200, 6), 200) << tag;
    }
}

TEST_F(BulletTest, ArmedBulletsStopAtBlocksFourTimesInFiveAndAtTablesOnceInThree) {
    struct Case {
        const char* tag;
        double stopShare;
    };
    constexpr int kBullets = 600;
    for (const Case c : {Case{"Block", 0.8}, Case{"Table", 1.0 / 3.0}}) {
        SetUp();
        box(c.tag, "Obstacle", 45);  // reached on the tenth tick, well after arming
        // 14 frames leave four after the box is reached, enough for stopped bullets to be removed
        // and drop out of the count.
        const double stopped = 1.0 - static_cast<double>(survivors(kBullets, 14)) / kBullets;
        // Four standard deviations either side.
        const double spread = 4.0 * std::sqrt(c.stopShare * (1 - c.stopShare) / kBullets);
        EXPECT_NEAR(stopped, c.stopShare, spread) << c.tag;
    }
}

}  // namespace
