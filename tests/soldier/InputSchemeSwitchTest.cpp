/*
 * Checks that the input scheme in the settings decides which controls a level uses, both when it
 * is stored beforehand and when it is changed during play. Each game gets its scheme before the
 * demo scene is loaded and runs one frame before anything is read. The second test compares two
 * games, one started in the alternative scheme and one switched to it and back.
 */
#include <gtest/gtest.h>

#include "engine/content/Problems.h"
#include "soldier/InputSchemeSwitch.h"
#include "soldier/Joystick.h"
#include "soldier/Soldier_Control.h"
#include "support/TestEngine.h"

namespace {

TEST(InputSchemeSwitchTest, StoredSchemeChoosesTouchControlsOrMouseAndKeyboard) {
    // An unknown scheme name must behave like "desktop", and "alternative" is touch play with one
    // more flag set.
    const struct {
        const char* scheme;
        bool controlsShown;
        bool alternative;
    } cases[] = {{"desktop", false, false},
                 {"touch", true, false},
                 {"alternative", true, true},
                 {"something else", false, false}};
    for (const auto& c : cases) {
        auto game = testing_support::makeEngine(std::string(TARVOLIN_TEST_DATA) + "/../../assets");
        game->settings().setInputScheme(c.scheme);
        engine::Problems problems;
        ASSERT_TRUE(game->loadSceneNow("Demo_Scen", problems)) << problems.describe();
        game->frame(0.02f);
        engine::SceneObject* controls = game->scene()->find("Mobile_Controls");
        ASSERT_NE(controls, nullptr);
        EXPECT_EQ(controls->activeSelf(), c.controlsShown) << c.scheme;
        auto* soldier =
            game->scene()->findWithTag("Player")->getComponent<Tarvolin::Soldier_Control>();
        EXPECT_EQ(soldier->MobileControl, c.controlsShown) << c.scheme;
        EXPECT_EQ(soldier->alternativeMobileControl, c.alternative) << c.scheme;
    }
}

// Owns the engine; the two raw pointers lead into its loaded scene and are valid only as long as
// that scene is.
struct SchemeGame {
    std::unique_ptr<engine::Engine> game;
    Tarvolin::Soldier_Control* soldier = nullptr;
    Joystick* aimStick = nullptr;
};

SchemeGame demoIn(const char* scheme) {
    SchemeGame g{testing_support::makeEngine(std::string(TARVOLIN_TEST_DATA) + "/../../assets")};
    g.game->settings().setInputScheme(scheme);
    engine::Problems problems;
    EXPECT_TRUE(g.game->loadSceneNow("Demo_Scen", problems)) << problems.describe();
    g.game->frame(0.02f);
    g.soldier = g.game->scene()->findWithTag("Player")->getComponent<Tarvolin::Soldier_Control>();
    // Without a soldier component the stick stays null, which the test catches before using it.
    g.aimStick = g.soldier ? g.soldier->Joy.get() : nullptr;
    return g;
}

TEST(InputSchemeSwitchTest, AimStickFiresWhereTheSchemeSaysWhetherStoredOrChosenInPlay) {
    SchemeGame touch = demoIn("touch");
    ASSERT_NE(touch.aimStick, nullptr);
    // Read before any switch, as this is the value that must come back at the end.
    const int levelRange = touch.aimStick->ShootRangeValue;
    // The alternative range is ten less than the stick's movement range: 50 for a movement range
    // of 60.
    const int alternativeRange = touch.aimStick->MovementRange - 10;
    ASSERT_NE(levelRange, alternativeRange) << "the level's own range must differ to tell";

    SchemeGame stored = demoIn("alternative");
    ASSERT_NE(stored.aimStick, nullptr);
    EXPECT_EQ(stored.aimStick->ShootRangeValue, alternativeRange) << "stored alternative scheme";

    // Changed on the options screen during the level, and back.
    touch.game->settings().setInputScheme("alternative");
    // Brings the changed setting to the scene already loaded; no frame is run before the results
    // are read, so it must take effect at once.
    Tarvolin::InputSchemeSwitch::applyAll(*touch.game->scene());
    EXPECT_TRUE(touch.soldier->alternativeMobileControl);
    EXPECT_EQ(touch.aimStick->ShootRangeValue, alternativeRange) << "chosen in play";
    touch.game->settings().setInputScheme("touch");
    Tarvolin::InputSchemeSwitch::applyAll(*touch.game->scene());
    // The level's own value cannot be worked out from the movement range, so it must survive the
    // time spent in the alternative scheme.
    EXPECT_EQ(touch.aimStick->ShootRangeValue, levelRange) << "back to the plain sticks";
}

}  // namespace
