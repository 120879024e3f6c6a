#pragma once
// Headless pictures of the game: the current scene drawn by SDL's software renderer into an
// image and written as PNG. Needs no display and no video subsystem.

#include <string>

namespace engine {
class Engine;
}

namespace app {

/// The largest side of a picture the game draws; the command line's sizes are held to it too.
inline constexpr int kLargestPictureSide = 8192;

/// Draws the engine's scene at width x height (the engine's screen size is set to it) and writes
/// it to `pngPath`. False, with `error` naming the file or the cause, on failure.
bool saveScreenshot(engine::Engine& engine, int width, int height, const std::string& pngPath,
                    std::string& error);

}  // namespace app
