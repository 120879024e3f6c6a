#include "app/Screenshot.h"

#include <memory>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Engine.h"
#include "engine/ui/Renderer.h"

namespace app {

namespace {

constexpr int kLargestSide = 8192;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererFree {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

}  // namespace

bool saveScreenshot(engine::Engine& engine, int width, int height, const std::string& pngPath,
                    std::string& error) {
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) {
        error = "screenshot size " + std::to_string(width) + "x" + std::to_string(height) +
                " is not between 1 and " + std::to_string(kLargestSide);
        return false;
    }
    const std::unique_ptr<SDL_Surface, SurfaceFree> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        error = std::string("cannot make a picture to draw into: ") + SDL_GetError();
        return false;
    }
    const std::unique_ptr<SDL_Renderer, RendererFree> target(
        SDL_CreateSoftwareRenderer(surface.get()));
    if (!target) {
        error = std::string("cannot start the software renderer: ") + SDL_GetError();
        return false;
    }
    engine.setScreenSize({static_cast<float>(width), static_cast<float>(height)});
    {
        engine::Renderer renderer(target.get(), engine);
        renderer.draw();
    }
    SDL_RenderPresent(target.get());
    if (IMG_SavePNG(surface.get(), pngPath.c_str()) != 0) {
        error = "cannot write the screenshot '" + pngPath + "': " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace app
