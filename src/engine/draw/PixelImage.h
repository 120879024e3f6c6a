#pragma once
// A picture held on the processor, as the renderer draws from and into it: 32-bit pixels
// 0xAABBGGRR (straight alpha; red, green, blue, alpha byte by byte on a little-endian machine, as
// pictures are saved), rows top first. It may hold fewer rows than its height as yet (an
// atlas page grows as it fills); a row not held reads as the last one held.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <SDL_pixels.h>

namespace engine {

/// The SDL format of the pixels.
inline constexpr std::uint32_t kPixelFormat = SDL_PIXELFORMAT_ABGR8888;

inline constexpr std::uint32_t pixelOf(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                       std::uint8_t a) {
    return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(b) << 16 |
           static_cast<std::uint32_t>(g) << 8 | r;
}

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // heldRows() rows of `width`

    PixelImage() = default;
    PixelImage(int w, int h, std::uint32_t fill = 0)
        : width(w),
          height(h),
          pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

    int heldRows() const {
        return width > 0 ? static_cast<int>(pixels.size() / static_cast<std::size_t>(width)) : 0;
    }
    /// Holds at least `rows` rows (not more than its height), new ones clear.
    void holdRows(int rows) {
        rows = std::min(rows, height);
        if (rows <= heldRows()) return;
        const auto row = static_cast<std::size_t>(width);
        // Room for twice the rows held, never more than the height.
        if (row * static_cast<std::size_t>(rows) > pixels.capacity())
            pixels.reserve(
                row * static_cast<std::size_t>(std::min(height, std::max(rows, 2 * heldRows()))));
        pixels.resize(row * static_cast<std::size_t>(rows), 0);
    }
    std::uint32_t* row(int y) {
        return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    }
    const std::uint32_t* row(int y) const {
        return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    }
};

}  // namespace engine
