#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math.h"
#include "world/soldiers/SoldierMechanics.h"

namespace {

using Tarvolin::rampPushStrength;
using Tarvolin::shortestTurn;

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

INSTANTIATE_TEST_SUITE_P(Facings, ShortestTurnTest,
                         ::testing::Values(TurnCase{0, 90, 90}, TurnCase{0, 270, -90},
                                           TurnCase{350, 10, 20}, TurnCase{10, 350, -20},
                                           TurnCase{0, 180, 180}, TurnCase{180, 0, -180},
                                           TurnCase{270, 90, -180}, TurnCase{-90, 90, 180},
                                           TurnCase{540, 0, -180}, TurnCase{45, 45, 0}));

TEST(ShortestTurn, DiffersFromDeltaAngleOnlyHalfATurnBelow) {
    EXPECT_FLOAT_EQ(engine::deltaAngle(180, 0), 180);
    EXPECT_FLOAT_EQ(shortestTurn(180, 0), -180);
    for (float from = -720; from <= 720; from += 7.5f)
        for (float to = -360; to <= 360; to += 12.5f) {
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

INSTANTIATE_TEST_SUITE_P(Strengths, RampPushStrengthTest,
                         ::testing::Values(RampCase{0, false, 3}, RampCase{119, false, 120},
                                           RampCase{130, false, 120}, RampCase{120, false, 120},
                                           RampCase{120, true, 117}, RampCase{81, true, 80},
                                           RampCase{0, true, 80}, RampCase{80, true, 80}));

/// A weapon in hand with no bullet, shell or sounds: what refilling and sound reach look at.
struct BareWeapon {
    Tarvolin::WeaponInHand inHand(Tarvolin::WeaponSlot slot, bool silenced, int fullMagazine,
                                  int* stock) {
        return {slot,   none, none,     silenced,     silent, silent,
                silent, 0.0f, magazine, fullMagazine, stock};
    }
    engine::Template none;
    engine::SoundClip silent;
    int magazine = 0;
};

TEST(RefillMagazine, TakesFromTheStockUpToAFullMagazineOrFillsWithoutOne) {
    const struct {
        const char* what;
        int magazine, full, stock;
        bool hasStock;
        int magazineAfter, stockAfter;
    } cases[] = {{"the stock runs out", 4, 30, 10, true, 14, 0},
                 {"the stock tops the magazine up", 25, 30, 90, true, 30, 85},
                 {"a full magazine takes nothing", 30, 30, 90, true, 30, 90},
                 {"an empty stock gives nothing", 3, 30, 0, true, 3, 0},
                 {"no stock at all fills it", 0, 12, 0, false, 12, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BareWeapon weapon;
        weapon.magazine = c.magazine;
        int stock = c.stock;
        Tarvolin::refillMagazine(weapon.inHand(Tarvolin::WeaponSlot::Main, false, c.full,
                                               c.hasStock ? &stock : nullptr));
        EXPECT_EQ(weapon.magazine, c.magazineAfter);
        EXPECT_EQ(stock, c.stockAfter);
    }
}

TEST(ShotSoundRadius, SilencersMuffleAndTheRifleCarriesFurther) {
    BareWeapon weapon;
    const auto radius = [&](Tarvolin::WeaponSlot slot, bool silenced) {
        return Tarvolin::shotSoundRadius(weapon.inHand(slot, silenced, 1, nullptr));
    };
    using Tarvolin::WeaponSlot;
    EXPECT_GT(radius(WeaponSlot::Main, false), radius(WeaponSlot::Secondary, false));
    EXPECT_LT(radius(WeaponSlot::Main, true), radius(WeaponSlot::Main, false));
    EXPECT_LT(radius(WeaponSlot::Secondary, true), radius(WeaponSlot::Secondary, false));
    EXPECT_GT(radius(WeaponSlot::Main, true), radius(WeaponSlot::Secondary, true));
}

}  // namespace
