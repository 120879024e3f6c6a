/*
 * Shoots at a real crate in a physics scene and checks its hit points, sprites, collider and
 * debris at each stage of damage. A test may change the crate's values, then calls start once to
 * run its first frame, and only then lets bullets or grenades hit it. The damage arrives through
 * collisions, so each helper runs enough frames for the contact to take place before the test
 * looks at the crate.
 */
#include "engine/core/Assets.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "environment/Block_Control.h"
#include "environment/Bullet.h"
#include "environment/EnvironmentArena.h"
#include "environment/Grenade.h"
#include "world/WorldNames.h"

using Tarvolin::Block_Control;

namespace {

/// The real crate at the origin, shot along +x by real rifle bullets.
class BlockControlTest : public EnvironmentArena {
protected:
    void SetUp() override {
        EnvironmentArena::SetUp();
        rifleBullet = loadTemplate("prefabs/bullet_rifle.json");
        crate = spawn("prefabs/block.json", {0, 0});
        ASSERT_TRUE(crate);
        // These pointers belong to the crate just spawned and are renewed with every SetUp.
        block = crate->getComponent<Block_Control>();
        sprite = crate->getComponent<engine::SpriteRenderer>();
    }
    /// The level's HP, then the first frame, whose set-up takes it.
    void start(int hp = 30) {
        block->HP = hp;
        frames();
    }
    /// One bullet of `damage` fired from `distance` units left of the crate, flown to its end.
    void shoot(int damage, float distance = 45.0f) {
        engine::SceneObject* shot =
            scene().spawn(rifleBullet, engine::Vec3(-distance, 0.0f, 0.0f), 0.0f);
        // Set before the first frame of flight, in place of the damage stored in the template.
        shot->getComponent<Tarvolin::Bullet>()->Damage = damage;
        frames(25);
    }
    /// A test object tagged "Grenade" with an arming counter, set down on the crate.
    void grenadeTouch(float wait, int damage) {
        auto object = std::make_unique<engine::SceneObject>("Grenade");
        object->setTag("Grenade");
        object->setLayer(*game->project().layerByName("Grenade"));
        // Starts clear of the crate and is moved onto it two frames later, so the contact begins
        // while both are already in the scene.
        object->setPosition(engine::Vec2(0.0f, 30.0f));
        object->addComponent<engine::Body>();
        auto* circle = object->addComponent<engine::CircleCollider>();
        circle->setTrigger(true);
        circle->setRadius(1.0f);
        auto* grenade = object->addComponent<Tarvolin::Grenade>();
        grenade->Wait = wait;
        grenade->Damage = damage;
        grenade->setEnabled(false);  // its fuse stands still: the crate sees the arming it is given
        // The scene takes over ownership and leaves the unique_ptr empty, so only the returned
        // pointer may be used from here on.
        engine::SceneObject* placed = scene().addObject(std::move(object));
        frames(2);
        placed->setPosition(engine::Vec2(0.0f, 3.0f));
        frames(2);
        // Removed again so that a second call makes a fresh contact with its own grenade.
        scene().destroy(placed);
        frames();
    }
    // Counts all debris in the scene so far, so it grows with each stage: 1 after the crack, 2
    // after the break.
    int debrisCount() const { return countNamed("Debris"); }

    engine::Template rifleBullet;
    engine::SceneObject* crate = nullptr;
    Block_Control* block = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
};

// With 30 points the half is 15 and the 16th hit leaves 14, the first value below it. With 5 the
// half is 2, not 2.5, so the third hit, leaving 2, does not crack the crate but the fourth does.
TEST_F(BlockControlTest, CracksBelowHalfItsHitPointsByIntegerDivisionAndBreaksAtNone) {
    struct Case {
        int hp;
        int hitsToCrack;
    };
    for (const Case c : {Case{30, 16}, Case{5, 4}}) {
        SCOPED_TRACE(c.hp);
        // Builds the arena and the crate anew, so the second case does not start with the rubble
        // of the first.
        SetUp();
        start(c.hp);
        for (int hit = 1; hit < c.hitsToCrack; ++hit) shoot(1);
        EXPECT_FALSE(block->cracked());
        EXPECT_EQ(sprite->sprite(), block->wholeSprite);
        shoot(1);
        EXPECT_TRUE(block->cracked());
        EXPECT_EQ(sprite->sprite(), block->brokenSprite);
        EXPECT_EQ(debrisCount(), 1);
        // Goes on until one hit point is left. With 5 points the loop does not run, since the
        // fourth hit already left one.
        for (int hit = c.hitsToCrack + 1; hit < c.hp; ++hit) shoot(1);
        EXPECT_EQ(sprite->sprite(), block->brokenSprite) << "one hit point left";
        shoot(1);
        EXPECT_EQ(sprite->sprite(), block->destroySprite);
        EXPECT_EQ(debrisCount(), 2);
    }
}

TEST_F(BlockControlTest, OneHitFromFifteenToNoneShowsCrackThenRubbleWithDebrisTwice) {
    start();
    shoot(15);
    ASSERT_EQ(block->hitPointsLeft(), 15);
    EXPECT_FALSE(block->cracked()) << "15 is not below 30 / 2";
    // From 15 to 0 in one hit passes both limits, so the crack and the break each leave their
    // debris while the rubble sprite is the one that stays.
    shoot(15);
    EXPECT_TRUE(block->cracked());
    EXPECT_EQ(sprite->sprite(), block->destroySprite);
    EXPECT_EQ(debrisCount(), 2);
}

TEST_F(BlockControlTest, RubbleLiesUnderTheCorpsesAndIgnoresEveryLaterHit) {
    start();
    shoot(30);
    ASSERT_EQ(sprite->sprite(), block->destroySprite);
    EXPECT_EQ(sprite->sortingOrder(), -23);
    EXPECT_EQ(sprite->sortingOrder(), *Tarvolin::corpseSortingOrder("Foots") - 1)
        << "one step below the lowest order of a corpse";
    // With the collider off, later bullets and grenades have nothing to touch.
    EXPECT_FALSE(crate->getComponent<engine::BoxCollider>()->enabled());
    const int debris = debrisCount();
    shoot(30);
    grenadeTouch(1.0f, 30);
    EXPECT_EQ(debrisCount(), debris);
    EXPECT_EQ(block->hitPointsLeft(), 0);
}

TEST_F(BlockControlTest, UnarmedBulletIsHarmless) {
    start();
    // Fired from only 6 units away, the bullet arrives before it is armed. From 45 units it does
    // its damage.
    shoot(29, 6.0f);
    EXPECT_EQ(block->hitPointsLeft(), 30);
    EXPECT_FALSE(block->cracked());
    shoot(29, 45.0f);
    EXPECT_EQ(block->hitPointsLeft(), 1) << "the same bullet, armed";
}

// A counter of exactly 0.5 is not yet armed, 0.6 is. The armed one takes 30 to 10, which is below
// 15 and cracks the crate.
TEST_F(BlockControlTest, GrenadeHurtsOnceArmed) {
    start();
    grenadeTouch(0.5f, 20);
    EXPECT_EQ(block->hitPointsLeft(), 30);
    grenadeTouch(0.6f, 20);
    EXPECT_EQ(block->hitPointsLeft(), 10);
    EXPECT_TRUE(block->cracked());
}

TEST_F(BlockControlTest, BlockWithoutRubbleKeepsItsPlaceAndStopsCountingAtNone) {
    block->destroySprite = nullptr;
    start();
    shoot(25);
    shoot(25);
    shoot(25);
    // The hits give 5, then -20. The third would give -45, but nothing is subtracted once the
    // points are used up. The value is not held at zero.
    EXPECT_EQ(block->hitPointsLeft(), -20);
    EXPECT_TRUE(crate->getComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(sprite->sprite(), block->brokenSprite);
}

}  // namespace
