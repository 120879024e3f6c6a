#pragma once
// How the program runs a game, from the command line: content, scene, window or image size,
// frames and step (headless), input script, dump, screenshot and --set values.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// The most frames a run may ask for: some 19 days of play at 60 frames a second. Input scripts
/// and replays number their frames below it.
inline constexpr std::uint64_t kMostFrames = 100000000;

struct RunOptions {
    std::string assetsDir;
    std::string settingsDir;
    std::string scene;
    std::optional<std::uint64_t> frames;  // headless: 1 when not given; window: until closed
    float dt = 1.0f / 60.0f;
    std::uint32_t seed = 1;
    std::string inputFile;
    std::string dumpFile;
    std::string screenshotFile;
    int width = 1280;
    int height = 720;
    std::vector<std::string> sets;  // "PATH:Component.field=VALUE"
    std::string inputScheme;        // stored in the settings when given: "desktop" or "touch"
    std::string recordFile;         // the window writes the session there (app/Replay.h)
    std::string replayFile;         // a recorded session to play instead of live input
    std::string keyboardLayout;     // headless: the fixed layout that names the keys
    bool overlay = false;           // the tactical view on from the start
    bool drawStats = false;         // window: the draw calls and textures a frame, at the end
    bool control = false;           // headless: commands on stdin, state on stdout
};

}  // namespace app
