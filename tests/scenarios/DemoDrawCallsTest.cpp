#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <tuple>

#include "app/GameStart.h"
#include "engine/Engine.h"
#include "engine/core/Input.h"
#include "engine/draw/Renderer.h"
#include "support/TestEngine.h"

namespace {

// The most draw calls a frame of the demo compound or of a level may take, standing or fighting.
// The pictures, texts and flat colour of a frame share one atlas, so a frame is the copy of its
// floors and a batch or two; a change that splits the drawing into more batches shows here before
// it shows in the window's CPU time.
constexpr int kMostDrawCalls = 8;

struct Surface {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(pixels);
    ~Surface() {
        SDL_DestroyRenderer(target);
        SDL_FreeSurface(pixels);
    }
};

/// The figures of a frame of a scene drawn after 90 frames of play: standing, or walking west
/// and firing from frame 60 on.
engine::Renderer::FrameStats sceneFrame(const std::string& scene, bool fighting) {
    app::RunOptions options;
    options.assetsDir = TARVOLIN_ASSETS_DIR;
    options.settingsDir = testing_support::freshFolder("draw-calls");
    options.scene = scene;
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

using DrawCallCase = std::tuple<const char*, bool>;

class DemoDrawCallsTest : public ::testing::TestWithParam<DrawCallCase> {};

TEST_P(DemoDrawCallsTest, AFrameStaysWithinItsDrawCalls) {
    const auto& [scene, fighting] = GetParam();
    const engine::Renderer::FrameStats frame = sceneFrame(scene, fighting);
    EXPECT_GT(frame.drawCalls, 0) << scene << " drew nothing";
    EXPECT_LE(frame.drawCalls, kMostDrawCalls) << scene;
    EXPECT_LE(frame.textures, frame.drawCalls) << scene;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, DemoDrawCallsTest,
                         ::testing::Combine(::testing::Values("Demo_Scen", "1", "2", "3", "4"),
                                            ::testing::Bool()),
                         [](const auto& param) {
                             const std::string scene = std::get<0>(param.param);
                             return (scene == "Demo_Scen" ? std::string("Demo") : "Level" + scene) +
                                    (std::get<1>(param.param) ? "Fighting" : "Standing");
                         });

}  // namespace
