#pragma once
// Loads pictures, sprites and sound clips from assets/, once each. Paths are relative to the
// assets folder and may not leave it.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Assets.h"

namespace engine {

class AssetStore {
public:
    void setRoot(std::string root);
    const std::string& root() const { return root_; }

    /// The file an asset path names, or nothing with `error` set when the path is absolute,
    /// leaves the assets folder or does not exist.
    std::optional<std::string> resolve(std::string_view assetPath, std::string& error) const;

    Texture loadImage(std::string_view assetPath, std::string& error);
    Sprite loadSprite(std::string_view assetPath, std::string& error);
    SoundClip loadSound(std::string_view assetPath, std::string& error);
    /// A JSON file; `document(data)` gives the parsed document.
    DataFile loadData(std::string_view assetPath, std::string& error);
    static const nlohmann::json& document(const DataAsset& data);

    /// Templates are built by the content loader; the store only keeps them.
    Template findTemplate(std::string_view assetPath) const;
    void keepTemplate(const std::string& assetPath, Template prefab);

    void clear();

private:
    void loadSpriteManifest();

    struct SpriteInfo {
        float pixelsPerUnit = 16.0f;
        Vec2 pivot{0.5f, 0.5f};
        Vec2 hotspot;
        std::map<std::string, Vec2> points;
    };

    std::string root_;
    bool manifestLoaded_ = false;
    std::map<std::string, SpriteInfo, std::less<>> spriteInfo_;
    std::map<std::string, Texture, std::less<>> images_;
    std::map<std::string, Sprite, std::less<>> sprites_;
    std::map<std::string, SoundClip, std::less<>> sounds_;
    std::map<std::string, Template, std::less<>> templates_;
    std::map<std::string, DataFile, std::less<>> data_;
};

}  // namespace engine
