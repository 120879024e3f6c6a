/*
 * Copies surfaces into shared pages and reports where each copy lies. place() converts the
 * surface, asks reserve() for a shelf on each page in turn, and falls back first on addPage(),
 * then on emptyPages(). Emptying makes all earlier places stale at once, which generation_ tells
 * their holders.
 */
#include "engine/draw/Atlas.h"

#include <algorithm>
#include <string>

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kBorder = 1;  // edge pixels repeated around every piece

}  // namespace

Atlas::Atlas(Log* log, int pageSide, int mostPages)
    : log_(log),
      side_(pageSide > 0 ? std::min(pageSide, kLargestPage) : kLargestPage),
      mostPages_(std::max(1, mostPages)) {}

std::size_t Atlas::bytesHeld() const {
    std::size_t bytes = 0;
    for (const Page& page : pages_) bytes += page.pixels->pixels.size() * sizeof(std::uint32_t);
    return bytes;
}

bool Atlas::reserve(Page& page, int width, int height, int& x, int& y) {
    // The lowest shelf it fits on, so that tall shelves stay for tall pieces.
    Shelf* best = nullptr;
    for (Shelf& shelf : page.shelves)
        if (shelf.height >= height && side_ - shelf.used >= width &&
            (!best || shelf.height < best->height))
            best = &shelf;
    // A shelf over twice the piece's height wastes too much, so a new one is opened while the page
    // has height left. A piece 10 high whose best shelf is 30 high gets its own shelf of 10, or
    // goes on the tall one if the page is full below.
    if (!best || best->height > 2 * height) {
        if (page.top + height <= side_ && width <= side_) {
            page.shelves.push_back({page.top, height, 0});
            page.top += height;
            // push_back may move the shelves, so the pointer is taken afresh.
            best = &page.shelves.back();
        }
    }
    if (!best) return false;
    x = best->used;
    y = best->y;
    best->used += width;
    return true;
}

bool Atlas::addPage() {
    if (static_cast<int>(pages_.size()) >= mostPages_) return false;
    // Its rows are held as shelves reach them.
    auto pixels = std::make_unique<PixelImage>();
    pixels->width = side_;
    pixels->height = side_;
    pages_.push_back({std::move(pixels), {}, 0});
    return true;
}

void Atlas::emptyPages() {
    // This must run before any shelf is cleared: pieces still waiting to be sent read the pixels
    // that the next placements overwrite.
    if (beforeReuse_) beforeReuse_();
    for (Page& page : pages_) {
        page.shelves.clear();
        page.top = 0;
    }
    ++generation_;
}

bool Atlas::place(SDL_Surface* pixels, AtlasPlace& out) {
    if (!pixels || pixels->w <= 0 || pixels->h <= 0) return false;
    const int width = pixels->w + 2 * kBorder, height = pixels->h + 2 * kBorder;
    if (width > side_ || height > side_) return false;
    // The converted copy belongs to this call, so each return below has to free it.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(pixels, kPixelFormat, 0);
    if (!converted) {
        if (log_) log_->error(std::string("cannot fill the drawing atlas: ") + SDL_GetError());
        return false;
    }

    int x = 0, y = 0;
    std::size_t page = 0;
    while (page < pages_.size() && !reserve(pages_[page], width, height, x, y)) ++page;
    if (page == pages_.size()) {
        // No room on any page: a new one, else all of them emptied.
        if (!addPage()) {
            emptyPages();
            page = 0;
        }
        // After addPage() the index `page`, equal to the old page count, is that of the new page.
        if (page >= pages_.size() || !reserve(pages_[page], width, height, x, y)) {
            SDL_FreeSurface(converted);
            return false;
        }
    }

    // The piece with its edge rows and columns repeated once around it.
    PixelImage& into = *pages_[page].pixels;
    into.holdRows(y + height);
    // Reads outside the piece are clamped to its edge. A piece 4 wide takes 6 columns: col -
    // kBorder runs from -1 to 4 and reads 0, 0, 1, 2, 3, 3.
    const auto source = [&](int col, int row) {
        col = std::clamp(col, 0, converted->w - 1);
        row = std::clamp(row, 0, converted->h - 1);
        const auto* line = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(converted->pixels) + row * converted->pitch);
        return line[col];
    };
    for (int row = 0; row < height; ++row) {
        std::uint32_t* line = into.row(y + row) + x;
        for (int col = 0; col < width; ++col) line[col] = source(col - kBorder, row - kBorder);
    }
    SDL_FreeSurface(converted);
    // The place given out leaves the border out: a piece reserved at x = 0 is drawn from x = 1.
    out = {pages_[page].pixels.get(), x + kBorder, y + kBorder, pixels->w, pixels->h, side_, side_};
    return true;
}

}  // namespace engine
