#pragma once
// The textures one SDL renderer draws with: one per picture, and one per text string and pixel
// size (rendered white, tinted when drawn). Entries unused for a while are dropped, so changing
// texts (counters, timers) do not pile up. Also upright copies of pictures at the size they are
// drawn (kept only while drawn every frame) and what is known of a picture's shape.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/core/Assets.h"
#include "engine/draw/RadialPicture.h"

#include <SDL_pixels.h>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Log;

/// Empty when `file` is a font that draws text; otherwise why not (missing, empty, truncated).
std::string fontProblem(const std::string& file);

/// The pixel format a renderer draws in best: the first it lists.
Uint32 drawingFormat(SDL_Renderer* renderer);

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, std::string fontFile, Log* log);
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    /// How a texture is sampled: nearest for a picture drawn pixel for pixel, linear for one
    /// drawn scaled or turned. A picture drawn both ways has a texture for each.
    enum class Sampling : std::uint8_t { Nearest, Linear };

    /// The texture of a picture, made on first use; none if it cannot be made.
    SDL_Texture* image(const Texture& picture, Sampling sampling = Sampling::Linear);
    /// How the lines of a wrapped text stand in its texture.
    enum class LineAlign { Left, Center, Right };
    /// The texture of a text at a pixel size; none for an empty text or a missing font. With a
    /// `wrapWidth` it is broken between words into lines no wider, each placed by `align`.
    const TextTexture* text(std::string_view text, int pixelSize, int wrapWidth = 0,
                            LineAlign align = LineAlign::Left);
    /// A copy of a picture scaled to `width` x `height` pixels (smoothly) and tinted, to be drawn
    /// pixel for pixel untinted; none when it cannot be made or is larger than `kLargestCopy` a
    /// side. Making one draws: a caller with geometry of its own waiting must send it first.
    SDL_Texture* copyAtSize(const Texture& picture, int width, int height, SDL_Color tint);
    static constexpr int kLargestCopy = 2048;
    /// The copy `copyAtSize` would give if it has been made already; none otherwise.
    SDL_Texture* existingCopy(const Texture& picture, int width, int height, SDL_Color tint);
    /// The radial profile of a picture (see RadialPicture), worked out once; none if not radial.
    const RadialProfile* radialProfile(const Texture& picture);
    /// Counts a frame and drops what has not been used for a while.
    void endFrame();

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
    struct ImageEntry {
        Texture picture;  // keeps the picture (and so the key) alive while cached
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    struct TextEntry {
        TextTexture texture;
        std::uint64_t lastUsed = 0;
    };

    struct CopyEntry {
        Texture picture;
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    struct ShapeEntry {
        Texture picture;
        std::optional<RadialProfile> radial;
    };

    TTF_Font* font(int pixelSize);
    static std::tuple<const ImageAsset*, int, int, Uint32> copyKey(const Texture& picture,
                                                                   int width, int height,
                                                                   SDL_Color tint);
    SDL_Texture* makeCopy(const Texture& picture, int width, int height, SDL_Color tint);

    SDL_Renderer* renderer_;
    std::string fontFile_;
    Log* log_;
    bool fontMissingReported_ = false;
    std::uint64_t frame_ = 0;
    std::map<std::pair<const ImageAsset*, Sampling>, ImageEntry> images_;
    std::map<TextKey, TextEntry, TextKeyLess> texts_;
    std::map<std::tuple<const ImageAsset*, int, int, Uint32>, CopyEntry> copies_;
    std::map<const ImageAsset*, ShapeEntry> shapes_;
    std::map<int, TTF_Font*> fonts_;
};

}  // namespace engine
