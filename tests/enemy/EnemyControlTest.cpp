/*
 * Drives single soldiers of the arena through their public fields and named calls, steps the game
 * by frames of 0.02 s, and checks ammunition, noise, pose, weapon parts and death. Values that are
 * not public are read through the state dump. Every test begins one frame after loading, when the
 * soldiers' set-up has run; tests of the set-up itself load the arena again and act before its
 * first frame. Loading replaces the game, so references to soldiers must be taken after it.
 */
#include <cmath>
#include <vector>

#include "EnemyArena.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentLoader.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "world/WorldNames.h"

using namespace enemy_testing;

namespace {

class EnemyControlTest : public EnemyArena {
protected:
    void SetUp() override {
        EnemyArena::SetUp();
        frames(1);
    }
    /// Opens the fire window and tells the soldier a target is in the line of fire.
    void readyToFire(Tarvolin::Enemy_Control& soldier) {
        // Both halves are needed for a shot: with the window open but TargetIn false, the magazine
        // stays full.
        soldier.call("ShootON");
        soldier.TargetIn = true;
    }
    int spawnedNamed(const std::string& name) const {
        int n = 0;
        // Only direct children of the scene root are looked at, which is where bullets, splashes
        // and pools are found; an object of that name deeper in the tree is not counted.
        for (const auto& top : game->scene()->root().children()) n += top->name() == name;
        return n;
    }
};

TEST_F(EnemyControlTest, FireRateZeroShootsEveryPhysicsTickEvenWhileReloading) {
    auto& soldier = combat("Patrol");
    soldier.mainWepFireRate = 0;
    soldier.mainBullets = 0;
    soldier.call("AimModON");
    frames(1);  // the empty magazine is reloaded: full at once, Reload set, fire window closed
    ASSERT_TRUE(state(soldier, "Reload"));
    ASSERT_EQ(soldier.mainBullets, 30);
    // The reload closed the fire window, so it has to be opened again. Reload itself stays set,
    // which makes the following shots fall within a reload: 30 rounds less one in each of 10 ticks
    // leaves 20.
    readyToFire(soldier);
    frames(10);
    EXPECT_EQ(soldier.mainBullets, 20) << "one shot in each of 10 physics ticks";
    EXPECT_TRUE(state(soldier, "Reload"));
    EXPECT_EQ(spawnedNamed("Rifle_Bullet"), 10);
}

TEST_F(EnemyControlTest, TimedFireKeepsItsIntervalAcrossAWeaponChange) {
    auto& soldier = combat("Patrol");
    soldier.mainWepFireRate = 10;
    soldier.secWepFireRate = 10;
    readyToFire(soldier);
    std::vector<float> shots;
    int main = soldier.mainBullets, sec = soldier.secBullets;
    // A rate of 10 means 0.1 s between shots, or five frames. The 60 frames cover 1.2 s, and the
    // weapon changes after three of them, 0.06 s in, before a second shot is due.
    for (int f = 0; f < 60; ++f) {
        if (f == 3) soldier.call("FlipBoolWepon");  // the pistol comes out between two shots
        frames(1);
        // A shot is recognised by a change in either magazine, so the list of times runs on across
        // both weapons. A reload would count as well, but the soldier is not aiming and does not
        // reload.
        if (soldier.mainBullets != main || soldier.secBullets != sec) shots.push_back(now());
        main = soldier.mainBullets;
        sec = soldier.secBullets;
    }
    // Without a minimum number of shots the loop below could pass with no intervals to compare.
    ASSERT_GE(shots.size(), 5u);
    EXPECT_LT(soldier.secBullets, 12) << "the pistol fired";
    for (std::size_t i = 1; i < shots.size(); ++i)
        EXPECT_GT(shots[i] - shots[i - 1], 0.0999f) << "shot " << i;
}

TEST_F(EnemyControlTest, NeverFiresWithoutATargetInTheLineOfFire) {
    auto& soldier = combat("Patrol");
    readyToFire(soldier);
    soldier.TargetIn = false;
    frames(20);
    EXPECT_EQ(soldier.mainBullets, 30);
    // One round is left so that the magazine runs empty within the 20 frames. It then stays at 0,
    // unlike in the fire-rate test, where AimModON was called and the empty magazine was refilled
    // in one frame.
    soldier.mainBullets = 1;
    soldier.TargetIn = true;
    frames(20);
    EXPECT_EQ(soldier.mainBullets, 0) << "the last bullet is fired";
    frames(20);
    EXPECT_EQ(soldier.mainBullets, 0) << "not aiming: no reload";
}

TEST_F(EnemyControlTest, ShotOpensTheSoundCircleForATenthOfASecondWithTheWeaponsRadius) {
    struct Case {
        const char* enemy;
        float radius;
    };
    const Case cases[] = {{"Patrol", 60.0f},
                          {"Post", 5.0f}};  // plain rifle; silenced pistol in hand
    frames(30);                             // the guard's pistol comes out
    for (const Case& c : cases) {
        auto& soldier = combat(c.enemy);
        readyToFire(soldier);
        frames(1);
        // The target is taken away after one frame so that no later shot opens the circle again.
        // The six frames that follow are 0.12 s, just past the tenth of a second.
        soldier.TargetIn = false;
        auto& circle = soundCircle(std::string(c.enemy) + "/Soldier");
        EXPECT_TRUE(circle.enabled()) << c.enemy;
        EXPECT_FLOAT_EQ(circle.radius(), c.radius) << c.enemy;
        frames(6);
        EXPECT_FALSE(circle.enabled()) << c.enemy;
    }
}

TEST_F(EnemyControlTest, ShieldAndVipPosesPutThePistolInHandAndLeavingThemTheRifle) {
    // The member pointer selects the pose field to switch, and bool_ names the animator parameter
    // that must follow it in both directions.
    struct Case {
        const char* name;
        bool Tarvolin::Enemy_Control::*pose;
        const char* bool_;
    };
    const Case cases[] = {{"shield", &Tarvolin::Enemy_Control::Shield, "ShieldOn"},
                          {"vip", &Tarvolin::Enemy_Control::Vip, "VipOn"}};
    // The patrol holds its rifle, the guard starts with its pistol: the change animation flips it.
    for (const char* enemy : {"Patrol", "Post"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(enemy) + ", " + c.name);
            // The arena is loaded afresh for each combination, so no weapon or pose carries over
            // from the one before. The soldier is looked up only afterwards, since the earlier one
            // is gone.
            SetUp();
            frames(30);
            auto& soldier = combat(enemy);
            const bool pistolBefore = state(soldier, "ChangeWep");
            // Confirms that both starting points are covered: the pose must change the patrol's
            // weapon but keep the guard's. Leaving the pose gives the rifle to both, even to the
            // guard that began with the pistol.
            ASSERT_EQ(pistolBefore, std::string(enemy) == "Post");
            soldier.*c.pose = true;
            frames(1);
            auto* anim = soldier.object().getComponent<engine::Animator>();
            EXPECT_TRUE(state(soldier, "ChangeWep")) << "the pose puts the pistol in hand";
            EXPECT_TRUE(anim->getBool(c.bool_));
            soldier.*c.pose = false;
            frames(1);
            EXPECT_FALSE(state(soldier, "ChangeWep")) << "leaving it, the main weapon";
            EXPECT_FALSE(anim->getBool(c.bool_));
        }
    }
}

TEST_F(EnemyControlTest, SecondaryWeaponInTheLevelMeansThePistolInHandFromTheStart) {
    EnemyArena::SetUp();  // before the first frame: the change comes with the set-up
    EXPECT_FALSE(state(combat("Post"), "ChangeWep"));
    frames(40);
    EXPECT_TRUE(state(combat("Post"), "ChangeWep")) << "SecWeapon: the pistol";
    EXPECT_FALSE(state(combat("Patrol"), "ChangeWep")) << "no SecWeapon: the rifle";
    // Firing shows that the weapon in hand is also the one that is used: the pistol's magazine
    // goes down while the rifle's stays untouched.
    readyToFire(combat("Post"));
    const int pistol = combat("Post").secBullets, rifle = combat("Post").mainBullets;
    frames(20);
    EXPECT_LT(combat("Post").secBullets, pistol);
    EXPECT_EQ(combat("Post").mainBullets, rifle);
}

TEST_F(EnemyControlTest, SilencersAndFlashesFollowTheLevelsSilencerFlagsAtSetUp) {
    struct Case {
        bool main, secondary;
    };
    for (const Case c :
         {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::string("main ") + (c.main ? "silenced" : "plain") + ", pistol " +
                     (c.secondary ? "silenced" : "plain"));
        EnemyArena::SetUp();  // the flags are read at the first frame
        combat("Patrol").MainWeaponSilencer = c.main;
        combat("Patrol").SecWeaponSilencer = c.secondary;
        frames(1);
        // For each weapon the silencer and the flash exclude each other. Both rifle models follow
        // the main flag, and the pistol follows its own, so the four combinations show that
        // neither flag affects the other weapon.
        const struct {
            const char* part;
            bool shown;
        } parts[] = {
            {"Rifle1/Rifle1_Silencer", c.main},      {"Rifle1/Rifle1_flash", !c.main},
            {"Rifle2/Rifle2_Silencer", c.main},      {"Rifle2/Rifle2_flash", !c.main},
            {"Pistol/Pistol_Silencer", c.secondary}, {"Pistol/Pistol_flash", !c.secondary},
        };
        for (const auto& p : parts) {
            const engine::SceneObject* part =
                find(std::string("Patrol/Soldier/Torso_Group/") + p.part);
            // Parts that are switched off must still be found by path; a missing one would
            // otherwise be read through a null pointer.
            ASSERT_NE(part, nullptr) << p.part;
            EXPECT_EQ(part->activeSelf(), p.shown) << p.part;
        }
    }
}

TEST_F(EnemyControlTest, LethalHitKillsOneFrameTickLaterAndTurnsTheSoldierIntoACorpse) {
    auto& soldier = combat("Patrol");
    engine::SceneObject* root = find("Patrol");
    soldier.Damage = 1;
    soldier.Damage = 30;  // a second hit before the frame tick overwrites the first
    // Death takes two frames. The first takes the damage off, leaves HP at 0 and spawns one splash
    // for the two writes; the second sees the empty HP and makes the corpse.
    frames(1);
    EXPECT_EQ(soldier.HP, 0);
    EXPECT_FALSE(soldier.DeathTest);
    EXPECT_EQ(spawnedNamed("Blood_Hit"), 1);
    frames(1);
    EXPECT_TRUE(soldier.DeathTest);
    EXPECT_FALSE(soldier.enabled());
    EXPECT_EQ(root->tag(), Tarvolin::Tags::Death);
    EXPECT_EQ(root->layer(), *game->project().layerByName("Death"));
    EXPECT_TRUE(route("Patrol").death);
    EXPECT_FALSE(route("Patrol").enabled());
    EXPECT_TRUE(vision("Patrol").Death);
    EXPECT_FALSE(soldier.object().getComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(spawnedNamed("Blood_Pool"), 1);
    EXPECT_TRUE(soldier.object().getComponent<engine::Animator>()->getBool("Main_Weapon_Death"));
    // The corpse's parts drop below zero but keep different orders: head -10, rifle -11, shirt
    // -14.
    EXPECT_EQ(find("Patrol/Soldier/Head")->getComponent<engine::SpriteRenderer>()->sortingOrder(),
              -10);
    EXPECT_EQ(
        find("Patrol/Soldier/Camo_Shirt")->getComponent<engine::SpriteRenderer>()->sortingOrder(),
        -14);
    EXPECT_EQ(find("Patrol/Soldier/Torso_Group/Rifle2")
                  ->getComponent<engine::SpriteRenderer>()
                  ->sortingOrder(),
              -11);
    EXPECT_EQ(find("Patrol/Soldier/Healm")->getComponent<engine::SpriteRenderer>()->sortingOrder(),
              22)
        << "a part switched off at set-up keeps its order";

    // Dying makes a noise of its own, with radius 25 instead of the rifle's 60. The circle must
    // still close after its 0.1 s although the soldier component is already disabled.
    auto& circle = soundCircle("Patrol/Soldier");
    EXPECT_TRUE(circle.enabled());
    EXPECT_FLOAT_EQ(circle.radius(), 25.0f);
    frames(6);
    EXPECT_FALSE(circle.enabled());

    soldier.Damage = 10;
    frames(10);
    EXPECT_EQ(soldier.HP, 0) << "a corpse takes no damage";
    EXPECT_EQ(spawnedNamed("Blood_Hit"), 1);
}

TEST_F(EnemyControlTest, BulletsFlyThroughACorpse) {
    auto& soldier = combat("Patrol");
    placeEnemy("Patrol", {100, -100});
    // The soldier is killed through HP, so Damage is still 0 when the bullet comes. A corpse no
    // longer takes Damage off HP, so a hit would remain visible in that field; the check of HP
    // alone could not reveal it.
    soldier.HP = 0;
    frames(2);
    ASSERT_TRUE(soldier.DeathTest);
    engine::Problems problems;
    const engine::Template bullet =
        game->contentLoader().loadTemplate("prefabs/bullet_rifle.json", problems);
    game->scene()->spawn(bullet, {90, -100, 0}, 0.0f);  // flies along +x through the corpse
    frames(30);
    EXPECT_EQ(soldier.Damage, 0);
    EXPECT_EQ(soldier.HP, 0);
}

TEST_F(EnemyControlTest, EachHitSpawnsOneSplashDisplacedByWholeUnits) {
    auto& soldier = combat("Patrol");
    // Enough health to live through every hit: 40 hits of 1 leave 960. A death would end the
    // splashes early.
    soldier.HP = 1000;
    // One reading of the origin serves all 40 splashes only because the frames below last 0 s and
    // the soldier does not move.
    const engine::Vec2 blood = find("Patrol/Soldier/Spawn_Blood")->position().xy();
    for (int i = 0; i < 40; ++i) {
        soldier.Damage = 1;
        game->frame(0.0f);  // a frame tick without physics: the soldier stays where it is
    }
    std::vector<engine::Vec2> offsets;
    for (const auto& top : game->scene()->root().children())
        if (top->name() == "Blood_Hit") offsets.push_back(top->position().xy() - blood);
    ASSERT_EQ(offsets.size(), 40u);
    // Each axis is shifted by a whole number from -3 to 2, six possible values. The range is not
    // symmetric: a shift of +3 fails. The small tolerance covers the rounding of positions.
    for (const engine::Vec2& d : offsets) {
        EXPECT_NEAR(d.x, std::round(d.x), 1e-3f);
        EXPECT_NEAR(d.y, std::round(d.y), 1e-3f);
        EXPECT_GE(d.x, -3.0f - 1e-3f);
        EXPECT_LE(d.x, 2.0f + 1e-3f);
        EXPECT_GE(d.y, -3.0f - 1e-3f);
        EXPECT_LE(d.y, 2.0f + 1e-3f);
    }
    EXPECT_EQ(soldier.HP, 960);
}

}  // namespace
