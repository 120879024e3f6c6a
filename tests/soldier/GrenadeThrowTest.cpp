/*
 * Follows a grenade from the charge to the blast in the test arena. Holding E or the touch button
 * adds half a unit a frame; letting go, or reaching the maximum, starts the throw, and the grenade
 * object appears some frames later. The tests therefore wait for a new grenade and turn its speed
 * back into an impulse, which must equal the charge. Ammunition, shield, force cone and aiming are
 * checked around the same sequence.
 */
#include <cmath>
#include <string>
#include <vector>

#include "SoldierTestKit.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "environment/Grenade.h"
#include "soldier/Player_FieldOfView.h"

using namespace soldier_testing;

namespace {

/// The real soldier charging with E (or the touch button) and throwing the real grenade.
class GrenadeThrowTest : public SoldierArena {
protected:
    void SetUp() override {
        SoldierArena::SetUp();
        pointMouse({0, 200});  // face up, away from the wall's end
        frames();
    }

    // This and the next two readers look values up by name in the JSON from `state()`, so they
    // depend on the spelling of those keys.
    float charge() { return state()["throwForceSet"].get<float>(); }
    bool charging() { return state()["setThrowForceUp"].get<bool>(); }
    bool throwing() { return state()["Throwing"].get<bool>(); }
    Tarvolin::Player_FieldOfView& view() {
        return *find("Player")->getComponent<Tarvolin::Player_FieldOfView>();
    }

    /// Holds E for `n` frames (the first one presses it).
    void holdE(int n) {
        game->input().pressKey(engine::Key::E);
        frames(n);
    }
    void releaseE() {
        game->input().releaseKey(engine::Key::E);
        frames();
    }
    /// The grenades lying in the arena, newest last.
    std::vector<engine::SceneObject*> grenades() const {
        std::vector<engine::SceneObject*> out;
        // Direct children of the scene's root are searched, so a grenade parented to another
        // object would not be counted.
        for (const auto& top : game->scene()->root().children())
            if (top->getComponent<Tarvolin::Grenade>()) out.push_back(top.get());
        return out;
    }
    /// Frames until the grenade leaves the hand; the speed it was thrown with, or -1.
    float speedOfNextThrow(int limit = 100) {
        // The count is taken before waiting, so grenades from earlier throws are not mistaken for
        // the new one. Call this before the grenade leaves the hand; otherwise it waits for a
        // further one and may return -1.
        const std::size_t before = grenades().size();
        if (!framesUntil([&] { return grenades().size() > before; }, limit)) return -1.0f;
        return grenades().back()->getComponent<engine::Body>()->velocity().length();
    }
    /// The impulse of a throw, from the speed it gave the grenade's body.
    float impulseOfNextThrow() {
        const float speed = speedOfNextThrow();
        if (speed < 0) return -1.0f;
        // Impulse is mass times change of speed, and the grenade starts from rest, so the product
        // can be compared with the charge whatever the body weighs.
        return speed * grenades().back()->getComponent<engine::Body>()->mass();
    }
};

TEST_F(GrenadeThrowTest, HoldingEChargesHalfAUnitAFrameAndThrowsAtTheMaximum) {
    soldier->ThrowMaxForce = 10;
    game->input().pressKey(engine::Key::E);
    // Twenty steps of 0.5 make 10. Reaching the maximum does not throw in that same frame: the
    // soldier is still charging after step 20, and frame 21 starts the throw.
    for (int step = 1; step <= 20; ++step) {
        frames();
        ASSERT_FLOAT_EQ(charge(), 0.5f * step);
        ASSERT_FALSE(throwing());
    }
    EXPECT_TRUE(view().fieldOfViewForceDraw);
    EXPECT_FLOAT_EQ(view().viewForceRange, 10.0f);
    frames();
    EXPECT_TRUE(throwing());
    EXPECT_FLOAT_EQ(charge(), 10.0f);
    EXPECT_TRUE(animator->getBool("Throw"));
    EXPECT_NEAR(impulseOfNextThrow(), 10.0f, 1e-3f);
}

struct ChargeCase {
    float maxForce;
    int heldFrames;  // E is let go in the frame after these
    float impulse;
    const char* what;
};

// Joins the arena helpers to a table of values, so each row runs as a test with its own fresh
// arena.
class ChargeTable : public GrenadeThrowTest, public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(ChargeTable, ThrowsWithTheChargeWhenEIsLetGo) {
    const ChargeCase c = GetParam();
    soldier->ThrowMaxForce = c.maxForce;
    holdE(c.heldFrames);
    releaseE();
    EXPECT_NEAR(impulseOfNextThrow(), c.impulse, 1e-3f) << c.what;
}

// Seven steps give 3.5. With a maximum of 10.2, step 20 gives 10 and step 21 gives 10.5, because
// the limit is looked at in the frame after. Letting go in that frame throws the full 10.5; still
// holding E cuts the charge to 10.2 and throws it.
INSTANTIATE_TEST_SUITE_P(
    GrenadeThrowTest, ChargeTable,
    ::testing::Values(ChargeCase{10, 7, 3.5f, "let go at 3.5"},
                      ChargeCase{10.2f, 21, 10.5f, "the last step overshoots for one frame"},
                      ChargeCase{10.2f, 22, 10.2f, "held one frame longer: set back and thrown"}));

TEST_F(GrenadeThrowTest, TheGrenadeLeavesTheMuzzleAlongItsRightAndCostsOne) {
    soldier->ThrowMaxForce = 10;
    const engine::SceneObject& muzzle = *find("Player/Soldier_default/Torso_Group/SpawnBullet");
    holdE(4);
    releaseE();
    // Read after the release, so the test also shows that the grenade is taken from the stock
    // later than the frame in which the key is let go.
    const int before = soldier->Grenades;
    ASSERT_GT(speedOfNextThrow(), 0.0f);
    EXPECT_EQ(soldier->Grenades, before - 1);
    engine::SceneObject& grenade = *grenades().back();
    const engine::Vec2 direction = grenade.getComponent<engine::Body>()->velocity().normalized();
    // Both vectors have length 1, so their dot product is 1 just when they point the same way.
    EXPECT_NEAR(engine::dot(direction, muzzle.right()), 1.0f, 1e-3f);
    EXPECT_NEAR(engine::distance(grenade.position().xy(), muzzle.position().xy()), 0.0f, 0.1f);
    EXPECT_EQ(grenade.layer(), 17);
    EXPECT_EQ(playsOf("sounds/grenade_throw.wav"), 1);
}

TEST_F(GrenadeThrowTest, WithoutAMaximumTheFirstStepThrowsAtOnceAndShowsNoCone) {
    soldier->ThrowMaxForce = 0;
    // Nothing has to build up to reach a maximum of 0, so the throw starts in the frame of the
    // press, with no impulse.
    holdE(1);
    EXPECT_TRUE(throwing());
    frames();
    EXPECT_FALSE(view().fieldOfViewForceDraw);
    EXPECT_FALSE(find("Player/Soldier_default/Grenade_Cone")->activeSelf());
    releaseE();
    // A throw that never came would return -1, so a speed near 0 also proves that a grenade
    // appeared.
    EXPECT_NEAR(speedOfNextThrow(), 0.0f, 1e-4f) << "dropped at the muzzle";
}

TEST_F(GrenadeThrowTest, HoldingEThroughAThrowKeepsThrowingWhileGrenadesLast) {
    soldier->ThrowMaxForce = 2;  // four steps, then the throw
    soldier->Grenades = 2;
    game->input().pressKey(engine::Key::E);
    ASSERT_GT(speedOfNextThrow(), 0.0f);
    // E stays down from here to the end of the test; the second charge must start without a new
    // press.
    ASSERT_TRUE(framesUntil([&] { return !throwing(); }));
    frames();
    EXPECT_FLOAT_EQ(charge(), 0.5f) << "a new charge starts from nothing";
    ASSERT_GT(speedOfNextThrow(), 0.0f);
    EXPECT_EQ(soldier->Grenades, 0);
    // Far more frames than the four steps and a throw would need, so a third grenade would have
    // time to show up.
    frames(60);
    EXPECT_EQ(grenades().size(), 2u);
    EXPECT_FALSE(charging()) << "no grenade left: the charge is refused";
    EXPECT_FALSE(view().fieldOfViewForceDraw);
}

TEST_F(GrenadeThrowTest, NothingHappensWithoutGrenadesOrWithAShield) {
    soldier->ThrowMaxForce = 10;
    soldier->Grenades = 0;
    holdE(5);
    releaseE();
    EXPECT_FALSE(charging());
    EXPECT_FALSE(throwing());
    EXPECT_FALSE(view().fieldOfViewForceDraw);

    soldier->Grenades = 3;
    soldier->Shield = true;
    // Thirty frames are more than the 20 steps a charge of 10 takes, so neither the maximum nor
    // the release may trigger a throw behind a shield. The 40 frames after it leave room for a
    // late one.
    holdE(30);
    releaseE();
    frames(40);
    EXPECT_FALSE(charging());
    EXPECT_TRUE(grenades().empty());
    EXPECT_EQ(soldier->Grenades, 3);
}

TEST_F(GrenadeThrowTest, ForceConeFollowsTheChargeUntilTheThrowEnds) {
    soldier->ThrowMaxForce = 20;
    // Thirteen frames held and one more with E still down make 14 steps, hence the charge of 7.
    holdE(13);
    frames();  // the cone is laid out in the view's next frame tick
    const engine::SceneObject& cone = *find("Player/Soldier_default/Grenade_Cone");
    ASSERT_FLOAT_EQ(charge(), 7.0f);
    EXPECT_TRUE(cone.activeSelf());
    EXPECT_FLOAT_EQ(view().viewForceRange, 7.0f);
    releaseE();
    EXPECT_TRUE(throwing());
    EXPECT_TRUE(cone.activeSelf()) << "still shown while the throw plays";
    ASSERT_TRUE(framesUntil([&] { return !throwing(); }));
    frames();
    EXPECT_FALSE(cone.activeSelf());
}

TEST_F(GrenadeThrowTest, ASoldierThatWasAimingRaisesItsWeaponAgainAfterTheThrow) {
    soldier->ThrowMaxForce = 1;
    raiseWeapon();
    holdE(3);
    releaseE();
    ASSERT_TRUE(framesUntil([&] { return !throwing(); }));
    EXPECT_TRUE(framesUntil([&] { return aiming(); }, 40));

    // The same throw from a lowered weapon must leave it lowered, which shows that the soldier
    // goes back to its earlier stance. The 40 frames at the end match the time allowed for raising
    // it above.
    click(engine::MouseButton::Right);  // lower it
    ASSERT_TRUE(framesUntil([&] { return !aiming(); }, 40));
    holdE(3);
    releaseE();
    ASSERT_TRUE(framesUntil([&] { return !throwing(); }));
    frames(40);
    EXPECT_FALSE(aiming());
}

TEST_F(GrenadeThrowTest, TheThrowerIsHurtByItsOwnGrenade) {
    soldier->ThrowMaxForce = 0;  // dropped at its feet
    const int hp = soldier->HP;
    holdE(1);
    releaseE();
    // A dropped grenade may have speed 0, so 0 has to pass here; -1 would mean that none appeared.
    ASSERT_GE(speedOfNextThrow(), 0.0f);
    Tarvolin::Grenade* grenade = grenades().back()->getComponent<Tarvolin::Grenade>();
    ASSERT_TRUE(framesUntil([&] { return grenade->hasExploded(); }, 200));
    frames(2);
    // The loss is exactly one `Damage`, so the blast must reach the soldier and count once. The
    // grenade's component is still read here, two frames after the explosion.
    EXPECT_EQ(soldier->HP, hp - grenade->Damage);
}

TEST_F(GrenadeThrowTest, TheTouchButtonChargesWhileHeldAndThrowsWhenLetGo) {
    soldier->MobileControl = true;
    soldier->ThrowMaxForce = 10;
    frames();
    const engine::Vec2 button = find("Mobile_Controls/Throw_Button")->position().xy();
    game->input().touchDown(3, button);
    frames(6);
    EXPECT_TRUE(charging());
    // Six frames give seven steps, 3.5, where E would give six.
    EXPECT_FLOAT_EQ(charge(), 3.5f) << "one step at the press, then one a frame";
    game->input().touchUp(3);
    frames();
    EXPECT_TRUE(throwing());
    EXPECT_NEAR(impulseOfNextThrow(), 3.5f, 1e-3f);
}

}  // namespace
