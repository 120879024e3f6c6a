// Cost of one frame drawn by the software renderer at 1280x720: a tiled floor, N sprites, view
// cones, lines and a HUD of images and texts; then every shipped level as its camera sees it, a
// second into the game, standing and while the player walks and fires. Beside each figure: its
// ratio to the floor of any frame (one full-screen texture copied to the screen), the draw calls
// of one frame and the distinct textures they use; for the levels also the cost of a frame drawn
// only where it changed while the game plays on, and how much of the screen that drew anew:
//   Demo_Scen fighting             0.92 ms  ( 16.0 x a full-screen copy)  2 draw calls, 2 textures;
//   pixels: 1.05 screens copied, 0.88 blended; played on: 0.31 ms a frame, 22.0 % of the screen

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameStart.h"
#include "engine/Engine.h"
#include "engine/EngineCatalogue.h"
#include "engine/core/Scene.h"
#include "engine/draw/Camera.h"
#include "engine/draw/FilledImage.h"
#include "engine/draw/LineRenderer.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace {

struct FrameCost {
    double ms = 0.0;
    engine::Renderer::FrameStats stats;
    // While the game plays on, a frame drawn where it changed: none measured when negative.
    double playedMs = -1.0;
    double redrawnShare = 0.0;
};

/// Milliseconds per whole frame `renderer` draws, after one frame that makes its textures, and
/// what its last frame sent.
FrameCost costPerDraw(engine::Renderer& renderer, int frames) {
    renderer.draw();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        renderer.redrawWhole();
        renderer.draw();
    }
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    return {spent.count() / frames, renderer.lastFrame()};
}

/// The milliseconds of drawing (the game's own frames left out) per frame of `frames` frames of
/// play, each drawn where it changed, and the share of the screen drawn anew.
void costWhilePlaying(engine::Engine& game, engine::Renderer& renderer, int frames,
                      FrameCost& cost) {
    renderer.draw();
    std::chrono::duration<double, std::milli> spent{0};
    double redrawn = 0.0;
    for (int i = 0; i < frames; ++i) {
        game.frame(0.02f);
        const auto start = std::chrono::steady_clock::now();
        renderer.draw();
        spent += std::chrono::steady_clock::now() - start;
        const engine::Renderer::FrameStats& stats = renderer.lastFrame();
        redrawn += static_cast<double>(stats.redrawnPixels) /
                   static_cast<double>(std::max(1L, stats.screenPixels));
    }
    cost.playedMs = spent.count() / frames;
    cost.redrawnShare = redrawn / frames;
}

using namespace engine;

// The scene is built from fixed formulas with no random numbers, so equal `sprites` give equal
// scenes from run to run.
void buildScene(Engine& game, int sprites) {
    Scene& scene = game.newEmptyScene("Bench");
    std::string error;
    SceneObject* camera = scene.createObject("Camera");
    camera->setTag("MainCamera");
    camera->setPosition(Vec3(0, 0, -95));
    camera->addComponent<Camera>();
    auto* floor = scene.createObject("Floor")->addComponent<SpriteRenderer>();
    floor->setSprite(game.assets().loadSprite("sprites/world/block.png", error));
    floor->setDrawMode(SpriteDrawMode::Tiled);
    floor->setSize({1000, 1000});
    // The sprites below use orders 0 to 4, so the floor sorts apart from all of them.
    floor->setSortingOrder(-100);
    const Sprite block = game.assets().loadSprite("sprites/world/block.png", error);
    const Sprite cone = game.assets().loadSprite("sprites/view/view_cone.png", error);
    for (int i = 0; i < sprites; ++i) {
        SceneObject* o = scene.createObject("S" + std::to_string(i));
        // Rows of 40, five units apart: sprite 85 is in column 5 of row 2, at (-75, -40). A
        // thousand sprites fill 25 rows, up to y = 70.
        o->setPosition(
            Vec3(static_cast<float>(i % 40) * 5 - 100, static_cast<float>(i / 40) * 5 - 50, 0));
        o->setLocalRotation(static_cast<float>(i * 7));
        auto* sprite = o->addComponent<SpriteRenderer>();
        sprite->setSprite(block);
        // Neighbours in a row get different orders, so the drawing order differs from the order of
        // creation.
        sprite->setSortingOrder(i % 5);
        // One sprite in twenty carries a cone as its child: 10 cones for 200 sprites, 50 for 1000,
        // none for 0.
        if (i % 20 == 0) {
            auto* filled = scene.createObject("Cone", o)->addComponent<FilledImage>();
            filled->setSprite(cone);
            filled->setFillAmount(0.25f);
        }
    }
    auto* line = scene.createObject("Line")->addComponent<LineRenderer>();
    // The count comes first, to make room for the points 0 to 19 set below. They run from x = -50
    // to 45 while y steps through 0, 1, 2.
    line->setPositionCount(20);
    for (int i = 0; i < 20; ++i)
        line->setPosition(i, Vec2{static_cast<float>(i * 5 - 50), static_cast<float>(i % 3)});
    for (int i = 0; i < 8; ++i) {
        SceneObject* o = scene.createObject("Hud" + std::to_string(i));
        auto* rect = o->addComponent<UiRect>();
        rect->setAnchor(UiAnchor::TopLeft);
        // Boxes start 150 apart and are 140 wide, which leaves gaps of 10. The last starts at 1070
        // and ends at 1210, inside the 1280 of the screen.
        rect->setOffset({20.0f + 150.0f * static_cast<float>(i), -20});
        rect->setPivot({0, 1});
        rect->setSize({140, 40});
        // Half-transparent black has to be blended with the picture beneath it, not just copied.
        o->addComponent<UiImage>()->setColor({0, 0, 0, 0.5f});
        o->addComponent<UiText>()->setText(std::to_string(30 - i));
    }
}

/// The cost of a frame drawn of a scene with `sprites` sprites.
FrameCost costPerFrame(int sprites, int frames) {
    EngineOptions options;
    options.assetsDir = TARVOLIN_ASSETS_DIR;
    options.settingsDir =
        (std::filesystem::temp_directory_path() / "tarvolin-bench-settings").string();
    Engine game(options, engineCatalogue());
    game.log().setEcho(false);
    game.setScreenSize({1280, 720});
    buildScene(game, sprites);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
    FrameCost cost;
    {
        Renderer renderer(target, game.drawSources());
        cost = costPerDraw(renderer, frames);
    }
    SDL_DestroyRenderer(target);
    SDL_FreeSurface(surface);
    return cost;
}

/// The cost of a frame of a shipped scene drawn as its camera sees it, after 90 frames of play in
/// which the player walks west and fires from frame 60 on when `fighting`.
FrameCost costPerLevelFrame(const std::string& scene, bool fighting, int frames, int width = 1280,
                            int height = 720) {
    app::RunOptions options;
    options.assetsDir = TARVOLIN_ASSETS_DIR;
    options.settingsDir =
        (std::filesystem::temp_directory_path() / "tarvolin-bench-settings").string();
    options.scene = scene;
    std::unique_ptr<Engine> game = app::startGame(options, true);
    if (!game) return {};
    game->log().setEcho(false);
    game->setScreenSize({static_cast<float>(width), static_cast<float>(height)});
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
    FrameCost cost;
    {
        Renderer renderer(target, game->drawSources());
        Input& input = game->input();
        input.moveMouse({200, 360});
        for (int i = 0; i < 90; ++i) {
            if (fighting && i == 10) input.pressKey(Key::A);
            if (fighting && i == 60) input.pressMouse(MouseButton::Left);
            game->frame(0.02f);
        }
        cost = costPerDraw(renderer, frames);
        costWhilePlaying(*game, renderer, 3 * frames, cost);
    }
    SDL_DestroyRenderer(target);
    SDL_FreeSurface(surface);
    return cost;
}

/// The floor of any frame: one full-screen texture copied to a 1280x720 surface.
double millisecondsPerScreenCopy(int frames) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* screen =
        SDL_CreateTexture(target, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1280, 720);
    SDL_SetTextureBlendMode(screen, SDL_BLENDMODE_NONE);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) SDL_RenderCopy(target, screen, nullptr, nullptr);
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    SDL_DestroyTexture(screen);
    SDL_DestroyRenderer(target);
    SDL_FreeSurface(surface);
    return spent.count() / frames;
}

/// Pixels are counted in screens of 1280x720.
constexpr double kScreenPixels = 1280.0 * 720.0;

void print(const std::string& name, const FrameCost& cost, double floor) {
    std::printf(
        "  %-28s %8.2f ms  (%5.1f x a full-screen copy)  %d draw calls, %d textures; pixels: "
        "%.2f screens copied, %.2f blended",
        name.c_str(), cost.ms, cost.ms / floor, cost.stats.drawCalls, cost.stats.textures,
        static_cast<double>(cost.stats.copiedPixels) / kScreenPixels,
        static_cast<double>(cost.stats.blendedPixels) / kScreenPixels);
    if (cost.playedMs >= 0.0)
        std::printf("; played on: %.2f ms a frame, %.1f %% of the screen", cost.playedMs,
                    100.0 * cost.redrawnShare);
    std::printf("\n");
}

}  // namespace

int main() {
    const int frames = 30;
    std::printf("software renderer, 1280x720, %d frames each\n", frames);
    const double floor = millisecondsPerScreenCopy(frames);
    std::printf("  %-28s %8.2f ms\n", "full-screen copy", floor);
    for (const int sprites : {0, 200, 1000})
        print(std::to_string(sprites) + " sprites + HUD", costPerFrame(sprites, frames), floor);
    for (const char* scene : {"Demo_Scen", "1", "2", "3", "4"})
        for (const bool fighting : {false, true})
            print(std::string(scene) + (fighting ? " fighting" : " standing"),
                  costPerLevelFrame(scene, fighting, frames), floor);
    // The window bench's smaller window.
    for (const bool fighting : {false, true})
        print(std::string("Demo_Scen 640x480 ") + (fighting ? "fighting" : "standing"),
              costPerLevelFrame("Demo_Scen", fighting, frames, 640, 480), floor);
    return 0;
}
