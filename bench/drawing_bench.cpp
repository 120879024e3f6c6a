// Cost of one frame drawn by the software renderer at 1280x720: a tiled floor, N sprites, view
// cones, lines and a HUD of images and texts; then the demo compound as its camera sees it, a
// second into the game, standing and while the player walks and fires.

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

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

/// Milliseconds per frame `renderer` draws, after one frame that makes its textures.
double millisecondsPerDraw(engine::Renderer& renderer, int frames) {
    renderer.draw();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) renderer.draw();
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    return spent.count() / frames;
}

using namespace engine;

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
    floor->setSortingOrder(-100);
    const Sprite block = game.assets().loadSprite("sprites/world/block.png", error);
    const Sprite cone = game.assets().loadSprite("sprites/view/view_cone.png", error);
    for (int i = 0; i < sprites; ++i) {
        SceneObject* o = scene.createObject("S" + std::to_string(i));
        o->setPosition(
            Vec3(static_cast<float>(i % 40) * 5 - 100, static_cast<float>(i / 40) * 5 - 50, 0));
        o->setLocalRotation(static_cast<float>(i * 7));
        auto* sprite = o->addComponent<SpriteRenderer>();
        sprite->setSprite(block);
        sprite->setSortingOrder(i % 5);
        if (i % 20 == 0) {
            auto* filled = scene.createObject("Cone", o)->addComponent<FilledImage>();
            filled->setSprite(cone);
            filled->setFillAmount(0.25f);
        }
    }
    auto* line = scene.createObject("Line")->addComponent<LineRenderer>();
    line->setPositionCount(20);
    for (int i = 0; i < 20; ++i)
        line->setPosition(i, Vec2{static_cast<float>(i * 5 - 50), static_cast<float>(i % 3)});
    for (int i = 0; i < 8; ++i) {
        SceneObject* o = scene.createObject("Hud" + std::to_string(i));
        auto* rect = o->addComponent<UiRect>();
        rect->setAnchor(UiAnchor::TopLeft);
        rect->setOffset({20.0f + 150.0f * static_cast<float>(i), -20});
        rect->setPivot({0, 1});
        rect->setSize({140, 40});
        o->addComponent<UiImage>()->setColor({0, 0, 0, 0.5f});
        o->addComponent<UiText>()->setText(std::to_string(30 - i));
    }
}

/// Milliseconds per frame drawn of a scene with `sprites` sprites.
double millisecondsPerFrame(int sprites, int frames) {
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
    double ms = 0.0;
    {
        Renderer renderer(target, game.drawSources());
        ms = millisecondsPerDraw(renderer, frames);
    }
    SDL_DestroyRenderer(target);
    SDL_FreeSurface(surface);
    return ms;
}

/// Milliseconds per frame of the demo compound drawn as its camera sees it, after `warmUp` frames
/// of play in which the player walks west and fires from frame 60 on when `fighting`.
double millisecondsPerDemoFrame(bool fighting, int frames) {
    app::RunOptions options;
    options.assetsDir = TARVOLIN_ASSETS_DIR;
    options.settingsDir =
        (std::filesystem::temp_directory_path() / "tarvolin-bench-settings").string();
    options.scene = "Demo_Scen";
    std::unique_ptr<Engine> game = app::startGame(options, true);
    if (!game) return 0.0;
    game->log().setEcho(false);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
    double ms = 0.0;
    {
        Renderer renderer(target, game->drawSources());
        Input& input = game->input();
        input.moveMouse({200, 360});
        for (int i = 0; i < 90; ++i) {
            if (fighting && i == 10) input.pressKey(Key::A);
            if (fighting && i == 60) input.pressMouse(MouseButton::Left);
            game->frame(0.02f);
        }
        ms = millisecondsPerDraw(renderer, frames);
    }
    SDL_DestroyRenderer(target);
    SDL_FreeSurface(surface);
    return ms;
}

/// The floor of any frame: clearing a 1280x720 surface.
double millisecondsPerClear(int frames) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        SDL_SetRenderDrawColor(target, 20, 20, 20, 255);
        SDL_RenderClear(target);
    }
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    SDL_DestroyRenderer(target);
    SDL_FreeSurface(surface);
    return spent.count() / frames;
}

}  // namespace

int main() {
    const int frames = 30;
    const double clear = millisecondsPerClear(frames);
    std::printf("software renderer, 1280x720, %d frames each\n", frames);
    std::printf("  clear only          %8.2f ms\n", clear);
    for (const int sprites : {0, 200, 1000}) {
        const double ms = millisecondsPerFrame(sprites, frames);
        std::printf("  %4d sprites + HUD   %8.2f ms  (%.1f x a clear)\n", sprites, ms, ms / clear);
    }
    for (const bool fighting : {false, true}) {
        const double ms = millisecondsPerDemoFrame(fighting, frames);
        std::printf("  Demo_Scen %-9s %8.2f ms  (%.1f x a clear)\n",
                    fighting ? "fighting" : "standing", ms, ms / clear);
    }
    return 0;
}
