#pragma once
// Stored settings: integers by key (the level progress) and the game's own settings, kept in one
// JSON file in the user's data folder. Every change is written at once, atomically. The controls
// are kept as "bindings": {"Fire": ["Mouse Left", "", "Pad RightTrigger", ""], ...}; a binding
// the game does not know is dropped with a warning and never costs the rest of the file.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/InputBindings.h"

namespace engine {

class Log;

class Settings {
public:
    /// The folder used when none is given: $XDG_DATA_HOME/tarvolin, else ~/.local/share/tarvolin.
    static std::string defaultFolder();
    /// The settings file in a folder.
    static std::string fileIn(const std::string& folder);

    /// Reads the file in `folder`. A corrupt file is set aside (renamed) with a warning and the
    /// defaults are used; a missing file simply means defaults.
    void open(const std::string& folder, Log* log);
    const std::string& filePath() const { return path_; }

    bool hasInt(std::string_view key) const;
    int getInt(std::string_view key, int fallback = 0) const;
    void setInt(const std::string& key, int value);

    float effectsVolume() const { return effectsVolume_; }
    float ambienceVolume() const { return ambienceVolume_; }
    bool fullscreen() const { return fullscreen_; }
    const std::string& inputScheme() const { return inputScheme_; }
    void setEffectsVolume(float v);
    void setAmbienceVolume(float v);
    void setFullscreen(bool on);
    void setInputScheme(std::string scheme);
    const InputBindings& bindings() const { return bindings_; }
    void setBindings(const InputBindings& bindings);

    /// Writes the file (temporary file, flush, rename). False, with the old file intact, on
    /// failure.
    bool save();

private:
    bool parse(const std::string& text);
    void parseBindings(const nlohmann::json& doc);
    std::string serialize() const;

    std::string path_;
    Log* log_ = nullptr;
    std::map<std::string, int, std::less<>> ints_;
    float effectsVolume_ = 1.0f;
    float ambienceVolume_ = 0.6f;
    bool fullscreen_ = false;
    std::string inputScheme_ = "desktop";
    InputBindings bindings_ = InputBindings::defaults();
};

}  // namespace engine
