/*
 * Covers two things hit by bullets: the blood splashes they leave and the enemy who carries a
 * shield. The splash test spawns many copies and checks the spread of their random looks and
 * turns. The shield tests fire real bullets along the y axis and compare hit points and played
 * sounds before and after each shot, since both carry over from one shot to the next.
 */
#include <algorithm>
#include <array>

#include "enemy/Enemy_Control.h"
#include "enemy/Folow_Point_Control.h"
#include "engine/audio/AudioOutput.h"
#include "engine/draw/SpriteRenderer.h"
#include "environment/Blood_Control.h"
#include "environment/Bullet.h"
#include "environment/EnvironmentArena.h"

using Tarvolin::Blood_Control;

namespace {

using BloodControlTest = EnvironmentArena;

TEST_F(BloodControlTest, SplashesShowTheThreeLooksAboutEquallyAtARandomTurnNeverZero) {
    engine::Template splash = loadTemplate("prefabs/blood_hit.json");
    std::array<int, 3> looks{};
    // The two extremes start at opposite ends, so the first splash replaces them both.
    float lowest = 360.0f;
    float highest = 0.0f;
    constexpr int kSplashes = 600;
    for (int i = 0; i < kSplashes; ++i) {
        engine::SceneObject* copy = scene().spawn(splash, engine::Vec3(), 0.0f);
        frames();
        const auto* blood = copy->getComponent<Blood_Control>();
        const auto* sprite = copy->getComponent<engine::SpriteRenderer>();
        // ASSERT rather than EXPECT, because the look is used as an array index below and must be
        // 1 to 3.
        ASSERT_GE(blood->look(), 1);
        ASSERT_LE(blood->look(), 3);
        const engine::Sprite& shown = blood->look() == 1   ? blood->bloodSprite1
                                      : blood->look() == 2 ? blood->bloodSprite2
                                                           : blood->bloodSprite3;
        EXPECT_EQ(sprite->sprite(), shown);
        ++looks[blood->look() - 1];
        lowest = std::min(lowest, copy->localRotation());
        highest = std::max(highest, copy->localRotation());
        // Removes each splash before the next, so 600 of them do not pile up in the scene.
        scene().destroy(copy);
    }
    // About 200 of each are expected. Chance alone gives a standard deviation of roughly 11.5, so
    // a margin of 60 is more than five of those and practically never fails for an even choice.
    for (int count : looks) EXPECT_NEAR(count, kSplashes / 3, 60);
    EXPECT_GE(lowest, 1.0f);
    EXPECT_LE(highest, 360.0f);
    // Guards against turns bunched in one part of the circle, which the two limits above would let
    // through.
    EXPECT_GT(highest - lowest, 300.0f);
}

/// The real riot shield bearer, standing still, facing +y; rifle bullets fired at it from afar.
class ShieldTest : public EnvironmentArena {
protected:
    void SetUp() override {
        EnvironmentArena::SetUp();
        bearer = spawn("prefabs/enemy_shield.json", {0, 0});
        ASSERT_TRUE(bearer);
        // Stops the bearer from walking or turning, so that front and back stay where the shots
        // expect them.
        bearer->getComponent<Tarvolin::Folow_Point_Control>()->setEnabled(false);
        rifleBullet = loadTemplate("prefabs/bullet_rifle.json");
        frames(3);
    }
    void fire(engine::Vec2 from, float rotation) {
        engine::SceneObject* shot = scene().spawn(rifleBullet, engine::Vec3(from, 0.0f), rotation);
        // Marks the shot as coming from the other side before it flies.
        shot->getComponent<Tarvolin::Bullet>()->parentTag = "Blue team";
        frames(30);
    }
    // Counts every ring since the engine started, so callers take the difference around a shot.
    int shieldRings() const {
        int n = 0;
        for (const auto& played : game->audio().played())
            n += played.clip == "sounds/shield_hit.wav";
        return n;
    }
    int hitPoints() const {
        // The hit points sit on the child object named Soldier, not on the spawned root.
        return bearer->find("Soldier")->getComponent<Tarvolin::Enemy_Control>()->HP;
    }

    engine::SceneObject* bearer = nullptr;
    engine::Template rifleBullet;
};

TEST_F(ShieldTest, TheShieldStopsABulletFromTheFrontAndNotOneFromBehind) {
    const struct {
        const char* side;
        engine::Vec2 from;
        float rotation;
        int rings;
        // The bearer faces +y. A shot from y = 45 turned by -90 flies down onto the shield, one
        // from y = -45 turned by 90 flies up into the back.
        bool hurt;
    } cases[] = {{"front", {-1.1f, 45.0f}, -90.0f, 1, false},
                 {"behind", {-1.1f, -45.0f}, 90.0f, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        const int rings = shieldRings();
        const int hp = hitPoints();
        // Both shots hit the same bearer, so the values read just before each one are its
        // baseline.
        fire(c.from, c.rotation);
        EXPECT_EQ(shieldRings() - rings, c.rings);
        EXPECT_EQ(hitPoints() < hp, c.hurt);
    }
}

TEST_F(ShieldTest, OneBulletHurtsOnlyTheFirstOfTwoSoldiersStandingCloseInItsPath) {
    // Stands between the muzzle at y = -45 and the bearer at the origin, on the bullet's own line
    // x = -1.1.
    engine::SceneObject* front = spawn("prefabs/enemy_rifleman.json", {-1.1f, -6.5f});
    ASSERT_TRUE(front);
    front->getComponent<Tarvolin::Folow_Point_Control>()->setEnabled(false);
    auto* frontControl = front->find("Soldier")->getComponent<Tarvolin::Enemy_Control>();
    const int frontHp = frontControl->HP;
    const int hp = hitPoints();
    // Fired from behind, where the shield gives no cover. If the bearer keeps its hit points, it
    // is because the first soldier stopped the bullet.
    fire({-1.1f, -45.0f}, 90.0f);
    EXPECT_LT(frontControl->HP, frontHp);
    EXPECT_EQ(hitPoints(), hp) << "the bearer behind the first soldier";
}

}  // namespace
