#pragma once
// Loads pictures, sprites and sound clips from assets/, once each. Paths are relative to the
// assets folder and may not leave it.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/Problems.h"
#include "engine/content/SpriteTable.h"
#include "engine/core/Assets.h"

namespace engine {

/// Pictures are PNG files of at most this many bytes and pixels on each side; the size is read
/// from the file's header and checked before the picture is decoded.
inline constexpr std::size_t kMaxPictureBytes = std::size_t{16} << 20;
inline constexpr std::uint32_t kLargestPictureSide = 4096;

class AssetStore {
public:
    void setRoot(std::string root);
    const std::string& root() const { return root_; }

    /// The file an asset path names, or nothing with `error` set when the path is absolute,
    /// leaves the assets folder, is no regular file or is larger than 64 MiB.
    std::optional<std::string> resolve(std::string_view assetPath, std::string& error) const;

    /// When pictures are decoded: as they load (a damaged file is an error then), or at the first
    /// use of their pixels (a run that draws nothing decodes none; one that does not decode
    /// draws nothing).
    enum class PictureDecoding { AtLoad, OnUse };
    void setPictureDecoding(PictureDecoding decoding) { pictureDecoding_ = decoding; }

    /// A PNG picture within the limits above.
    Texture loadImage(std::string_view assetPath, std::string& error);
    /// A picture with its entry of the sprites table. While the table has problems, no sprite
    /// loads.
    Sprite loadSprite(std::string_view assetPath, std::string& error);
    /// The problems of the sprites table (sprites/sprites.json), read on first use; a folder
    /// without one has none.
    const Problems& spriteTableProblems();
    /// A clip by its path; the file of that name, else the same name with ".ogg" or ".wav"
    /// (SoundFile.h). The clip keeps the path it was asked for.
    SoundClip loadSound(std::string_view assetPath, std::string& error);
    /// A JSON file; `document(data)` gives the parsed document.
    DataFile loadData(std::string_view assetPath, std::string& error);
    static const nlohmann::json& document(const DataAsset& data);

    /// Templates are built by the content loader; the store only keeps them.
    Template findTemplate(std::string_view assetPath) const;
    void keepTemplate(const std::string& assetPath, Template prefab);

    /// Drops what is kept of one asset path, so that its file is read again on the next load.
    void forget(std::string_view assetPath);
    void clear();

private:
    /// As the public resolve; `missing` tells that the path was sound but no file is there.
    std::optional<std::string> resolve(std::string_view assetPath, std::string& error,
                                       bool& missing) const;
    void loadSpriteTable();

    std::string root_;
    PictureDecoding pictureDecoding_ = PictureDecoding::AtLoad;
    bool spriteTableLoaded_ = false;
    SpriteTable spriteTable_;
    Problems spriteTableProblems_;
    std::map<std::string, Texture, std::less<>> images_;
    std::map<std::string, Sprite, std::less<>> sprites_;
    std::map<std::string, SoundClip, std::less<>> sounds_;
    std::map<std::string, Template, std::less<>> templates_;
    std::map<std::string, DataFile, std::less<>> data_;
};

}  // namespace engine
