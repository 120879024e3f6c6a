#pragma once
// The game's icon on its window, from the assets.

struct SDL_Window;

namespace engine {
class Engine;
}

namespace app {

/// The icon's picture inside the assets folder.
inline constexpr const char* kWindowIconPath = "icons/tarvolin_128.png";

/// Gives the window the game's icon. A picture that cannot be read leaves the desktop's default
/// icon and a warning in the log; the game starts either way.
void setWindowIcon(SDL_Window* window, engine::Engine& engine);

}  // namespace app
