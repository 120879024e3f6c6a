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

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>

#include <SDL_render.h>

#include "engine/draw/PixelImage.h"

namespace engine {

/// Pixels drawn into: `stride` pixels from one row to the next, top row first. What is drawn is
/// placed on the whole target, but only the pixels within the clip (columns `clipLeft` up to
/// `clipRight`, rows `clipTop` up to `clipBottom`) are written: each of them exactly as drawing
/// without the clip would have written it.
struct PixelTarget {
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0, stride = 0;
    int clipLeft = 0, clipTop = 0, clipRight = INT_MAX, clipBottom = INT_MAX;

    std::uint32_t* row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
    int firstColumn() const { return std::clamp(clipLeft, 0, width); }
    int endColumn() const { return std::clamp(clipRight, firstColumn(), width); }
    int firstRow() const { return std::clamp(clipTop, 0, height); }
    int endRow() const { return std::clamp(clipBottom, firstRow(), height); }
    /// The same target written only within the columns and rows given (and its own clip).
    PixelTarget clipped(int left, int top, int right, int bottom) const {
        PixelTarget to = *this;
        to.clipLeft = std::max(clipLeft, left);
        to.clipTop = std::max(clipTop, top);
        to.clipRight = std::min(clipRight, right);
        to.clipBottom = std::min(clipBottom, bottom);
        return to;
    }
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
    /// Whether the part of `from` whose top left is (x, y) covers the whole of `to`.
    static bool covers(const PixelTarget& to, const PixelImage& from, int x, int y);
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
