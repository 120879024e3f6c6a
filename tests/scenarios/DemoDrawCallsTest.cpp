#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "app/GameStart.h"
#include "engine/Engine.h"
#include "engine/core/Input.h"
#include "engine/draw/Renderer.h"
#include "support/TestEngine.h"

namespace {

// The most draw calls a frame of the demo compound may take, standing or fighting. Every call
// costs a software rasteriser a fixed share of a frame whatever it draws, so a change that
// splits the drawing into more batches shows here before it shows in the window's CPU time.
constexpr int kMostDrawCalls = 49;

struct Surface {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(pixels);
    ~Surface() {
        SDL_DestroyRenderer(target);
        SDL_FreeSurface(pixels);
    }
};

/// The figures of a frame of the demo drawn after 90 frames of play: standing, or walking west
/// and firing from frame 60 on.
engine::Renderer::FrameStats demoFrame(bool fighting) {
    app::RunOptions options;
    options.assetsDir = TARVOLIN_ASSETS_DIR;
    options.settingsDir = testing_support::freshFolder("demo-draw-calls");
    options.scene = "Demo_Scen";
    std::unique_ptr<engine::Engine> game = app::startGame(options, true);
    if (!game) return {};
    game->log().setEcho(false);
    game->setScreenSize({1280, 720});
    Surface surface;
    engine::Renderer renderer(surface.target, game->drawSources());
    engine::Input& input = game->input();
    input.moveMouse({200, 360});
    for (int i = 0; i < 90; ++i) {
        if (fighting && i == 10) input.pressKey(engine::Key::A);
        if (fighting && i == 60) input.pressMouse(engine::MouseButton::Left);
        game->frame(0.02f);
        renderer.draw();
    }
    return renderer.lastFrame();
}

class DemoDrawCallsTest : public ::testing::TestWithParam<bool> {};

TEST_P(DemoDrawCallsTest, AFrameStaysWithinItsDrawCalls) {
    const engine::Renderer::FrameStats frame = demoFrame(GetParam());
    EXPECT_GT(frame.drawCalls, 0) << "the demo drew nothing";
    EXPECT_LE(frame.drawCalls, kMostDrawCalls);
    EXPECT_LE(frame.textures, frame.drawCalls);
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoDrawCallsTest, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "Fighting" : "Standing"; });

}  // namespace
