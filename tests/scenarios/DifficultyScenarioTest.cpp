/*
 * Writes a difficulty into a fresh settings folder, loads level 1 with it and compares each enemy
 * before and after the first frame. The values as written have to be read between loading the
 * scene and running that frame, because they are the base every expected figure is computed from.
 * A second stage then lets one enemy fire and checks the damage on the bullet that actually
 * appears in the scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "enemy/Enemy_Control.h"
#include "enemy/Folow_Point_Control.h"
#include "environment/Bullet.h"
#include "soldier/Soldier_Control.h"
#include "support/ScriptedGame.h"
#include "world/Difficulty.h"

namespace {

using testing_support::freshFolder;
using testing_support::ScriptedGame;

struct Written {
    float mainRate;
    float secRate;
    int mainDamage;
    int secDamage;
};

// Yields 0 when the template, its root or its Bullet is absent, so an enemy lacking a second
// bullet can still be recorded.
int templateDamage(const engine::Template& bullet) {
    const auto* written =
        bullet && bullet->root ? bullet->root->getComponent<Tarvolin::Bullet>() : nullptr;
    return written ? written->Damage : 0;
}

std::vector<Tarvolin::Enemy_Control*> enemiesOf(const ScriptedGame& play) {
    std::vector<Tarvolin::Enemy_Control*> enemies;
    for (const auto& top : play.scene().root().children()) {
        std::vector<Tarvolin::Enemy_Control*> below;
        top->getComponentsInChildren(below);  // the reinforcements, still held back, start later
        enemies.insert(enemies.end(), below.begin(), below.end());
    }
    return enemies;
}

/// Level 1 at each difficulty: before its first frame every enemy is as the level wrote it; from
/// then on its fire rates and the damage of its bullets are scaled by the stated factors, and
/// Regular leaves them exactly as written. The player's own weapons are never scaled.
class DifficultyScenarioTest : public ::testing::TestWithParam<const char*> {};

TEST_P(DifficultyScenarioTest, EnemyFireRatesAndBulletDamageFollowTheChoice) {
    const std::string dir = freshFolder(std::string("difficulty-") + GetParam());
    // The temporary stream closes at the end of this statement, so the settings are complete on
    // disk before the game is constructed with that folder.
    std::ofstream(dir + "/settings.json") << R"({"difficulty": ")" << GetParam() << R"("})";
    ScriptedGame play("1", dir);
    const Tarvolin::Difficulty& chosen = Tarvolin::difficultyNamed(GetParam());
    // Guards the lookup: the factors used below must belong to the difficulty under test.
    ASSERT_STREQ(chosen.name, GetParam());

    const std::vector<Tarvolin::Enemy_Control*> enemies = enemiesOf(play);
    ASSERT_GE(enemies.size(), 6u);
    std::vector<Written> written;
    for (const Tarvolin::Enemy_Control* e : enemies)
        written.push_back({e->mainWepFireRate, e->secWepFireRate, templateDamage(e->mainBullet),
                           templateDamage(e->secBullet)});
    auto* me = play.component<Tarvolin::Soldier_Control>("Player/Soldier_default");
    const float myRate = me->mainWepFireRate;
    play.frames(1);

    for (std::size_t i = 0; i < enemies.size(); ++i) {
        const Tarvolin::Enemy_Control& e = *enemies[i];
        const Written& w = written[i];
        const std::string who = e.object().path();
        ASSERT_GT(w.mainDamage, 0) << who;
        EXPECT_FLOAT_EQ(e.mainWepFireRate, w.mainRate * chosen.enemyFireRate) << who;
        EXPECT_FLOAT_EQ(e.secWepFireRate, w.secRate * chosen.enemyFireRate) << who;
        // lround rounds halves away from zero: a written damage of 25 at a factor of 0.5 would
        // have to give 13, not 12.
        EXPECT_EQ(e.bulletDamage(e.mainBullet),
                  static_cast<int>(std::lround(w.mainDamage * chosen.enemyDamage)))
            << who;
        // EXPECT_FLOAT_EQ above tolerates a few units in the last place; here the rates must match
        // exactly.
        if (std::string(GetParam()) == "regular") {
            EXPECT_EQ(e.mainWepFireRate, w.mainRate) << who;
            EXPECT_EQ(e.secWepFireRate, w.secRate) << who;
            EXPECT_EQ(e.bulletDamage(e.mainBullet), w.mainDamage) << who;
            EXPECT_EQ(e.bulletDamage(e.secBullet), w.secDamage) << who;
        }
    }
    EXPECT_EQ(me->mainWepFireRate, myRate);

    // A guard brought up before the soldier fires: its bullet carries the scaled damage.
    Tarvolin::Enemy_Control& guard = *enemies.front();
    engine::SceneObject* root = guard.object().parent();
    root->getComponent<Tarvolin::Folow_Point_Control>()->setEnabled(false);
    root->setPosition(play.find("Player")->position().xy() + engine::Vec2{0.0f, 16.0f});
    const Tarvolin::Bullet* fired = nullptr;
    ASSERT_TRUE(play.framesUntil(
        [&] {
            // Matching parentTransform against the guard's root leaves out bullets of other
            // shooters, and the null test skips those with no parent set.
            for (const auto& top : play.scene().root().children())
                if (const auto* b = top->getComponent<Tarvolin::Bullet>(); b && b->parentTransform)
                    if (b->parentTransform.get() == root) fired = b;
            return fired != nullptr;
        },
        300));
    // Read before any further frame runs, since fired is a plain pointer into the scene.
    const int damage = fired->Damage;
    // The guard may have fired either weapon, so both scaled damages are accepted.
    EXPECT_TRUE(damage == guard.bulletDamage(guard.mainBullet) ||
                damage == guard.bulletDamage(guard.secBullet))
        << damage;
}

// Each value serves both as the stored setting and as the test name's suffix, so it must stay
// alphanumeric for GoogleTest.
INSTANTIATE_TEST_SUITE_P(Choices, DifficultyScenarioTest,
                         ::testing::Values("recruit", "regular", "veteran"),
                         [](const auto& choice) { return std::string(choice.param); });

}  // namespace
