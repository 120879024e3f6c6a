/*
 * Tests that the window icon is loaded from the game's content and set without complaint, and that
 * a missing icon costs one warning rather than the run. Both tests compare the number of log
 * warnings before and after the call, so messages from building the engine do not count.
 */
#include "app/WindowIcon.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "support/TestEngine.h"

namespace {

/// A hidden window on SDL's dummy video driver, so that no display is needed.
class WindowIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its video driver when the subsystem starts, so the hint has to come first.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("icon", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after a failed assertion in SetUp, so the window may still
        // be null here.
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Counts each log line above or beside Info, so errors are included as well as warnings.
    static int warnings(engine::Engine& game) {
        int count = 0;
        for (const engine::Log::Line& line : game.log().lines())
            count += line.level != engine::Log::Level::Info;
        return count;
    }
    SDL_Window* window = nullptr;
};

TEST_F(WindowIconTest, TheShippedIconIsASquarePictureAndIsSetQuietly) {
    auto game = testing_support::makeEngine(TARVOLIN_ASSETS_DIR);
    const int before = warnings(*game);
    app::setWindowIcon(window, *game);
    EXPECT_EQ(warnings(*game), before);
    std::string error;
    const engine::Texture icon = game->assets().loadImage(app::kWindowIconPath, error);
    ASSERT_TRUE(icon) << error;
    EXPECT_EQ(icon->width, 128);
    EXPECT_EQ(icon->height, 128);
}

TEST_F(WindowIconTest, AMissingIconIsAWarningAndTheGameGoesOn) {
    auto game = testing_support::makeEngine();  // the test content has no icon
    const int before = warnings(*game);
    app::setWindowIcon(window, *game);
    ASSERT_EQ(warnings(*game), before + 1);
    // The warning must be the newest log line and name the path that was looked for.
    EXPECT_NE(game->log().lines().back().text.find(app::kWindowIconPath), std::string::npos)
        << game->log().lines().back().text;
}

}  // namespace
