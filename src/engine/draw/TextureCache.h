#pragma once
// What the renderer draws from, all in one atlas (see Atlas): each picture, upright copies of
// pictures at the size they are drawn (made on the processor, smoothly scaled), each text string
// at a pixel size (rendered white, tinted when drawn) and a white square for flat colour. A picture
// or text too large for the atlas has a texture of its own. Entries unused for a while are
// forgotten, so changing texts (counters, timers) and copies made during a zoom do not pile up;
// their room is taken back when the atlas is full. Also what is known of a picture's shape.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/core/Assets.h"
#include "engine/draw/Atlas.h"
#include "engine/draw/RadialPicture.h"

#include <SDL_pixels.h>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Log;

/// Empty when `file` is a font that draws text; otherwise why not (missing, empty, truncated).
std::string fontProblem(const std::string& file);

class TextureCache {
public:
    /// `atlasSide` 0 gives the atlas its largest pages (see Atlas).
    TextureCache(std::string fontFile, Log* log, int atlasSide = 0);
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    /// A text as drawn: where its pixels are and its size.
    struct TextTexture {
        AtlasPlace place;
        int width = 0;
        int height = 0;
    };

    /// Where a picture is drawn from: its place in the atlas, else its own texture; none if
    /// neither can be made.
    const AtlasPlace* picture(const Texture& picture);
    /// A copy of a picture scaled smoothly to `width` x `height` pixels and tinted, to be drawn
    /// pixel for pixel untinted (the rasteriser copies untinted pixels several times
    /// faster); none when it cannot be made or is larger than `kLargestCopy` a side or the atlas.
    const AtlasPlace* copyAtSize(const Texture& picture, int width, int height,
                                 SDL_Color tint = {255, 255, 255, 255});
    static constexpr int kLargestCopy = 2048;
    /// The lower right quarter (the rows and columns from `side` / 2 on) of the same copy of a
    /// picture that is its own mirror image both ways, at `side` x `side`: the other quarters are
    /// its mirror images. None as for copyAtSize.
    const AtlasPlace* quarterAtSize(const Texture& picture, int side,
                                    SDL_Color tint = {255, 255, 255, 255});
    /// A white square `kWhiteSide` a side, for geometry of flat colour drawn in the same batches
    /// as pictures: any point of it, or any part of it copied pixel for pixel.
    const AtlasPlace* white();
    static constexpr int kWhiteSide = 64;
    /// The same square in one colour, to be copied untinted.
    const AtlasPlace* flatSquare(SDL_Color color);
    /// How the lines of a wrapped text stand in its picture.
    enum class LineAlign { Left, Center, Right };
    /// The text at a pixel size; none for an empty text or a missing font. With a `wrapWidth` it
    /// is broken between words into lines no wider, each placed by `align`.
    const TextTexture* text(std::string_view text, int pixelSize, int wrapWidth = 0,
                            LineAlign align = LineAlign::Left);
    /// The radial profile of a picture (see RadialPicture), worked out once; none if not radial.
    const RadialProfile* radialProfile(const Texture& picture);
    /// Counts a frame and forgets what has not been used for a while.
    void endFrame();
    /// Called before the atlas is emptied to make room: geometry waiting must be sent.
    void setBeforeReuse(std::function<void()> send) { atlas_.setBeforeReuse(std::move(send)); }

    /// Changes whenever a picture handed out may have changed its pixels without changing its
    /// address: when the atlas is emptied, or a texture of its own is made (perhaps where a
    /// forgotten one was).
    std::uint64_t stamp() const { return atlas_.generation() + ownMade_; }

    const Atlas& atlas() const { return atlas_; }
    std::size_t textCount() const { return texts_.size(); }

private:
    struct TextKey {
        int size;
        int wrap;
        int align;
        std::string text;
    };
    struct TextKeyView {
        int size;
        int wrap;
        int align;
        std::string_view text;
    };
    struct TextKeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.size != b.size) return a.size < b.size;
            if (a.wrap != b.wrap) return a.wrap < b.wrap;
            if (a.align != b.align) return a.align < b.align;
            return std::string_view(a.text) < std::string_view(b.text);
        }
    };
    /// A piece in the atlas (or, too large for it, in a texture of its own).
    struct Placed {
        AtlasPlace place;
        std::uint64_t generation = 0;
        bool ok = false;
        bool failed = false;  // not tried again
        std::shared_ptr<PixelImage> own;
    };
    struct PictureEntry {
        Texture picture;  // keeps the picture (and so the key) alive while cached
        Placed placed;
        std::uint64_t lastUsed = 0;
    };
    struct TextEntry {
        TextTexture texture;
        Placed placed;
        std::uint64_t lastUsed = 0;
    };
    struct ShapeEntry {
        Texture picture;
        std::optional<RadialProfile> radial;
    };
    using CopyKey = std::tuple<const ImageAsset*, int, int, Uint32, bool>;  // quarter or whole

    /// A copy of `picture` scaled to `width` x `height`, or of its lower right quarter from the
    /// middle texel on when `quarter`.
    const AtlasPlace* scaledCopy(const Texture& picture, int width, int height, SDL_Color tint,
                                 bool quarter);
    TTF_Font* font(int pixelSize);
    /// Whether a placed piece is still where it was put.
    bool current(const Placed& placed) const;
    /// Places `pixels` in the atlas or, too large, in a texture of its own.
    Placed placeOrOwn(SDL_Surface* pixels);
    SDL_Surface* renderText(const TextKey& key);
    /// A square of one colour (straight alpha), or none.
    static SDL_Surface* square(SDL_Color color);
    static void release(Placed& placed);

    std::string fontFile_;
    Log* log_;
    bool fontMissingReported_ = false;
    std::uint64_t frame_ = 0;
    std::uint64_t ownMade_ = 0;
    Atlas atlas_;
    std::map<const ImageAsset*, PictureEntry> pictures_;
    std::map<CopyKey, PictureEntry> copies_;
    std::map<TextKey, TextEntry, TextKeyLess> texts_;
    Placed white_;
    std::map<Uint32, PictureEntry> squares_;
    std::map<const ImageAsset*, ShapeEntry> shapes_;
    std::map<int, TTF_Font*> fonts_;
};

}  // namespace engine
