#include "engine/draw/TextureCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/FileReader.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::uint64_t kTextFramesKept = 120;
constexpr std::uint64_t kImageFramesKept = 600;
constexpr std::uint64_t kPruneEvery = 60;
constexpr int kLargestFontPixels = 512;
constexpr std::uint64_t kCopyFramesKept = 2;

}  // namespace

Uint32 drawingFormat(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.num_texture_formats > 0)
        return info.texture_formats[0];
    return SDL_PIXELFORMAT_ARGB8888;
}

TextureCache::TextureCache(SDL_Renderer* renderer, std::string fontFile, Log* log)
    : renderer_(renderer), fontFile_(std::move(fontFile)), log_(log) {
    if (TTF_Init() != 0 && log_)
        log_->error(std::string("cannot start text drawing: ") + TTF_GetError());
}

TextureCache::~TextureCache() {
    for (auto& [picture, entry] : images_) SDL_DestroyTexture(entry.texture);
    for (auto& [key, entry] : texts_) SDL_DestroyTexture(entry.texture.texture);
    for (auto& [key, entry] : copies_) SDL_DestroyTexture(entry.texture);
    for (auto& [size, font] : fonts_)
        if (font) TTF_CloseFont(font);
    TTF_Quit();
}

SDL_Texture* TextureCache::image(const Texture& picture, Sampling sampling) {
    if (!picture || !picture->surface) return nullptr;
    const auto key = std::pair{picture.get(), sampling};
    const auto found = images_.find(key);
    if (found != images_.end()) {
        found->second.lastUsed = frame_;
        return found->second.texture;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, picture->surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(
            texture, sampling == Sampling::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    } else if (log_) {
        log_->error("cannot make a texture of '" + picture->path + "': " + SDL_GetError());
    }
    images_.emplace(key, ImageEntry{picture, texture, frame_});
    return texture;
}

SDL_Texture* TextureCache::copyAtSize(const Texture& picture, int width, int height,
                                      SDL_Color tint) {
    if (!picture || width <= 0 || height <= 0 || width > kLargestCopy || height > kLargestCopy)
        return nullptr;
    const auto key = copyKey(picture, width, height, tint);
    auto found = copies_.find(key);
    if (found == copies_.end())
        found = copies_.emplace(key, CopyEntry{picture, makeCopy(picture, width, height, tint), 0})
                    .first;
    found->second.lastUsed = frame_;
    return found->second.texture;
}

SDL_Texture* TextureCache::existingCopy(const Texture& picture, int width, int height,
                                        SDL_Color tint) {
    const auto found = copies_.find(copyKey(picture, width, height, tint));
    if (found == copies_.end()) return nullptr;
    found->second.lastUsed = frame_;
    return found->second.texture;
}

std::tuple<const ImageAsset*, int, int, Uint32> TextureCache::copyKey(const Texture& picture,
                                                                      int width, int height,
                                                                      SDL_Color tint) {
    const Uint32 packed = static_cast<Uint32>(tint.r) << 24 | static_cast<Uint32>(tint.g) << 16 |
                          static_cast<Uint32>(tint.b) << 8 | tint.a;
    return {picture.get(), width, height, packed};
}

SDL_Texture* TextureCache::makeCopy(const Texture& picture, int width, int height, SDL_Color tint) {
    SDL_Texture* source = image(picture, Sampling::Linear);
    if (!source) return nullptr;
    SDL_Texture* copy = SDL_CreateTexture(renderer_, drawingFormat(renderer_),
                                          SDL_TEXTUREACCESS_TARGET, width, height);
    if (!copy) return nullptr;
    SDL_Texture* const previous = SDL_GetRenderTarget(renderer_);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
    bool drawn = SDL_SetRenderTarget(renderer_, copy) == 0;
    if (drawn) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(source, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(source, tint.a);
        drawn = SDL_RenderCopy(renderer_, source, nullptr, nullptr) == 0;
        SDL_SetTextureColorMod(source, 255, 255, 255);
        SDL_SetTextureAlphaMod(source, 255);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    }
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
    if (!drawn) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(copy, SDL_ScaleModeNearest);
    return copy;
}

const RadialProfile* TextureCache::radialProfile(const Texture& picture) {
    if (!picture) return nullptr;
    auto found = shapes_.find(picture.get());
    if (found == shapes_.end())
        found = shapes_.emplace(picture.get(), ShapeEntry{picture, engine::radialProfile(*picture)})
                    .first;
    return found->second.radial ? &*found->second.radial : nullptr;
}

std::string fontProblem(const std::string& file) {
    const FileText bytes = readFile(file);
    if (!bytes.ok()) return bytes.error;
    if (bytes.text.empty()) return "it is empty";
    if (!TTF_WasInit() && TTF_Init() != 0)
        return std::string("no fonts can be read: ") + TTF_GetError();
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

const TextureCache::TextTexture* TextureCache::text(std::string_view text, int pixelSize,
                                                    int wrapWidth, LineAlign align) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    pixelSize = std::min(pixelSize, kLargestFontPixels);
    wrapWidth = std::max(wrapWidth, 0);
    const int lineAlign = wrapWidth > 0 ? static_cast<int>(align) : 0;
    const auto found = texts_.find(TextKeyView{pixelSize, wrapWidth, lineAlign, text});
    if (found != texts_.end()) {
        found->second.lastUsed = frame_;
        return found->second.texture.texture ? &found->second.texture : nullptr;
    }
    TextEntry entry;
    entry.lastUsed = frame_;
    if (TTF_Font* f = font(pixelSize)) {
        const std::string owned(text);
        static_assert(TTF_WRAPPED_ALIGN_CENTER == static_cast<int>(LineAlign::Center) &&
                      TTF_WRAPPED_ALIGN_RIGHT == static_cast<int>(LineAlign::Right));
        TTF_SetFontWrappedAlign(f, lineAlign);
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
            f, owned.c_str(), {255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
        TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_LEFT);
        if (surface) {
            entry.texture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            entry.texture.width = surface->w;
            entry.texture.height = surface->h;
            SDL_FreeSurface(surface);
            if (entry.texture.texture)
                SDL_SetTextureBlendMode(entry.texture.texture, SDL_BLENDMODE_BLEND);
        }
    }
    const auto placed =
        texts_.emplace(TextKey{pixelSize, wrapWidth, lineAlign, std::string(text)}, entry).first;
    return placed->second.texture.texture ? &placed->second.texture : nullptr;
}

void TextureCache::endFrame() {
    ++frame_;
    std::erase_if(copies_, [&](auto& item) {
        if (frame_ - item.second.lastUsed < kCopyFramesKept) return false;
        SDL_DestroyTexture(item.second.texture);
        return true;
    });
    if (frame_ % kPruneEvery != 0) return;
    std::erase_if(texts_, [&](auto& item) {
        if (frame_ - item.second.lastUsed < kTextFramesKept) return false;
        SDL_DestroyTexture(item.second.texture.texture);
        return true;
    });
    std::erase_if(images_, [&](auto& item) {
        if (frame_ - item.second.lastUsed < kImageFramesKept) return false;
        SDL_DestroyTexture(item.second.texture);
        return true;
    });
}

}  // namespace engine
