#pragma once
// What one frame draws on the screen, kept as steps in drawing order instead of drawn at once: a
// fill with one colour, a copy of a picture, or a piece of geometry (the triangles one picture,
// text or shape adds, drawn from one texture). Kept for a frame, it tells where the next frame's
// picture can differ (see changedSince): the places of the steps that are not in both frames in
// the same order. Drawn again within those places alone (see draw), a screen that shows the
// earlier frame then shows the later one exactly as if it had been drawn whole.
//
// That holds because every step is drawn by the rasteriser the same way with or without a clip,
// each pixel from the steps over it alone; the first step of a frame (its fill or copy) covers the
// whole screen. Pictures a step is drawn from are told apart by address, so a list holds only for
// as long as the pixels at those addresses stay as they were: its `stamp` says for how long (see
// TextureCache::stamp), and a list made while the atlas was emptied is never compared.

#include <cstdint>
#include <vector>

#include <SDL_render.h>

#include "engine/draw/PixelImage.h"
#include "engine/draw/Rasteriser.h"

namespace engine {

/// A rectangle of whole pixels on the screen, origin top left: columns left up to right, rows
/// top up to bottom.
struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    long area() const { return empty() ? 0 : static_cast<long>(right - left) * (bottom - top); }
    bool overlaps(const PixelRect& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    PixelRect joined(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

/// Rectangles that cover every one of `rects`, at most `most` of them, joined where joining costs
/// little more than drawing them apart; one rectangle over the screen when they cover most of it.
std::vector<PixelRect> coveringRects(const std::vector<PixelRect>& rects, int width, int height,
                                     std::size_t most);

class DrawList {
public:
    /// The geometry of the pieces: positions in pixels from the top left; indices into the
    /// vertices. A piece is what is added between two calls of closePiece.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    /// Starts a frame of a screen `width` x `height`.
    void begin(int width, int height);
    /// Sets the whole screen to `argb`.
    void fill(std::uint32_t argb);
    /// Copies the part of `from` whose top left is (x, y) over the screen; false (nothing kept)
    /// if it does not cover the screen. `drawn` counts up whenever `from`'s pixels change.
    bool copy(const PixelImage& from, int x, int y, std::uint64_t drawn);
    /// The geometry added since the last piece closed is one piece drawn from `texture` (none:
    /// flat colour).
    void closePiece(const PixelImage* texture);

    /// Until when what the steps are drawn from holds (see the header's note); a list whose
    /// stamp is not the same as another's is not compared with it.
    void setStamp(std::uint64_t stamp) { stamp_ = stamp; }
    /// The pictures changed while the frame was kept (the atlas was emptied): the list is drawn
    /// whole and never compared.
    void spoil() { comparable_ = false; }

    std::size_t stepCount() const { return steps_.size(); }
    /// Draws the steps from `first` on into `to` (the screen, of the list's size), only within
    /// `clip`; steps that lie beside it are passed over.
    void draw(Rasteriser& raster, const PixelTarget& to, const PixelRect& clip,
              std::size_t first = 0) const;
    /// Where the picture of this list may differ from the picture of `before` (the frame drawn
    /// before it on the same screen), as rectangles within the screen; false when the two cannot
    /// be compared (other sizes, other stamps, either spoilt) and the whole screen is to be drawn.
    bool changedSince(const DrawList& before, std::vector<PixelRect>& out) const;

    void swap(DrawList& other) noexcept;

private:
    enum class Kind : std::uint8_t { Fill, Copy, Piece };
    struct Step {
        Kind kind;
        std::uint32_t colour;                              // Fill
        const PixelImage* from;                            // Copy: the picture; Piece: its texture
        int x, y;                                          // Copy: where in the picture
        std::uint64_t drawn;                               // Copy
        int firstVertex, vertexEnd, firstIndex, indexEnd;  // Piece
        PixelRect place;                                   // what it may touch on the screen
    };

    bool same(const Step& a, const DrawList& other, const Step& b) const;
    std::uint64_t hashOf(const Step& step) const;
    PixelRect placeOf(int firstVertex, int vertexEnd) const;
    void add(Step step);

    std::vector<Step> steps_;
    int width_ = 0, height_ = 0;
    int closedVertices_ = 0, closedIndices_ = 0;
    std::uint64_t stamp_ = 0;
    bool comparable_ = true;
    // The steps by hash, then by place in the list, made when another list first looks for a
    // step here out of order (a frame like the last, or one drawn whole, needs none); and which
    // of them it found.
    void index() const;
    mutable std::vector<std::pair<std::uint64_t, std::uint32_t>> byHash_;
    mutable bool indexed_ = false;
    mutable std::vector<std::uint8_t> found_;
};

}  // namespace engine
