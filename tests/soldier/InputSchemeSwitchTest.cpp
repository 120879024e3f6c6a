/*
 * Loads the demo scene under several stored input schemes and checks, after one frame, that the
 * touch controls and the soldier's two touch flags agree with the scheme. A new engine is made for
 * each case and the scheme is stored before the scene loads.
 */
#include <gtest/gtest.h>

#include "engine/content/Problems.h"
#include "soldier/Soldier_Control.h"
#include "support/TestEngine.h"

namespace {

TEST(InputSchemeSwitchTest, StoredSchemeChoosesTouchControlsOrMouseAndKeyboard) {
    // The alternative scheme is touch play with a second flag on top, and an unknown name behaves
    // like the desktop one.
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

}  // namespace
