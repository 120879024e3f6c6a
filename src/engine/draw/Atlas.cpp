#include "engine/draw/Atlas.h"

#include <algorithm>
#include <string>

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kBorder = 1;  // edge pixels repeated around every piece

int largestSide(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    int side = Atlas::kLargestPage;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        if (info.max_texture_width > 0) side = std::min(side, info.max_texture_width);
        if (info.max_texture_height > 0) side = std::min(side, info.max_texture_height);
    }
    return side;
}

/// The first format with alpha that the renderer lists: the one it copies from fastest.
Uint32 pageFormat(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        for (Uint32 i = 0; i < info.num_texture_formats; ++i)
            if (SDL_BYTESPERPIXEL(info.texture_formats[i]) == 4 &&
                SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i]))
                return info.texture_formats[i];
    return SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

Atlas::Atlas(SDL_Renderer* renderer, Log* log, int pageSide, int mostPages)
    : renderer_(renderer),
      log_(log),
      side_(pageSide > 0 ? std::min(pageSide, largestSide(renderer)) : largestSide(renderer)),
      mostPages_(std::max(1, mostPages)),
      format_(pageFormat(renderer)) {}

Atlas::~Atlas() {
    for (Page& page : pages_) SDL_DestroyTexture(page.texture);
}

bool Atlas::reserve(Page& page, int width, int height, int& x, int& y) {
    // The lowest shelf it fits on, so that tall shelves stay for tall pieces.
    Shelf* best = nullptr;
    for (Shelf& shelf : page.shelves)
        if (shelf.height >= height && side_ - shelf.used >= width &&
            (!best || shelf.height < best->height))
            best = &shelf;
    if (!best || best->height > 2 * height) {
        if (page.top + height <= side_ && width <= side_) {
            page.shelves.push_back({page.top, height, 0});
            page.top += height;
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
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, side_, side_);
    if (!texture) {
        if (log_) log_->error(std::string("cannot make a drawing atlas: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    pages_.push_back({texture, {}, 0});
    return true;
}

void Atlas::emptyPages() {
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
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(pixels, format_, 0);
    if (!converted) return false;

    int x = 0, y = 0;
    std::size_t page = 0;
    while (page < pages_.size() && !reserve(pages_[page], width, height, x, y)) ++page;
    if (page == pages_.size()) {
        // No room on any page: a new one, else all of them emptied.
        if (!addPage()) {
            emptyPages();
            page = 0;
        }
        if (page >= pages_.size() || !reserve(pages_[page], width, height, x, y)) {
            SDL_FreeSurface(converted);
            return false;
        }
    }

    // The piece with its edge rows and columns repeated once around it.
    std::vector<std::uint32_t> bordered(static_cast<std::size_t>(width) *
                                        static_cast<std::size_t>(height));
    const auto source = [&](int col, int row) {
        col = std::clamp(col, 0, converted->w - 1);
        row = std::clamp(row, 0, converted->h - 1);
        const auto* line = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(converted->pixels) + row * converted->pitch);
        return line[col];
    };
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            bordered[static_cast<std::size_t>(row * width + col)] =
                source(col - kBorder, row - kBorder);
    SDL_FreeSurface(converted);
    const SDL_Rect area{x, y, width, height};
    if (SDL_UpdateTexture(pages_[page].texture, &area, bordered.data(),
                          width * static_cast<int>(sizeof(std::uint32_t))) != 0) {
        if (log_) log_->error(std::string("cannot fill the drawing atlas: ") + SDL_GetError());
        return false;
    }
    out = {pages_[page].texture, x + kBorder, y + kBorder, pixels->w, pixels->h, side_, side_};
    return true;
}

}  // namespace engine
