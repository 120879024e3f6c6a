#pragma once
// The game in a window: SDL events into the engine's input, one engine frame per displayed
// frame, the scene drawn and presented. F11 and Alt+Enter switch fullscreen (kept in the
// settings); closing the window, or the game quitting, ends the loop.

#include <string>

namespace engine {
class Engine;
}

namespace app {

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
    /// Plays these events and frame times instead of the window's own (a replay); the window's
    /// input is ignored but for closing it.
    const InputScript* replay = nullptr;
    /// Writes every input and window event with its frame and each frame's time there.
    ReplayWriter* recorder = nullptr;
};

/// Runs until the window is closed or the game quits. 0 on a clean end, 1 if no window could be
/// opened (the reason is in the engine's log).
int runWindow(engine::Engine& engine, const WindowOptions& options);

/// The game as the player starts it: an engine on the options' assets and settings, the scene
/// asked for (else the first of the build list), the window. Writes the state dump on exit when
/// one is asked for. 0 on a clean end, 2 if the scene cannot be loaded, 1 otherwise.
int runWindowGame(const RunOptions& options);

}  // namespace app
