// The yardstick of bench/window_bench: a bare SDL window that presents one full-screen texture
// per frame, made the way the game makes its window and renderer, for a number of frames at a
// frame rate.
//   bare_window WIDTHxHEIGHT FRAMES FRAMES_PER_SECOND

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// `due` is a value of the performance counter. A moment already past returns at once, which also
// keeps the unsigned subtraction below from wrapping.
void waitUntil(Uint64 due) {
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now >= due) return;
    const double seconds =
        static_cast<double>(due - now) / static_cast<double>(SDL_GetPerformanceFrequency());
    // SDL_Delay takes whole milliseconds, so the cast drops the fraction: 16.67 ms left becomes a
    // delay of 16.
    SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

/// A picture with detail everywhere, so that no part of the copy is cheaper than another.
SDL_Texture* makePicture(SDL_Renderer* renderer, int width, int height) {
    std::vector<Uint32> pixels(static_cast<std::size_t>(width) * height);
    // At x = 10, y = 3 the red is 70, the green 15 and the blue 10 ^ 3 = 9, giving 0xff460f09.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(y) * width + x] =
                0xff000000u | static_cast<Uint32>((x * 7) & 255) << 16 |
                static_cast<Uint32>((y * 5) & 255) << 8 | static_cast<Uint32>((x ^ y) & 255);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    // The pitch is in bytes: four per pixel, with no padding between rows.
    if (texture) SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
    return texture;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 0, height = 0;
    if (argc != 4 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2 || width <= 0 ||
        height <= 0) {
        std::fprintf(stderr, "usage: bare_window WIDTHxHEIGHT FRAMES FRAMES_PER_SECOND\n");
        return 1;
    }
    const long frames = std::atol(argv[2]);
    const double rate = std::atof(argv[3]);
    // atol and atof give 0 for text that is no number, so such arguments end here too, before SDL
    // starts.
    if (frames <= 0 || rate <= 0.0 || SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    // Without a renderer that can wait for vsync, software drawing takes over and waitUntil alone
    // sets the pace.
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    // A failed window or renderer passes down as null, so one check covers all three steps.
    SDL_Texture* picture = renderer ? makePicture(renderer, width, height) : nullptr;
    if (!picture) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    const Uint64 start = SDL_GetPerformanceCounter();
    const double ticksPerFrame = static_cast<double>(SDL_GetPerformanceFrequency()) / rate;
    for (long frame = 0; frame < frames; ++frame) {
        SDL_Event event;
        // Events are taken off the queue and dropped, a quit request included, so the run lasts
        // for all its frames.
        while (SDL_PollEvent(&event)) {
        }
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        // Each deadline is counted from `start`, not from the last frame, so rounding and late
        // frames don't add up.
        waitUntil(start + static_cast<Uint64>(ticksPerFrame * static_cast<double>(frame + 1)));
    }
    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
