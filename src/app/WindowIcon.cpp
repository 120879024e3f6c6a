/*
 * Loads the icon through the engine's assets and hands its surface to SDL; a failed load returns
 * before the window is touched.
 */
#include "app/WindowIcon.h"

#include <string>

#include <SDL.h>

#include "engine/Engine.h"

namespace app {

void setWindowIcon(SDL_Window* window, engine::Engine& engine) {
    std::string error;
    const engine::Texture icon = engine.assets().loadImage(kWindowIconPath, error);
    if (!icon) {
        engine.log().warning("the window has no icon: " + error);
        return;
    }
    SDL_SetWindowIcon(window, icon->surface);
}

}  // namespace app
