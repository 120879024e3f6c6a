#pragma once
// A few large pictures (pages, held on the processor) that the pictures of a scene, their upright
// copies at a drawn size, the rendered texts and one white texel share, so that a frame draws with
// one texture and each batch breaks only where the drawing order changes texture or blend. Pieces
// are packed on shelves as they are first drawn, each with a border of its own edge pixels around
// it, so that a filtered sample at an edge never takes a neighbour's colour.
//
// When no page has room and no page may be added, every page is emptied at once and what is drawn
// next is placed anew: pieces drawn before are sent first (`beforeReuse`), and places given out
// before then are no longer valid. A piece larger than a page is not placed. A page holds only the
// rows its shelves have reached, so an atlas takes the memory of what is on it.

#include <cstdint>
#include <functional>
#include <vector>

#include <memory>

#include "engine/draw/PixelImage.h"

struct SDL_Surface;

namespace engine {

class Log;

/// Where a piece is drawn from: a rectangle of texels (origin top left) of a picture of a size.
struct AtlasPlace {
    const PixelImage* texture = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
    int textureWidth = 1, textureHeight = 1;
};

class Atlas {
public:
    /// `pageSide` 0 takes `kLargestPage`.
    explicit Atlas(Log* log, int pageSide = 0, int mostPages = kMostPages);
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    static constexpr int kLargestPage = 2048;
    static constexpr int kMostPages = 3;

    /// Called before the pages are emptied to make room.
    void setBeforeReuse(std::function<void()> send) { beforeReuse_ = std::move(send); }

    /// Places a copy of a surface's pixels; false (nothing placed) if it is larger than a page or
    /// cannot be read. Emptying the pages to make room changes `generation()`.
    bool place(SDL_Surface* pixels, AtlasPlace& out);

    /// Counts up each time the pages are emptied: places given out before are stale.
    std::uint64_t generation() const { return generation_; }
    int pageSide() const { return side_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    /// The bytes the pages hold.
    std::size_t bytesHeld() const;

private:
    struct Shelf {
        int y, height, used;
    };
    struct Page {
        std::unique_ptr<PixelImage> pixels;
        std::vector<Shelf> shelves;
        int top = 0;  // below the last shelf
    };

    /// A free rectangle of `width` x `height` on a page, or false.
    bool reserve(Page& page, int width, int height, int& x, int& y);
    bool addPage();
    void emptyPages();

    Log* log_;
    int side_;
    int mostPages_;
    std::vector<Page> pages_;
    std::uint64_t generation_ = 0;
    std::function<void()> beforeReuse_;
};

}  // namespace engine
