/*
 * Loads pictures, sprites, sounds and JSON data from below one root folder and shares each asset
 * through a map keyed by the path asked for. The loaders follow one pattern: look in the map,
 * resolve() the path to a file inside the root, read and check it, and store the asset only when
 * it is complete, so a failed load is tried again on the next call. A sprite joins a picture from
 * loadImage() with its entry in the sprites table, which is read at most once between calls of
 * clear(). Templates are not loaded here, only kept and found.
 */
#include "engine/content/AssetStore.h"

#include <cstdint>
#include <cstring>
#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include "engine/content/JsonText.h"
#include "engine/content/SoundFile.h"
#include "engine/core/FileReader.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

ImageAsset::~ImageAsset() {
    if (SDL_Surface* pixels = surface.decoded()) SDL_FreeSurface(pixels);
}

TemplateAsset::TemplateAsset() = default;
TemplateAsset::~TemplateAsset() = default;

void AssetStore::setRoot(std::string root) {
    root_ = std::move(root);
    // Assets are kept by relative path, so without this the same path would go on giving the old
    // root's file.
    clear();
}

// A sprite is kept under its picture's path and holds that picture, so both have to go for a
// reload to show. The sprites table stays as it was read; only clear() drops it.
void AssetStore::forget(std::string_view assetPath) {
    const auto drop = [&](auto& kept) {
        if (const auto it = kept.find(assetPath); it != kept.end()) kept.erase(it);
    };
    drop(images_);
    drop(sprites_);
    drop(sounds_);
    drop(templates_);
    drop(data_);
}

void AssetStore::clear() {
    images_.clear();
    sprites_.clear();
    sounds_.clear();
    templates_.clear();
    data_.clear();
    spriteTable_.clear();
    spriteTableProblems_ = {};
    // Makes the next sprite load or problem query read the table again.
    spriteTableLoaded_ = false;
}

std::optional<std::string> AssetStore::resolve(std::string_view assetPath,
                                               std::string& error) const {
    bool missing = false;
    return resolve(assetPath, error, missing);
}

std::optional<std::string> AssetStore::resolve(std::string_view assetPath, std::string& error,
                                               bool& missing) const {
    missing = false;
    const fs::path relative(assetPath);
    if (assetPath.empty()) {
        error = "empty asset path";
        return std::nullopt;
    }
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) {
        error = "asset path '" + std::string(assetPath) + "' must be relative to assets/";
        return std::nullopt;
    }
    // Compared part by part: 'a..b.png' passes, while 'ui/../x.png' is refused even though it
    // would stay inside the root.
    for (const fs::path& part : relative) {
        if (part == "..") {
            error = "asset path '" + std::string(assetPath) + "' leaves the assets folder";
            return std::nullopt;
        }
    }
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(fs::path(root_), ec);
    // Symbolic links are followed here, so a link below the root that leads out of it fails the
    // comparison that comes next.
    const fs::path full = fs::weakly_canonical(base / relative, ec);
    // The closing slash keeps a sibling out: with the root /game/assets, a file in /game/assets2
    // would otherwise match as a prefix.
    const std::string baseText = base.string() + "/";
    if (ec || full.string().compare(0, baseText.size(), baseText) != 0) {
        error = "asset path '" + std::string(assetPath) + "' leaves the assets folder";
        return std::nullopt;
    }
    if (!fs::is_regular_file(full, ec)) {
        error = "missing asset '" + std::string(assetPath) + "'";
        // Set for this failure alone. It lets loadSound() go on to its next candidate and
        // loadSpriteTable() accept that there is no table, while other errors are reported.
        missing = true;
        return std::nullopt;
    }
    // Pictures and sounds are decoded by their libraries; none is read past the content limit.
    if (fs::file_size(full, ec) > kMaxContentFileBytes || ec) {
        error = "asset '" + std::string(assetPath) + "' is larger than 64 MiB";
        return std::nullopt;
    }
    return full.string();
}

namespace {

/// The width and height a PNG's header gives, read before anything is decoded; false when the
/// bytes do not start as a PNG does.
bool pngSize(const std::string& bytes, std::uint32_t& width, std::uint32_t& height) {
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 24 bytes are the 8-byte signature, the first chunk's 4-byte length and 4-byte name, then
    // width at 16 and height at 20, 4 bytes each.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return false;
    // The highest byte comes first: 0, 0, 2, 0 gives 512. The cast to unsigned char keeps bytes
    // from 0x80 up from turning negative and spoiling the higher bits.
    const auto bigEndian = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    width = bigEndian(16);
    height = bigEndian(20);
    return true;
}

/// Empty when a picture of this size may be decoded, else why not.
std::string pictureSizeProblem(std::uint32_t width, std::uint32_t height) {
    if (width == 0 || height == 0) return "it has no pixels";
    if (width > kLargestPictureSide || height > kLargestPictureSide)
        return "it is " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels; a picture is at most " + std::to_string(kLargestPictureSide) +
               " pixels on each side";
    return "";
}

}  // namespace

namespace {

/// The RGBA pixels of a PNG file's bytes, or nullptr with `error` set.
SDL_Surface* decodePng(const std::string& png, std::string& error) {
    // The stream reads the string's bytes in place, so `png` must outlive the load. The 1 passed
    // to IMG_LoadTyped_RW() closes the stream whether or not the load succeeds.
    SDL_RWops* memory = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    SDL_Surface* loaded = memory ? IMG_LoadTyped_RW(memory, 1, "PNG") : nullptr;
    if (!loaded) {
        error = IMG_GetError();
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the result is looked at, so neither outcome leaks the first surface.
    SDL_FreeSurface(loaded);
    if (!rgba) error = "cannot convert it to RGBA";
    return rgba;
}

}  // namespace

Texture AssetStore::loadImage(std::string_view assetPath, std::string& error) {
    if (const auto it = images_.find(assetPath); it != images_.end()) return it->second;
    const std::optional<std::string> file = resolve(assetPath, error);
    if (!file) return nullptr;
    const std::string shown = "picture '" + std::string(assetPath) + "'";
    FileText bytes = readFile(*file, kMaxPictureBytes);
    if (!bytes.ok()) {
        error = shown + ": " + bytes.error;
        return nullptr;
    }
    // The size comes from the header, so a small file that would decode to gigabytes never is.
    std::uint32_t width = 0, height = 0;
    if (!pngSize(bytes.text, width, height)) {
        error = shown + ": not a PNG picture";
        return nullptr;
    }
    if (const std::string problem = pictureSizeProblem(width, height); !problem.empty()) {
        error = shown + ": " + problem;
        return nullptr;
    }
    auto image = std::make_shared<ImageAsset>();
    image->path = std::string(assetPath);
    image->width = static_cast<int>(width);
    image->height = static_cast<int>(height);
    // With OnUse the picture is kept with only its header checked; the function given to the
    // surface owns the file's bytes, and copies of it share one buffer. Otherwise the pixels are
    // decoded now, and a picture that fails is not kept.
    if (pictureDecoding_ == PictureDecoding::OnUse) {
        image->surface.decodeWith(
            [png = std::make_shared<const std::string>(std::move(bytes.text))]() -> SDL_Surface* {
                std::string ignored;
                return decodePng(*png, ignored);
            });
    } else {
        SDL_Surface* rgba = decodePng(bytes.text, error);
        if (!rgba) {
            error = "cannot decode " + shown + ": " + error;
            return nullptr;
        }
        // The image owns the surface from here on, and ~ImageAsset() frees it.
        image->surface = rgba;
    }
    images_.emplace(image->path, image);
    return image;
}

void AssetStore::loadSpriteTable() {
    // Set before reading, so a table that fails is not read again for every sprite; its problems
    // stay until clear().
    spriteTableLoaded_ = true;
    const std::string shownAs = "sprites/sprites.json";
    std::string error;
    bool missing = false;
    const std::optional<std::string> path = resolve(shownAs, error, missing);
    std::error_code ec;
    // No table at all is fine and leaves every sprite on its defaults. symlink_status() looks at
    // the link itself, so a link to nowhere, or a folder of that name, still counts as present and
    // is reported below.
    if (missing && !fs::exists(fs::symlink_status(fs::path(root_) / shownAs, ec))) return;
    if (!path) return spriteTableProblems_.add(shownAs, "", "", error);
    const FileText file = readFile(*path);
    // The file can vanish between resolve() and the read; that is treated like a table that was
    // never there.
    if (file.failure == FileText::Failure::Missing) return;
    if (!file.ok()) return spriteTableProblems_.add(shownAs, "", "", file.error);
    spriteTable_ = parseSpriteTable(file.text, shownAs, spriteTableProblems_);
}

const Problems& AssetStore::spriteTableProblems() {
    if (!spriteTableLoaded_) loadSpriteTable();
    return spriteTableProblems_;
}

Sprite AssetStore::loadSprite(std::string_view assetPath, std::string& error) {
    if (const auto it = sprites_.find(assetPath); it != sprites_.end()) return it->second;
    // A single problem in the table stops every sprite not already kept, and the first one is
    // given as the reason.
    if (const Problems& table = spriteTableProblems(); !table.empty()) {
        error = "the sprites table has problems: " + table.list.front().describe();
        return nullptr;
    }
    Texture image = loadImage(assetPath, error);
    if (!image) return nullptr;
    auto sprite = std::make_shared<SpriteAsset>();
    sprite->image = image;
    // Without an entry the sprite keeps the default values of SpriteAsset.
    if (const auto info = spriteTable_.find(assetPath); info != spriteTable_.end()) {
        sprite->pixelsPerUnit = info->second.pixelsPerUnit;
        sprite->pivot = info->second.pivot;
        sprite->hotspot = info->second.hotspot;
        sprite->points = info->second.points;
    }
    sprites_.emplace(std::string(assetPath), sprite);
    return sprite;
}

SoundClip AssetStore::loadSound(std::string_view assetPath, std::string& error) {
    if (const auto it = sounds_.find(assetPath); it != sounds_.end()) return it->second;
    const std::vector<std::string> names = soundFileCandidates(assetPath);
    for (const std::string& name : names) {
        bool missing = false;
        std::string why;
        const std::optional<std::string> file = resolve(name, why, missing);
        if (!file) {
            // Only a file that is not there leads on to the next candidate. One that is refused or
            // does not open ends the search with its own error, so a broken file is not hidden by
            // another candidate.
            if (missing) continue;
            error = why;
            return nullptr;
        }
        std::shared_ptr<SoundAsset> clip = openSoundFile(*file, name, error);
        if (!clip) return nullptr;
        // The path asked for, not the candidate that was found, becomes the key, so the next
        // request for it hits the map.
        clip->path = std::string(assetPath);
        sounds_.emplace(clip->path, clip);
        return clip;
    }
    error = "missing sound '" + std::string(assetPath) + "'";
    if (names.size() > 1) {
        error += " (looked for";
        for (const std::string& name : names) error += " '" + name + "'";
        error += ")";
    }
    return nullptr;
}

DataFile AssetStore::loadData(std::string_view assetPath, std::string& error) {
    if (const auto it = data_.find(assetPath); it != data_.end()) return it->second;
    const std::optional<std::string> file = resolve(assetPath, error);
    if (!file) return nullptr;
    const FileText text = readFile(*file);
    if (!text.ok()) {
        error = "'" + std::string(assetPath) + "': " + text.error;
        return nullptr;
    }
    std::string why;
    std::optional<json> parsed = parseJson(text.text, why);
    if (!parsed) {
        error = "'" + std::string(assetPath) + "': " + why;
        return nullptr;
    }
    auto doc = std::make_shared<json>(std::move(*parsed));
    auto data = std::make_shared<DataAsset>();
    data->path = std::string(assetPath);
    data->parsed = doc;
    data_.emplace(data->path, data);
    return data;
}

// DataAsset holds the document without its type. The cast relies on loadData() having stored a
// json there, so other code that fills `parsed` must do the same; the reference is good only while
// the document is held.
const json& AssetStore::document(const DataAsset& data) {
    return *static_cast<const json*>(data.parsed.get());
}

// Null means that no template is kept under this path, not that its file is missing.
Template AssetStore::findTemplate(std::string_view assetPath) const {
    const auto it = templates_.find(assetPath);
    return it == templates_.end() ? nullptr : it->second;
}

void AssetStore::keepTemplate(const std::string& assetPath, Template prefab) {
    // Assignment replaces a template already kept under the path, where emplace would leave the
    // old one in place.
    templates_[assetPath] = std::move(prefab);
}

}  // namespace engine
