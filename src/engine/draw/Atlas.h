#pragma once
// A few large textures (pages) that the pictures of a scene, their upright copies at a drawn size,
// the rendered texts and one white texel share, so that a frame draws with one texture and each
// batch breaks only where the drawing order changes texture or blend. Pieces are packed on
// shelves as they are first drawn, each with a border of its own edge pixels around it, so that a
// filtered sample at an edge never takes a neighbour's colour.
//
// When no page has room and no page may be added, every page is emptied at once and what is drawn
// next is placed anew: pieces drawn before are sent first (`beforeReuse`), and places given out
// before then are no longer valid. A piece larger than a page is not placed.

#include <cstdint>
#include <functional>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Log;

/// Where a piece is drawn from: a rectangle of texels (origin top left) of a texture of a size.
struct AtlasPlace {
    SDL_Texture* texture = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
    int textureWidth = 1, textureHeight = 1;
};

class Atlas {
public:
    /// `pageSide` 0 takes the largest square the renderer allows, up to `kLargestPage`.
    Atlas(SDL_Renderer* renderer, Log* log, int pageSide = 0, int mostPages = kMostPages);
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;
    ~Atlas();

    static constexpr int kLargestPage = 2048;
    static constexpr int kMostPages = 3;

    /// Called before the pages are emptied to make room.
    void setBeforeReuse(std::function<void()> send) { beforeReuse_ = std::move(send); }

    /// Places a copy of a 32-bit surface's pixels; false (nothing placed) if it is larger than a
    /// page or cannot be uploaded. Emptying the pages to make room changes `generation()`.
    bool place(SDL_Surface* pixels, AtlasPlace& out);

    /// Counts up each time the pages are emptied: places given out before are stale.
    std::uint64_t generation() const { return generation_; }
    int pageSide() const { return side_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }

private:
    struct Shelf {
        int y, height, used;
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        std::vector<Shelf> shelves;
        int top = 0;  // below the last shelf
    };

    /// A free rectangle of `width` x `height` on a page, or false.
    bool reserve(Page& page, int width, int height, int& x, int& y);
    bool addPage();
    void emptyPages();

    SDL_Renderer* renderer_;
    Log* log_;
    int side_;
    int mostPages_;
    std::vector<Page> pages_;
    std::uint32_t format_;
    std::uint64_t generation_ = 0;
    std::function<void()> beforeReuse_;
};

}  // namespace engine
