#pragma once
// What the fuzz targets share: a private copy of the shipped assets that inputs are written
// into, one engine with the game's components kept across inputs, and a small drawing.

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/GameCatalogue.h"
#include "engine/Engine.h"
#include "engine/audio/AudioOutput.h"
#include "engine/content/Problems.h"
#include "engine/core/Scene.h"
#include "engine/draw/Renderer.h"

namespace fuzzing {

namespace fs = std::filesystem;

/// This process's own folder below the system's temporary folder, removed at exit.
inline const std::string& workFolder() {
    // Never destroyed, so that the removal at exit can still read it.
    static const std::string& folder = *new std::string([] {
        const fs::path dir =
            fs::temp_directory_path() / ("tarvolin-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::atexit([] { fs::remove_all(workFolder()); });
        return dir.string();
    }());
    return folder;
}

/// A copy of the shipped assets, so that inputs can be written where assets live.
inline const std::string& assetsCopy() {
    static const std::string root = [] {
        const std::string copy = workFolder() + "/assets";
        fs::copy(TARVOLIN_ASSETS_DIR, copy, fs::copy_options::recursive);
        return copy;
    }();
    return root;
}

/// Writes an input as a file below the assets copy; the full path.
inline std::string writeAsset(const std::string& assetPath, const std::uint8_t* data,
                              std::size_t size) {
    const std::string file = assetsCopy() + "/" + assetPath;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

/// A small level of the shipped hub, camera, player and HUD on some ground within walls.
inline std::string arenaScene() {
    static const std::string file = [] {
        const std::string path = workFolder() + "/arena.json";
        std::ofstream(path) << R"({
            "floors": [{"tag": "Floor", "rect": [-30, -30, 60, 60]}],
            "walls": [{"rect": [-32, 30, 64, 2]}, {"rect": [-32, -32, 64, 2]}],
            "objects": [
                {"name": "Hub", "template": "prefabs/hub.json", "position": [0, -200]},
                {"name": "Camera", "template": "prefabs/camera.json",
                 "fields": {"CameraFollow": {"target": "Player"}}},
                {"name": "Player", "template": "prefabs/player.json", "position": [-10, 0]},
                {"name": "HUD", "template": "prefabs/hud.json"}
            ]})";
        return path;
    }();
    return file;
}

/// Loads the small level into `game`; a fault of the target, not of the input, when it does not.
inline void loadArena(engine::Engine& game) {
    engine::Problems problems;
    if (game.loadSceneNow(arenaScene(), problems)) return;
    std::fprintf(stderr, "the fuzz arena does not load:\n%s\n", problems.describe().c_str());
    std::abort();
}

inline std::unique_ptr<engine::Engine> makeEngine() {
    engine::EngineOptions options;
    options.assetsDir = assetsCopy();
    options.settingsDir = workFolder() + "/settings";
    auto game = std::make_unique<engine::Engine>(options, app::gameCatalogue());
    game->log().setEcho(false);
    return game;
}

/// The engine kept across inputs, with what one input leaves behind (log, sounds, scene)
/// cleared before the next.
inline engine::Engine& engineForInput() {
    static const std::unique_ptr<engine::Engine> game = makeEngine();
    game->log().clear();
    game->setAudioOutput(std::make_unique<engine::RecordingAudio>());
    game->newEmptyScene();
    return *game;
}

/// Draws one frame of the current scene into a small picture with the software renderer.
inline void drawFrame(engine::Engine& game) {
    constexpr int kWidth = 160, kHeight = 90;
    static SDL_Surface* const surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    static SDL_Renderer* const target = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!target) return;
    game.setScreenSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
    engine::Renderer renderer(target, game.drawSources());
    renderer.draw();
}

/// A few frames at the headless step, then one long frame, then a drawing.
inline void play(engine::Engine& game, int frames) {
    for (int i = 0; i < frames; ++i) game.frame(0.02f);
    game.frame(0.1f);
    drawFrame(game);
}

}  // namespace fuzzing
