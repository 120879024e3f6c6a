/*
 * Drives the soldier by writing its public fields, chiefly Damage, HP and deathScale, then steps
 * frames and reads the result from its fields, the scene, the animator and the list of played
 * sounds. The fixture loads a new arena before a test, so health starts at 100 and nothing spawned
 * carries over. A field written here shows its effect once the next frame has run, so the order of
 * writes and frames matters. The feedback fixture further down builds on the first one and adds
 * the sprite of the head, whose colour shows the flash.
 */
#include <cmath>

#include "SoldierTestKit.h"
#include "engine/core/Scene.h"
#include "engine/draw/LineRenderer.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/physics/CircleCollider.h"

using namespace soldier_testing;

namespace {

class SoldierDamageTest : public SoldierArena {
protected:
    // The path must name an existing part with a sprite, since neither lookup result is checked.
    int sortingOrderOf(const std::string& path) {
        return find("Player/Soldier_default/" + path)
            ->getComponent<engine::SpriteRenderer>()
            ->sortingOrder();
    }
    // Looks at the direct children of the scene root alone, where the blood is spawned; the scene
    // keeps ownership of the returned objects.
    std::vector<engine::SceneObject*> spawned(const std::string& name) const {
        std::vector<engine::SceneObject*> out;
        for (const auto& top : game->scene()->root().children())
            if (top->name() == name) out.push_back(top.get());
        return out;
    }
};

TEST_F(SoldierDamageTest, PendingDamageIsTakenOnceAtTheNextFrameWithBloodNearTheBloodPoint) {
    pointMouse({0, 200});  // keep facing up, so that the blood point stays put
    frames();
    soldier->Damage = 1;
    soldier->Damage = 5;  // a later hit overwrites, nothing adds up
    frames();
    EXPECT_EQ(soldier->HP, 95);
    EXPECT_EQ(soldier->Damage, 0);
    frames();
    EXPECT_EQ(soldier->HP, 95);

    // Forty hits of 1 take health from 95 to 55, far enough from 0 that no death interferes.
    for (int i = 0; i < 40; ++i) {
        soldier->Damage = 1;
        frames();
    }
    const engine::Vec2 bloodPoint = find("Player/Soldier_default/Spawn_Blood")->position().xy();
    const std::vector<engine::SceneObject*> splashes = spawned("Blood_Hit");
    // One splash from the hit of 5 plus 40 from the loop; none may have disappeared during those
    // 0.8 s.
    ASSERT_EQ(splashes.size(), 41u);
    bool sawLow = false, sawHigh = false;
    for (const engine::SceneObject* splash : splashes) {
        const engine::Vec2 offset = splash->position().xy() - bloodPoint;
        for (float d : {offset.x, offset.y}) {
            EXPECT_NEAR(d, std::round(d), 1e-3) << "whole units";
            EXPECT_GE(std::round(d), -3);
            EXPECT_LE(std::round(d), 2);
            sawLow = sawLow || std::round(d) == -3;
            sawHigh = sawHigh || std::round(d) == 2;
        }
    }
    // The 41 splashes give 82 offsets. If the six whole numbers from -3 to 2 were equally likely
    // and independent, a given end would be missing in about 3 of 10 million runs.
    EXPECT_TRUE(sawLow && sawHigh);
}

TEST_F(SoldierDamageTest, LethalHitKillsAtTheFollowingFrameAndTheDeathRunsOnce) {
    frames();
    soldier->Damage = 100;
    frames();
    EXPECT_EQ(soldier->HP, 0);
    // Health reached 0 in this frame, but the death follows one frame later.
    EXPECT_FALSE(soldier->DeathTest);
    frames();
    EXPECT_TRUE(soldier->DeathTest);
    EXPECT_EQ(spawned("Blood_Pool").size(), 1u);
    EXPECT_TRUE(animator->getBool("Main_Weapon_Death"));
    EXPECT_FALSE(animator->getBool("Secondary_Weapon_Death"));

    soldier->Damage = 3;  // still hurts after death, without a second death
    frames();
    EXPECT_EQ(soldier->HP, -3);
    EXPECT_EQ(spawned("Blood_Pool").size(), 1u);
    // The lethal hit and the one after death each leave a splash, while the pool stays single.
    EXPECT_EQ(spawned("Blood_Hit").size(), 2u);
}

TEST_F(SoldierDamageTest, CorpseSortsItsPartsBeneathTheLivingAndKeepsUnknownNames) {
    EXPECT_EQ(sortingOrderOf("Healm"), 32);
    soldier->HP = 0;
    frames(2);
    ASSERT_TRUE(soldier->DeathTest);
    // Dropped by 40, from 32 to -8, yet still above the head at -10.
    EXPECT_EQ(sortingOrderOf("Healm"), -8);
    EXPECT_EQ(sortingOrderOf("Head"), -10);
    EXPECT_EQ(sortingOrderOf("Torso_Group/Rifle1"), -11);
    EXPECT_EQ(sortingOrderOf("Foots"), -22);
    EXPECT_EQ(sortingOrderOf("Helm"), 33);
    EXPECT_EQ(sortingOrderOf("Police_Boots"), 40 - 21) << "inactive at set-up: not collected";
}

TEST_F(SoldierDamageTest, DeathScalesTurnsHidesTheAimLineAndLaterSwitchesTheColliderOff) {
    raiseWeapon();
    frames();
    auto* line = soldierObject->getComponent<engine::LineRenderer>();
    EXPECT_TRUE(line->enabled());
    soldier->deathScale = 0.8f;
    soldier->HP = -1;
    frames();
    EXPECT_FALSE(line->enabled());
    EXPECT_FLOAT_EQ(soldierObject->localScale().x, 0.8f);
    // The turn is held to a range, so any angle from 1 to 360 passes.
    EXPECT_GE(soldierObject->localRotation(), 1.0f);
    EXPECT_LE(soldierObject->localRotation(), 360.0f);
    auto* outerCircle = find("Player")->getComponent<engine::CircleCollider>();
    // The death took one frame, so this stands 2.96 s after it and the next four frames lead to
    // 3.04 s; the collider must go off between the two.
    frames(148);
    EXPECT_TRUE(outerCircle->enabled());
    frames(4);
    EXPECT_FALSE(outerCircle->enabled());
}

TEST_F(SoldierDamageTest, DeathWithThePistolPlaysThePistolDeath) {
    press(engine::Key::F);
    ASSERT_TRUE(framesUntil([&] { return state()["ChangeWep"].get<bool>(); }));
    soldier->HP = 0;
    frames();
    EXPECT_TRUE(animator->getBool("Secondary_Weapon_Death"));
    EXPECT_FALSE(animator->getBool("Main_Weapon_Death"));
    frames(30);
    EXPECT_EQ(animator->currentState("Body"), "Pistol_Death");
}

TEST_F(SoldierDamageTest, FootstepSoundFollowsTheGroundsTag) {
    struct Case {
        float x;
        const char* clip;  // the surface's clips, any of its numbered variants
    };
    const Case cases[] = {{-10, "sounds/step_wood_"},
                          {10, "sounds/step_gravel_"},
                          {30, "sounds/step_grass_"},
                          {50, nullptr},
                          {90, nullptr}};
    for (const Case& c : cases) {
        find("Player")->setPosition(engine::Vec2(c.x, 0));
        frames();
        // The list of played sounds grows for the whole test, so each case compares with its own
        // starting count.
        const std::size_t before = game->audio().played().size();
        soldier->call("FootStep");
        const auto& played = game->audio().played();
        if (c.clip) {
            // Stops the test on a wrong count, because back() needs at least one entry.
            ASSERT_EQ(played.size(), before + 1) << c.x;
            EXPECT_EQ(played.back().clip.rfind(c.clip, 0), 0u) << played.back().clip;
        } else {
            EXPECT_EQ(played.size(), before) << c.x;
        }
    }
}

TEST_F(SoldierDamageTest, WalkingPlaysStepsThroughTheAnimation) {
    game->input().pressKey(engine::Key::D);
    frames(60);
    EXPECT_GE(playsStartingWith("sounds/step_wood_"), 3);
    game->input().releaseKey(engine::Key::D);
    game->input().pressKey(engine::Key::A);  // backward walk plays the stride backward
    // Going back may cross both surfaces, so both kinds are counted and the steps of the forward
    // walk are subtracted.
    const int before =
        playsStartingWith("sounds/step_wood_") + playsStartingWith("sounds/step_gravel_");
    frames(60);
    EXPECT_GE(
        playsStartingWith("sounds/step_wood_") + playsStartingWith("sounds/step_gravel_") - before,
        3);
}

}  // namespace

namespace {

// Inherits the helpers; googletest does not run the base fixture's tests again for a derived one.
class SoldierHitFeedbackTest : public SoldierDamageTest {
protected:
    engine::SpriteRenderer* head() {
        return find("Player/Soldier_default/Head")->getComponent<engine::SpriteRenderer>();
    }
};

TEST_F(SoldierHitFeedbackTest, HitFlashesTheSoldierAndGivesItsColoursBack) {
    frames();
    const engine::Color own = head()->color();
    soldier->Damage = 5;
    frames();
    EXPECT_LT(head()->color().a, own.a * 0.6f) << "thinned at the hit";
    EXPECT_GE(head()->color().g, own.g * 0.75f)
        << "not darkened: a dark red soldier reads as a corpse";
    frames(3);
    soldier->Damage = 5;  // a second hit during the flash lengthens it
    frames();
    frames(5);
    // Five frames (0.1 s) after the second hit the flash still runs; at eight frames (0.16 s) it
    // must be over.
    EXPECT_NE(head()->color(), own);
    frames(3);
    // The second hit came while the sprite was already thinned, so taking the colour of that
    // moment as the soldier's own would fail here.
    EXPECT_EQ(head()->color(), own) << "the soldier's own colours again";
    EXPECT_EQ(soldier->HP, 90);
}

TEST_F(SoldierHitFeedbackTest, DeathCriesOutOnce) {
    frames();
    soldier->HP = 0;
    frames();
    EXPECT_EQ(playsStartingWith("sounds/death_cry_"), 1);
    soldier->Damage = 5;  // damage after death does not kill again
    frames(3);
    EXPECT_EQ(playsStartingWith("sounds/death_cry_"), 1);
}

}  // namespace
