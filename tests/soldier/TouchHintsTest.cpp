/*
 * Checks that the labels on the touch buttons show at full opacity, fade away after some seconds
 * and stop appearing after the third level start. A start is simulated by building a new engine on
 * the same settings folder, which is how the count of starts passes from one to the next. Tests
 * call startLevel() first, since the label helpers search the scene it creates.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/ContentLoader.h"
#include "engine/content/Problems.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiText.h"
#include "soldier/Touch_Hints.h"
#include "support/TestEngine.h"

using Tarvolin::Touch_Hints;

namespace {

/// The real touch controls, placed in an empty scene of an engine whose stored settings persist
/// from one start to the next.
class TouchHintsTest : public ::testing::Test {
protected:
    void SetUp() override { settingsDir = testing_support::freshFolder("touch-hints"); }

    /// One level start: a fresh engine on the same settings folder, the controls placed.
    void startLevel() {
        // The new engine is built before the old one is destroyed, so anything saved only on
        // destruction would not be in the folder yet.
        engine::EngineOptions options;
        options.assetsDir = std::string(TARVOLIN_TEST_DATA) + "/../../assets";
        options.settingsDir = settingsDir;
        game = std::make_unique<engine::Engine>(options, testing_support::testCatalogue());
        game->log().setEcho(false);
        game->newEmptyScene("Level");
        engine::Problems problems;
        engine::ContentLoader loader = game->contentLoader();
        const engine::Template controls =
            loader.loadTemplate("prefabs/player_mobile_controls.json", problems);
        ASSERT_TRUE(controls) << problems.describe();
        game->scene()->spawn(controls, engine::Vec3(0, 0, 0), 0.0f);
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) game->frame(0.02f);
    }
    // The label must exist, as the lookup is not checked; it is still found after it has been
    // switched off.
    engine::SceneObject& label(const char* button) {
        return *game->scene()->find(std::string("Mobile_Controls/") + button + "/Label");
    }
    float opacity(const char* button) {
        return label(button).getComponent<engine::UiText>()->color().a;
    }

    std::string settingsDir;
    std::unique_ptr<engine::Engine> game;
};

TEST_F(TouchHintsTest, LabelsNameTheButtonsAndFadeAfterAFewSeconds) {
    startLevel();
    for (const char* button : {"Aim_Button", "Reload_Button", "Change_Button"}) {
        ASSERT_TRUE(label(button).activeSelf()) << button;
        EXPECT_FLOAT_EQ(opacity(button), 1.0f) << button;
    }
    EXPECT_EQ(label("Reload_Button").getComponent<engine::UiText>()->text(), "Reload");
    frames(275);  // 5.5 s
    EXPECT_GT(opacity("Reload_Button"), 0.0f);
    EXPECT_LT(opacity("Reload_Button"), 1.0f);
    // Brings the total to 306 frames, about 6.1 s, by which time the fade must have ended and
    // switched the label off.
    frames(30);
    EXPECT_FALSE(label("Reload_Button").activeSelf());
}

TEST_F(TouchHintsTest, OnlyTheFirstStartsShowThem) {
    for (int start = 1; start <= 3; ++start) {
        startLevel();
        EXPECT_TRUE(label("Aim_Button").activeSelf()) << start;
    }
    startLevel();
    EXPECT_FALSE(label("Aim_Button").activeSelf());
    // The fourth start leaves the stored count at 3, so it stops at the limit.
    EXPECT_EQ(game->settings().getInt(Touch_Hints::kStoredKey), 3);
}

}  // namespace
