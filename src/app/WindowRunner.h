#pragma once
// The game in a window: SDL events into the engine's input, one engine frame per displayed
// frame, the scene drawn and presented. F11 and Alt+Enter switch fullscreen (kept in the
// settings); closing the window, the game quitting, or the last frame asked for ends the loop.
// An input script plays into the window as it does headless, frame by frame, after the events
// of the frame.

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

class InputScript;
struct RunOptions;
class InputScript;
class ReplayWriter;

struct WindowOptions {
    std::string title = "Tarvolin";
    int width = 1280;
    int height = 720;
    /// Frames are not drawn faster than this, with or without vsync.
    int maxFramesPerSecond = 240;
    bool vsync = true;
    /// The number of frames to show; none: until the window is closed or the game quits.
    std::optional<std::uint64_t> frames;
    /// Fed into the engine's input each frame; must outlive the loop.
    const InputScript* script = nullptr;
    /// Plays these events and frame times instead of the window's own (a replay); the window's
    /// input is ignored but for closing it.
    const InputScript* replay = nullptr;
    /// Writes every input and window event with its frame and each frame's time there.
    ReplayWriter* recorder = nullptr;
    /// Prints the draw calls and distinct textures of a frame, on average and at most, at the end.
    bool drawStats = false;
};

/// Runs until the window is closed or the game quits. 0 on a clean end, 1 if no window could be
/// opened (the reason is in the engine's log).
int runWindow(engine::Engine& engine, const WindowOptions& options);

/// The game as the player starts it: an engine on the options' assets and settings, the scene
/// asked for (else the first of the build list), the window. Writes the state dump on exit when
/// one is asked for. Plays the options' input script and stops after their frames when given.
/// 0 on a clean end, 2 if the scene or the input script cannot be loaded, 1 otherwise.
int runWindowGame(const RunOptions& options);

}  // namespace app
