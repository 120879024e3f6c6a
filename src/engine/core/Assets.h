#pragma once
// Loaded content: pictures, sound clips, templates. Shared, immutable once loaded.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace engine {

class SceneObject;

/// The pixels of a picture: given when the picture is made in memory, or decoded from its file
/// at their first use, once. Reads as the surface, or as nullptr when the file does not decode.
class PictureSurface {
public:
    PictureSurface& operator=(SDL_Surface* given) {
        surface_ = given;
        decoder_ = nullptr;
        return *this;
    }
    /// Sets what decodes the pixels at their first use.
    void decodeWith(std::function<SDL_Surface*()> decoder) { decoder_ = std::move(decoder); }
    SDL_Surface* get() const {
        if (!surface_ && decoder_) {
            surface_ = decoder_();
            decoder_ = nullptr;
        }
        return surface_;
    }
    operator SDL_Surface*() const { return get(); }  // NOLINT(google-explicit-constructor)
    SDL_Surface* operator->() const { return get(); }
    /// The pixels if they were given or decoded already; decodes nothing.
    SDL_Surface* decoded() const { return surface_; }

private:
    mutable SDL_Surface* surface_ = nullptr;
    mutable std::function<SDL_Surface*()> decoder_;
};

/// A picture (RGBA): its size, read from the file's header, and its pixels. Drawing backends
/// keep their own texture caches keyed by the asset.
struct ImageAsset {
    std::string path;  // relative to assets/
    PictureSurface surface;
    int width = 0;
    int height = 0;
    ImageAsset() = default;
    ImageAsset(const ImageAsset&) = delete;
    ImageAsset& operator=(const ImageAsset&) = delete;
    ~ImageAsset();
};

/// A picture placed in the world: its pivot (fractions from the bottom left) and density.
struct SpriteAsset {
    std::shared_ptr<const ImageAsset> image;
    float pixelsPerUnit = 16.0f;
    Vec2 pivot{0.5f, 0.5f};
    std::map<std::string, Vec2> points;  // named points in world units from the pivot
    Vec2 hotspot{0.0f, 0.0f};            // pixels from the top left (cursors)
    const std::string& path() const { return image->path; }
    Vec2 sizeInUnits() const {
        return {image->width / pixelsPerUnit, image->height / pixelsPerUnit};
    }
};

/// A sound clip: its format and length, read from the file's header when it loads, and its
/// samples, decoded only when asked for (the mixer asks at a clip's first play and keeps its own
/// copy; headless runs only record what plays and never decode).
struct SoundAsset {
    std::string path;
    int sampleRate = 44100;
    int channels = 1;
    std::size_t frames = 0;  // samples per channel
    /// Fills `into` with the clip's samples, 16-bit signed and interleaved, or sets `error`
    /// (naming the file) and returns false. Set by the loader; read again at every call.
    std::function<bool(std::vector<short>& into, std::string& error)> decoder;

    /// The samples, decoded now; empty with `error` set when the file cannot be decoded.
    std::vector<short> decode(std::string& error) const {
        std::vector<short> samples;
        if (!decoder) {
            error = "sound '" + path + "' has nothing to decode";
        } else if (!decoder(samples, error)) {
            samples.clear();
            if (error.empty()) error = "cannot decode sound '" + path + "'";
        }
        return samples;
    }
    float duration() const {
        return sampleRate > 0 ? static_cast<float>(frames) / static_cast<float>(sampleRate) : 0.0f;
    }
};

/// A JSON data file under assets/ (animator graphs and other structured content).
struct DataAsset {
    std::string path;
    std::shared_ptr<const void> parsed;  // the document, kept as nlohmann::json (see AssetStore)
    /// What a reader made of the document (an animator graph made it its own), kept with the
    /// asset the store holds, so that it is made once and goes when the asset goes. `kind` names
    /// the reader, so that no other mistakes it for its own.
    struct Derived {
        const void* kind = nullptr;
        std::shared_ptr<const void> value;
    };
    mutable Derived derived;
};

/// A template: a built prototype tree, never in a scene, copied by spawning.
struct TemplateAsset {
    std::string path;
    std::unique_ptr<SceneObject> root;
    TemplateAsset();
    ~TemplateAsset();
};

using Sprite = std::shared_ptr<const SpriteAsset>;
using SoundClip = std::shared_ptr<const SoundAsset>;
using Texture = std::shared_ptr<const ImageAsset>;
using Template = std::shared_ptr<const TemplateAsset>;
using DataFile = std::shared_ptr<const DataAsset>;

}  // namespace engine
