/*
 * Turns pictures, scaled and tinted copies, flat colours and texts into places in one atlas, from
 * which the renderer draws. Each cached lookup finds its entry, returns the stored place while it
 * is current and otherwise makes it again; a new atlas generation makes every atlas place stale at
 * once. Pictures, squares and texts that the atlas does not take get an image of their own, while
 * scaled copies are simply refused. Results point into the cache's entries, so they must not be
 * kept once an entry may be remade or dropped by endFrame, which counts frames and forgets what
 * has gone unused.
 */
#include "engine/draw/TextureCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

#include "engine/core/FileReader.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Lifetimes are in frames, but are only checked every kPruneEvery frames, so a text goes after 120
// to 179 unused frames and a scaled copy after 60 to 119.
constexpr std::uint64_t kTextFramesKept = 120;
constexpr std::uint64_t kImageFramesKept = 600;
constexpr std::uint64_t kPruneEvery = 60;
constexpr int kLargestFontPixels = 512;
constexpr std::uint64_t kCopyFramesKept = 60;

// Packs red into the top byte and alpha into the lowest, so {255, 128, 0, 255} gives 0xff8000ff;
// equal keys mean equal colours, alpha included.
Uint32 colourKey(SDL_Color c) {
    return static_cast<Uint32>(c.r) << 24 | static_cast<Uint32>(c.g) << 16 |
           static_cast<Uint32>(c.b) << 8 | c.a;
}

/// Multiplies the pixels of an RGBA32 surface by a tint, each channel as a texture's colour and
/// alpha modulation would when drawn.
void applyTint(SDL_Surface& pixels, SDL_Color tint) {
    // Opaque white would multiply each byte by 255 / 255 and change nothing.
    if (colourKey(tint) == 0xffffffffu) return;
    const Uint8 by[4] = {tint.r, tint.g, tint.b, tint.a};
    for (int row = 0; row < pixels.h; ++row) {
        // Rows are found by pitch, which may be larger than four bytes times the width.
        Uint8* p = static_cast<Uint8*>(pixels.pixels) + row * pixels.pitch;
        // RGBA32 keeps its bytes in the order r, g, b, a on any machine, so i % 4 picks the
        // channel. The division rounds down: 200 tinted by 128 gives 25600 / 255 = 100.
        for (int i = 0; i < 4 * pixels.w; ++i)
            p[i] = static_cast<Uint8>(static_cast<unsigned>(p[i]) * by[i % 4] / 255u);
    }
}

}  // namespace

TextureCache::TextureCache(std::string fontFile, Log* log, int atlasSide)
    : fontFile_(std::move(fontFile)), log_(log), atlas_(log, atlasSide) {
    // A failure is only logged, and `log` may be null; fonts then fail to open and text() returns
    // null.
    if (TTF_Init() != 0 && log_)
        log_->error(std::string("cannot start text drawing: ") + TTF_GetError());
}

TextureCache::~TextureCache() {
    // Fonts have to be closed while the library is still running. Null entries stand for sizes
    // that could not be opened.
    for (auto& [size, font] : fonts_)
        if (font) TTF_CloseFont(font);
    TTF_Quit();
}

// Gives up only the entry's own image; the stored place is left as it was, so callers have to
// replace it before using it again.
void TextureCache::release(Placed& placed) {
    placed.own.reset();
}

// An own image does not depend on the atlas and stays current, whereas an atlas place holds only
// for the generation it was made in.
bool TextureCache::current(const Placed& placed) const {
    return placed.ok && (placed.own || placed.generation == atlas_.generation());
}

// The surface stays the caller's to free, since its pixels are copied. A null surface or a failed
// conversion gives a result that is not ok.
TextureCache::Placed TextureCache::placeOrOwn(SDL_Surface* pixels) {
    Placed placed;
    if (!pixels) return placed;
    if (atlas_.place(pixels, placed.place)) {
        placed.ok = true;
        // Emptying the pages to make room happens before the piece is placed.
        placed.generation = atlas_.generation();
        return placed;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(pixels, kPixelFormat, 0);
    if (!converted) return placed;
    auto own = std::make_shared<PixelImage>(converted->w, converted->h);
    ++ownMade_;
    // Copied row by row because the surface's rows may be padded, while the image takes exactly
    // its width in 32-bit pixels.
    for (int row = 0; row < converted->h; ++row)
        std::memcpy(own->row(row),
                    static_cast<const Uint8*>(converted->pixels) + row * converted->pitch,
                    static_cast<std::size_t>(converted->w) * sizeof(std::uint32_t));
    SDL_FreeSurface(converted);
    placed.ok = true;
    // The address is taken before `own` is moved from; the move hands over ownership and leaves
    // the image where it is.
    placed.place = {own.get(), 0, 0, own->width, own->height, own->width, own->height};
    placed.own = std::move(own);
    return placed;
}

const AtlasPlace* TextureCache::picture(const Texture& picture) {
    if (!picture || !picture->surface) return nullptr;
    PictureEntry& entry = pictures_[picture.get()];
    // Stamped before the failure test, so a failed picture asked for every frame stays in the map
    // and is neither retried nor logged again.
    entry.lastUsed = frame_;
    if (entry.placed.failed) return nullptr;
    if (current(entry.placed)) return &entry.placed.place;
    release(entry.placed);
    entry.picture = picture;
    entry.placed = placeOrOwn(picture->surface);
    entry.placed.failed = !entry.placed.ok;
    if (entry.placed.failed && log_)
        log_->error("cannot make a texture of '" + picture->path + "': " + SDL_GetError());
    return entry.placed.ok ? &entry.placed.place : nullptr;
}

const AtlasPlace* TextureCache::copyAtSize(const Texture& picture, int width, int height,
                                           SDL_Color tint) {
    return scaledCopy(picture, width, height, tint, false);
}

// `side` is that of the whole copy, but the place returned covers only its lower right quarter: 51
// pixels square for a side of 101.
const AtlasPlace* TextureCache::quarterAtSize(const Texture& picture, int side, SDL_Color tint) {
    return scaledCopy(picture, side, side, tint, true);
}

// Null means that there is no such copy: no surface, a side outside 1 to kLargestCopy, a failed
// stretch or no room in the atlas.
const AtlasPlace* TextureCache::scaledCopy(const Texture& picture, int width, int height,
                                           SDL_Color tint, bool quarter) {
    if (!picture || !picture->surface || width <= 0 || height <= 0 || width > kLargestCopy ||
        height > kLargestCopy)
        return nullptr;
    // Tint and quarter are part of the key, since the same picture at the same size gives
    // different pixels for each.
    PictureEntry& entry = copies_[CopyKey{picture.get(), width, height, colourKey(tint), quarter}];
    entry.lastUsed = frame_;
    if (entry.placed.failed) return nullptr;
    if (current(entry.placed)) return &entry.placed.place;
    release(entry.placed);
    // Clears an `ok` left from an earlier generation, which would otherwise make a failed remake
    // look like a success below.
    entry.placed = {};
    entry.picture = picture;
    SDL_Surface* source = picture->surface;
    // The stretch needs both surfaces in one 32-bit format, and applyTint counts on this byte
    // order.
    SDL_Surface* converted = source->format->format == SDL_PIXELFORMAT_RGBA32
                                 ? nullptr
                                 : SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
    if (converted) source = converted;
    // A quarter is scaled from the source's quarter: the copy's middle row and column (odd
    // sides) or the first past the middle (even sides) on, as the source's.
    SDL_Rect part{0, 0, source->w, source->h};
    if (quarter)
        part = {source->w / 2, source->h / 2, source->w - source->w / 2, source->h - source->h / 2};
    // Rounds up for odd sides: 101 gives 101 - 50 = 51, which includes the middle column, and 100
    // gives 50.
    const int w = quarter ? width - width / 2 : width, h = quarter ? height - height / 2 : height;
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // The format is tested again because a failed conversion leaves `source` at the original
    // surface.
    if (copy && source->format->format == SDL_PIXELFORMAT_RGBA32 &&
        SDL_SoftStretchLinear(source, &part, copy, nullptr) == 0) {
        // The tint goes on the copy, never on the picture's surface, which other copies are made
        // from.
        applyTint(*copy, tint);
        if (atlas_.place(copy, entry.placed.place)) {
            entry.placed.ok = true;
            entry.placed.generation = atlas_.generation();
        }
    }
    if (copy) SDL_FreeSurface(copy);
    // Null when the picture's surface was used directly, so that surface is not freed here.
    if (converted) SDL_FreeSurface(converted);
    entry.placed.failed = !entry.placed.ok;
    return entry.placed.ok ? &entry.placed.place : nullptr;
}

// The caller frees the surface, which is null if it could not be made. The fill overwrites rather
// than blends, so a translucent colour is stored with its alpha.
SDL_Surface* TextureCache::square(SDL_Color color) {
    SDL_Surface* pixels =
        SDL_CreateRGBSurfaceWithFormat(0, kWhiteSide, kWhiteSide, 32, SDL_PIXELFORMAT_RGBA32);
    if (pixels)
        SDL_FillRect(pixels, nullptr,
                     SDL_MapRGBA(pixels->format, color.r, color.g, color.b, color.a));
    return pixels;
}

const AtlasPlace* TextureCache::flatSquare(SDL_Color color) {
    PictureEntry& entry = squares_[colourKey(color)];
    entry.lastUsed = frame_;
    if (entry.placed.failed) return nullptr;
    if (current(entry.placed)) return &entry.placed.place;
    release(entry.placed);
    SDL_Surface* pixels = square(color);
    entry.placed = placeOrOwn(pixels);
    if (pixels) SDL_FreeSurface(pixels);
    entry.placed.failed = !entry.placed.ok;
    return entry.placed.ok ? &entry.placed.place : nullptr;
}

// Kept outside the maps, so it is never pruned; after a failure the next call tries again.
const AtlasPlace* TextureCache::white() {
    if (current(white_)) return &white_.place;
    release(white_);
    SDL_Surface* texel = square({255, 255, 255, 255});
    if (!texel) return nullptr;
    white_ = placeOrOwn(texel);
    SDL_FreeSurface(texel);
    return white_.ok ? &white_.place : nullptr;
}

// A picture found not to be radial is remembered too, so each is examined once; endFrame does not
// drop these entries.
const RadialProfile* TextureCache::radialProfile(const Texture& picture) {
    if (!picture) return nullptr;
    auto found = shapes_.find(picture.get());
    if (found == shapes_.end())
        found = shapes_.emplace(picture.get(), ShapeEntry{picture, engine::radialProfile(*picture)})
                    .first;
    return found->second.radial ? &*found->second.radial : nullptr;
}

// Returns an empty string for a font that opens and draws, otherwise the reason it does not.
std::string fontProblem(const std::string& file) {
    const FileText bytes = readFile(file);
    if (!bytes.ok()) return bytes.error;
    if (bytes.text.empty()) return "it is empty";
    if (!TTF_WasInit() && TTF_Init() != 0)
        return std::string("no fonts can be read: ") + TTF_GetError();
    // The stream reads `bytes` in place, so they must outlive the font; the 1 passed on opening
    // makes the font library close the stream.
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.text.data(), static_cast<int>(bytes.text.size()));
    TTF_Font* font = memory ? TTF_OpenFontRW(memory, 1, 16) : nullptr;
    if (!font) return std::string("it is not a font: ") + TTF_GetError();
    // A truncated file may open and still draw nothing.
    SDL_Surface* drawn =
        TTF_RenderUTF8_Blended(font, "Completed 100%", SDL_Color{255, 255, 255, 255});
    std::string problem =
        drawn && drawn->w > 0 ? "" : std::string("it draws no text: ") + TTF_GetError();
    if (drawn) SDL_FreeSurface(drawn);
    TTF_CloseFont(font);
    return problem;
}

// A failed size is stored as null and not opened again, and the error is logged once for all
// sizes.
TTF_Font* TextureCache::font(int pixelSize) {
    const auto found = fonts_.find(pixelSize);
    if (found != fonts_.end()) return found->second;
    TTF_Font* opened = TTF_OpenFont(fontFile_.c_str(), pixelSize);
    if (!opened && !fontMissingReported_ && log_) {
        fontMissingReported_ = true;
        log_->error("cannot open the font '" + fontFile_ + "': " + TTF_GetError());
    }
    fonts_.emplace(pixelSize, opened);
    return opened;
}

// Rendered in white, so that one rendering can take any colour when drawn. A wrap of 0 breaks
// lines only at newlines.
SDL_Surface* TextureCache::renderText(const TextKey& key) {
    TTF_Font* f = font(key.size);
    if (!f) return nullptr;
    static_assert(TTF_WRAPPED_ALIGN_CENTER == static_cast<int>(LineAlign::Center) &&
                  TTF_WRAPPED_ALIGN_RIGHT == static_cast<int>(LineAlign::Right));
    TTF_SetFontWrappedAlign(f, key.align);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, key.text.c_str(), {255, 255, 255, 255},
                                                          static_cast<Uint32>(key.wrap));
    TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_LEFT);
    return surface;
}

const TextureCache::TextTexture* TextureCache::text(std::string_view text, int pixelSize,
                                                    int wrapWidth, LineAlign align) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    // Sizes above the limit share one entry: 600 is rendered, and measured, as 512.
    pixelSize = std::min(pixelSize, kLargestFontPixels);
    wrapWidth = std::max(wrapWidth, 0);
    // Without a wrap width the alignment is left out of the key, so the same text asked for
    // centred and right-aligned is rendered once.
    const int lineAlign = wrapWidth > 0 ? static_cast<int>(align) : 0;
    // Looked up by a view, so a text already known costs no string; one is built only for a new
    // entry.
    auto found = texts_.find(TextKeyView{pixelSize, wrapWidth, lineAlign, text});
    if (found == texts_.end())
        found =
            texts_.emplace(TextKey{pixelSize, wrapWidth, lineAlign, std::string(text)}, TextEntry{})
                .first;
    TextEntry& entry = found->second;
    entry.lastUsed = frame_;
    // A text that could not be rendered once is not tried again every frame.
    if (entry.placed.failed) return nullptr;
    if (current(entry.placed)) return &entry.texture;
    release(entry.placed);
    SDL_Surface* surface = renderText(found->first);
    if (surface) {
        entry.placed = placeOrOwn(surface);
        entry.texture = {entry.placed.place, surface->w, surface->h};
        SDL_FreeSurface(surface);
    }
    entry.placed.failed = !entry.placed.ok;
    return entry.placed.ok ? &entry.texture : nullptr;
}

// To be called once a frame, after drawing, as pruning ends the life of places handed out earlier.
// A copy last used in frame 61 survives the check at 120 (59 frames) and goes at 180 (119).
void TextureCache::endFrame() {
    ++frame_;
    if (frame_ % kPruneEvery != 0) return;
    const auto forget = [&](auto& entries, std::uint64_t kept) {
        std::erase_if(entries,
                      [&](const auto& item) { return frame_ - item.second.lastUsed >= kept; });
    };
    forget(copies_, kCopyFramesKept);
    forget(squares_, kCopyFramesKept);
    forget(texts_, kTextFramesKept);
    forget(pictures_, kImageFramesKept);
}

}  // namespace engine
