/*
 * Pins down the arithmetic behind soldiers with plain values and no running engine: turning
 * towards a facing, easing the push strength, refilling a magazine and how far a shot is heard.
 * Turning and easing are table driven, with one row per branch or boundary. The weapon tests build
 * a WeaponInHand around local variables and read the outcome back from those locals.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math.h"
#include "world/soldiers/SoldierMechanics.h"

namespace {

using Tarvolin::rampPushStrength;
using Tarvolin::shortestTurn;

// Angles are in degrees and need not lie within 0 to 360. A positive turn raises the angle: from
// 350 to 10 the raw difference is -340, and adding a full circle gives 20.
struct TurnCase {
    float from;
    float to;
    float turn;
};

class ShortestTurnTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(ShortestTurnTest, TurnsTheShorterWay) {
    const TurnCase c = GetParam();
    EXPECT_FLOAT_EQ(shortestTurn(c.from, c.to), c.turn);
}

// Exactly half a turn has no shorter side, so the sign of the raw difference decides: 0 to 180
// gives 180, while 180 to 0 gives -180. Whole circles drop out first, so 540 to 0 is -540, which
// becomes -180.
INSTANTIATE_TEST_SUITE_P(Facings, ShortestTurnTest,
                         ::testing::Values(TurnCase{0, 90, 90}, TurnCase{0, 270, -90},
                                           TurnCase{350, 10, 20}, TurnCase{10, 350, -20},
                                           TurnCase{0, 180, 180}, TurnCase{180, 0, -180},
                                           TurnCase{270, 90, -180}, TurnCase{-90, 90, 180},
                                           TurnCase{540, 0, -180}, TurnCase{45, 45, 0}));

TEST(ShortestTurn, DiffersFromDeltaAngleOnlyHalfATurnBelow) {
    EXPECT_FLOAT_EQ(engine::deltaAngle(180, 0), 180);
    EXPECT_FLOAT_EQ(shortestTurn(180, 0), -180);
    // Steps of 7.5 and 12.5 are exact in a float, so the angles gather no rounding error and the
    // equality test below can be exact.
    for (float from = -720; from <= 720; from += 7.5f)
        for (float to = -360; to <= 360; to += 12.5f) {
            // fmod keeps the sign of the difference, so this skips only the downward half turn,
            // where the two functions disagree. The upward one, 180, is still compared.
            if (std::fmod(to - from, 360.0f) == -180.0f) continue;
            ASSERT_FLOAT_EQ(shortestTurn(from, to), engine::deltaAngle(from, to))
                << from << " -> " << to;
        }
}

struct RampCase {
    float current;
    bool aiming;
    float expected;
};

class RampPushStrengthTest : public ::testing::TestWithParam<RampCase> {};

// Walking strength 120, aiming strength 80, 3 a tick.
TEST_P(RampPushStrengthTest, EasesAndSnaps) {
    const RampCase c = GetParam();
    EXPECT_FLOAT_EQ(rampPushStrength(c.current, c.aiming, 120, 80), c.expected);
}

// Walking eases up and aiming eases down, each stopping at its target: 119 becomes 120 rather than
// 122, and 81 becomes 80 rather than 78. A strength already beyond the target snaps to it, as 130
// does when walking and 0 does when aiming.
INSTANTIATE_TEST_SUITE_P(Strengths, RampPushStrengthTest,
                         ::testing::Values(RampCase{0, false, 3}, RampCase{119, false, 120},
                                           RampCase{130, false, 120}, RampCase{120, false, 120},
                                           RampCase{120, true, 117}, RampCase{81, true, 80},
                                           RampCase{0, true, 80}, RampCase{80, true, 80}));

TEST(RefillMagazine, TakesFromTheStockUpToAFullMagazine) {
    engine::Template none;
    engine::SoundClip silent;
    int magazine = 4;
    int stock = 10;
    const Tarvolin::WeaponInHand rifle{Tarvolin::WeaponSlot::Main,
                                       none,
                                       none,
                                       false,
                                       silent,
                                       silent,
                                       silent,
                                       10.0f,
                                       magazine,
                                       30,
                                       &stock};
    // The rifle has room for 26 rounds but the stock holds 10, so all 10 move across: 4 + 10 = 14.
    Tarvolin::refillMagazine(rifle);
    EXPECT_EQ(magazine, 14);
    EXPECT_EQ(stock, 0);

    // The weapon refers to these locals instead of copying them, so assigning new values sets up
    // the second case with the same rifle. Now 5 rounds are missing, and only those leave the
    // stock: 90 - 5 = 85.
    magazine = 25;
    stock = 90;
    Tarvolin::refillMagazine(rifle);
    EXPECT_EQ(magazine, 30);
    EXPECT_EQ(stock, 85);
}

TEST(RefillMagazine, WithoutAStockFillsToFull) {
    engine::Template none;
    engine::SoundClip silent;
    int magazine = 0;
    const Tarvolin::WeaponInHand pistol{Tarvolin::WeaponSlot::Secondary,
                                        none,
                                        none,
                                        true,
                                        silent,
                                        silent,
                                        silent,
                                        0.0f,
                                        magazine,
                                        12,
                                        nullptr};
    // A null stock means there is nothing to count down, so the magazine goes from 0 straight to
    // its capacity of 12.
    Tarvolin::refillMagazine(pistol);
    EXPECT_EQ(magazine, 12);
}

TEST(ShotSoundRadius, SilencersMuffleAndTheRifleCarriesFurther) {
    engine::Template none;
    engine::SoundClip silent;
    int magazine = 1;
    const auto radius = [&](Tarvolin::WeaponSlot slot, bool silenced) {
        return Tarvolin::shotSoundRadius(
            {slot, none, none, silenced, silent, silent, silent, 0.0f, magazine, 1, nullptr});
    };
    using Tarvolin::WeaponSlot;
    // Only the order of the radii is fixed, which lets the distances be tuned freely. A silenced
    // rifle against a plain pistol is left open.
    EXPECT_GT(radius(WeaponSlot::Main, false), radius(WeaponSlot::Secondary, false));
    EXPECT_LT(radius(WeaponSlot::Main, true), radius(WeaponSlot::Main, false));
    EXPECT_LT(radius(WeaponSlot::Secondary, true), radius(WeaponSlot::Secondary, false));
    EXPECT_GT(radius(WeaponSlot::Main, true), radius(WeaponSlot::Secondary, true));
}

}  // namespace
