#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "enemy/EnemyArena.h"
#include "engine/Engine.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"

using enemy_testing::EnemyArena;

namespace {

const char* const kEnemyTemplates[] = {"Rifleman", "Pistol_Guard", "Shield", "VIP"};

class EnemyOwnBulletTest : public EnemyArena {
protected:
    void SetUp() override { load("chase_arena.json"); }

    /// Leaves only `enemy` of the four in the level.
    void keepOnly(const std::string& enemy) {
        for (const char* name : kEnemyTemplates)
            if (name != enemy) find(name)->setActive(false);
    }

    static float bulletRadius(engine::Scene& scene, const engine::Template& bullet) {
        engine::SceneObject* shot = scene.spawn(bullet, engine::Vec3{0, -3000, 0}, 0.0f);
        const float radius = shot->getComponent<engine::CircleCollider>()->radius();
        scene.destroy(shot, 0.0f);
        return radius;
    }
};

// A bullet fired in a physics tick gets its push only when it starts, after the step: for that
// one step it stands at the muzzle while its shooter walks on. The muzzle must lie far enough
// ahead that a soldier walking at its top speed (the alarm doubles the push) cannot reach it.
TEST_F(EnemyOwnBulletTest, MuzzleLiesBeyondWhatTheShooterWalksInOneStep) {
    for (const char* enemy : kEnemyTemplates) {
        SCOPED_TRACE(enemy);
        engine::SceneObject& root = *find(enemy);
        const engine::Body& body = *root.getComponent<engine::Body>();
        const float bodyRadius = root.getComponent<engine::CircleCollider>()->radius();
        const Tarvolin::Folow_Point_Control& walk = route(enemy);
        Tarvolin::Enemy_Control& fighter = combat(enemy);
        const float push = 2.0f * std::max(walk.moveSpeed, walk.aimMoveSpeed);
        const float step = push / (body.mass() * body.linearDrag()) * game->time().fixedDelta;

        ASSERT_TRUE(fighter.SpawnBullet);
        const engine::Vec2 muzzle = fighter.SpawnBullet->position().xy() - root.position().xy();
        const engine::Vec2 afterStep = muzzle - root.up() * step;
        for (const engine::Template* bullet : {&fighter.mainBullet, &fighter.secBullet})
            EXPECT_GT(afterStep.length(), bodyRadius + bulletRadius(*game->scene(), *bullet))
                << "muzzle " << muzzle.x << ", " << muzzle.y << "; one step at top speed " << step;
    }
}

TEST_F(EnemyOwnBulletTest, SoldierChasingUnderAlarmWhileFiringIsNeverHitByItsOwnBullets) {
    for (const char* enemy : kEnemyTemplates) {
        SCOPED_TRACE(enemy);
        SetUp();
        keepOnly(enemy);
        hub->Alarm = true;
        placePlayer({0, 500});
        frames(1);  // every component has started before the target comes into view
        const Tarvolin::Enemy_Control& fighter = combat(enemy);
        const int hp = fighter.HP;
        int shots = 0;
        for (int frame = 0; frame < 600 && fighter.HP == hp; ++frame) {
            // The target keeps 38 units ahead: seen, engaged and followed at full pace.
            placePlayer(find(enemy)->position().xy() + engine::Vec2{0, 38});
            const int loaded = fighter.mainBullets + fighter.secBullets;
            frames(1);
            shots += std::max(0, loaded - fighter.mainBullets - fighter.secBullets);
        }
        EXPECT_EQ(fighter.HP, hp) << "hit by its own bullet after " << shots << " shots";
        if (fighter.HP != hp) continue;
        EXPECT_GT(shots, 10) << "it fired while it walked";
        EXPECT_GT(find(enemy)->position().y, 100.0f) << "it walked";
    }
}

}  // namespace
