#pragma once
// The renderer's own rasteriser: triangles of SDL vertices drawn on the processor into 32-bit
// pixels (see PixelImage), sampled nearest from a picture or of flat colour, tinted by their
// vertices' colours and blended over what is there (straight source alpha).
//
// What costs it least is found without changing the look: two triangles that make an upright
// rectangle coloured alike are drawn as one rectangle, row by row, its source taken texel for
// texel when it is the rectangle's size; every span is clipped to the target before a pixel is
// touched; rows are blended whole, in fixed point, with no branch or division per pixel, so that
// the compiler vectorises them; a run of opaque pixels drawn untinted is copied without blending.
//
// Pixel centres decide coverage: a pixel is drawn when its centre lies inside the triangle, or on
// its left or top edge, so that triangles sharing an edge never draw a pixel twice.

#include <cstddef>
#include <cstdint>

#include <SDL_render.h>

#include "engine/draw/PixelImage.h"

namespace engine {

/// Pixels drawn into: `stride` pixels from one row to the next, top row first.
struct PixelTarget {
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0, stride = 0;

    std::uint32_t* row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
    static PixelTarget of(PixelImage& image) {
        return {image.pixels.data(), image.width, image.heldRows(), image.width};
    }
};

/// Pixels written, by how: copied as they are, or blended over what was there.
struct FillCounts {
    long copied = 0;
    long blended = 0;
};

class Rasteriser {
public:
    /// Sets every pixel of `to` to `argb`.
    void fill(const PixelTarget& to, std::uint32_t argb);
    /// Copies the part of `from` whose top left is (x, y) over the whole target, without
    /// blending; false (nothing drawn) if `from` does not cover it.
    bool copy(const PixelTarget& to, const PixelImage& from, int x, int y);
    /// Draws the triangles of `indexCount` indices into `vertices` (positions in pixels from the
    /// top left, texture coordinates 0 to 1 across `source`; no source: flat colour). Indices
    /// outside the vertices and triangles not on finite points are left out.
    void draw(const PixelTarget& to, const PixelImage* source, const SDL_Vertex* vertices,
              int vertexCount, const int* indices, int indexCount);

    /// What has been written since the last reset.
    const FillCounts& counts() const { return counts_; }
    void resetCounts() { counts_ = {}; }

private:
    struct Rect;
    bool asRect(const SDL_Vertex* const (&corners)[6], const PixelImage* source, Rect& out) const;
    void drawRect(const PixelTarget& to, const PixelImage* source, const Rect& rect);
    void drawTriangle(const PixelTarget& to, const PixelImage* source,
                      const SDL_Vertex* const (&corners)[3]);
    /// Writes `count` source pixels (at most kChunk) over `to`, tinted by `tint` unless white.
    void put(std::uint32_t* to, const std::uint32_t* from, int count, SDL_Color tint);

    FillCounts counts_;
};

}  // namespace engine
