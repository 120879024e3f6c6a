/*
 * Plays the player's death in a real level and follows the red tint and the message shown after
 * the reload. A test records a hit, sets HP to zero and runs frames; the death reloads the level,
 * and the new scene must still tell what killed the player. The facts therefore have to outlast
 * the scene they happened in. Time moves only through frames(), at 0.02 seconds a frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/Problems.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "interface/Death_Beat.h"
#include "soldier/Soldier_Control.h"
#include "support/TestEngine.h"
#include "world/soldiers/Hit_Feedback.h"

namespace {

/// The shipped demo compound, where the player's death reloads the level.
class DeathBeatTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = testing_support::makeEngine(std::string(TARVOLIN_TEST_DATA) + "/../../assets");
        engine::Problems problems;
        ASSERT_TRUE(game->loadSceneNow("Demo_Scen", problems)) << problems.describe();
        // Lets the scene's objects start before a test looks at them or changes them.
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) game->frame(0.02f);
    }
    // Looks the object up on each call, because a reload replaces the scene's objects. The path
    // must exist, as the result is dereferenced directly.
    engine::SceneObject& part(const char* path) { return *game->scene()->find(path); }
    Tarvolin::Soldier_Control& player() {
        return *part("Player/Soldier_default").getComponent<Tarvolin::Soldier_Control>();
    }
    std::string message() {
        return part("Death_Beat/Message").getComponent<engine::UiText>()->text();
    }

    std::unique_ptr<engine::Engine> game;
};

TEST_F(DeathBeatTest, LevelOpensQuietly) {
    EXPECT_FALSE(part("Death_Beat/Red").activeSelf());
    EXPECT_FALSE(part("Death_Beat/Message").activeSelf());
}

TEST_F(DeathBeatTest, ReloadAfterDeathFadesFromRedAndSaysWhatKilled) {
    // The hit must be recorded before HP drops, since setting HP alone names no shooter or weapon.
    part("Player/Soldier_default")
        .getComponent<Tarvolin::Hit_Feedback>()
        ->hitBy("East Guard", "pistol");
    // A handle and not a pointer: it turns false when the old player is destroyed, which proves
    // the reload.
    const engine::Ref<engine::SceneObject> before(&part("Player"));
    player().HP = 0;
    frames(2);
    ASSERT_FALSE(before) << "the level was reloaded";
    ASSERT_TRUE(part("Death_Beat/Red").activeSelf());
    ASSERT_TRUE(part("Death_Beat/Message").activeSelf());
    EXPECT_EQ(message(), "Killed by East Guard's pistol");
    // Kept as a number, to compare with the tint 0.3 seconds later, when it must be fainter but
    // still there to read.
    const float red = part("Death_Beat/Red").getComponent<engine::UiImage>()->color().a;
    frames(15);
    EXPECT_LT(part("Death_Beat/Red").getComponent<engine::UiImage>()->color().a, red) << "fading";
    // About 0.7 seconds after the first look the tint is gone, and 0.8 seconds later the message
    // is too.
    frames(20);
    EXPECT_FALSE(part("Death_Beat/Red").activeSelf());
    EXPECT_TRUE(part("Death_Beat/Message").activeSelf()) << "the words stay a second";
    frames(40);
    EXPECT_FALSE(part("Death_Beat/Message").activeSelf());

    // The earlier death must not be told a second time.
    game->reloadScene();  // a restart without a death shows nothing
    frames(2);
    EXPECT_FALSE(part("Death_Beat/Red").activeSelf());
}

TEST_F(DeathBeatTest, DeathWithoutAKnownShooterSaysKilled) {
    player().HP = 0;
    frames(2);
    EXPECT_TRUE(part("Death_Beat/Message").activeSelf());
    EXPECT_EQ(message(), "Killed");
}

TEST_F(DeathBeatTest, WhatKilledIsSaidInThePlayersLanguage) {
    // Chosen once, before the loop: each case's death reloads the level, and the language must
    // hold through all of them.
    game->scene()->texts().use("de");
    const struct {
        const char* shooter;
        const char* weapon;
        const char* said;
    } cases[] = {{"East Guard", "pistol", "Getötet von East Guard (Pistole)"},
                 {"East Guard", "", "Getötet von East Guard"},
                 {"East Guard", "crossbow", "Getötet von East Guard (crossbow)"},
                 {"", "rifle", "Gefallen"}};
    // A weapon without a German name is shown as it was given, an empty weapon drops the brackets,
    // and an empty shooter gives the plain message even with a weapon known.
    for (const auto& c : cases) {
        part("Player/Soldier_default")
            .getComponent<Tarvolin::Hit_Feedback>()
            ->hitBy(c.shooter, c.weapon);
        player().HP = 0;
        frames(2);
        EXPECT_EQ(message(), c.said) << c.shooter << " " << c.weapon;
    }
}

}  // namespace
