#include "engine/draw/TextureCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::uint64_t kTextFramesKept = 120;
constexpr std::uint64_t kImageFramesKept = 600;
constexpr std::uint64_t kPruneEvery = 60;
constexpr int kLargestFontPixels = 512;

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::string fontFile, Log* log)
    : renderer_(renderer), fontFile_(std::move(fontFile)), log_(log) {
    if (TTF_Init() != 0 && log_)
        log_->error(std::string("cannot start text drawing: ") + TTF_GetError());
}

TextureCache::~TextureCache() {
    for (auto& [picture, entry] : images_) SDL_DestroyTexture(entry.texture);
    for (auto& [key, entry] : texts_) SDL_DestroyTexture(entry.texture.texture);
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

const TextureCache::TextTexture* TextureCache::text(std::string_view text, int pixelSize) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    pixelSize = std::min(pixelSize, kLargestFontPixels);
    const auto found = texts_.find(TextKeyView{pixelSize, text});
    if (found != texts_.end()) {
        found->second.lastUsed = frame_;
        return found->second.texture.texture ? &found->second.texture : nullptr;
    }
    TextEntry entry;
    entry.lastUsed = frame_;
    if (TTF_Font* f = font(pixelSize)) {
        const std::string owned(text);
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended_Wrapped(f, owned.c_str(), {255, 255, 255, 255}, 0);
        if (surface) {
            entry.texture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            entry.texture.width = surface->w;
            entry.texture.height = surface->h;
            SDL_FreeSurface(surface);
            if (entry.texture.texture)
                SDL_SetTextureBlendMode(entry.texture.texture, SDL_BLENDMODE_BLEND);
        }
    }
    const auto placed = texts_.emplace(TextKey{pixelSize, std::string(text)}, entry).first;
    return placed->second.texture.texture ? &placed->second.texture : nullptr;
}

void TextureCache::endFrame() {
    ++frame_;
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
