#pragma once
// SDL objects held as unique pointers that free themselves, one deleter for each kind.

#include <memory>

#include <SDL.h>

namespace app {

struct SdlFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

using SurfaceHandle = std::unique_ptr<SDL_Surface, SdlFree>;
using RendererHandle = std::unique_ptr<SDL_Renderer, SdlFree>;
using WindowHandle = std::unique_ptr<SDL_Window, SdlFree>;

}  // namespace app
