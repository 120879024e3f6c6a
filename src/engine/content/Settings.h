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

    /// Reads the file in `folder`; a missing file simply means defaults. A corrupt file is set
    /// aside with a warning under a name no later one takes ("settings.json.corrupt-<UTC time>",
    /// numbered when that is taken) and the defaults are used. A file that is there but cannot
    /// be read (no permission, a folder, a device), or a corrupt one that cannot be set aside, is
    /// reported and left alone: the game runs on the defaults and stores nothing.
    void open(const std::string& folder, Log* log);
    const std::string& filePath() const { return path_; }
    /// False when the stored file is left alone and nothing is written.
    bool storing() const { return storing_; }
    /// Why the last save failed; empty when it did not.
    const std::string& saveError() const { return saveError_; }
    /// How many saves failed since the file was opened.
    int failedSaves() const { return failedSaves_; }

    const std::map<std::string, int, std::less<>>& ints() const { return ints_; }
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
    /// The language the player chose ("de"); empty follows the system's.
    const std::string& language() const { return language_; }
    void setLanguage(std::string language);
    const InputBindings& bindings() const { return bindings_; }
    void setBindings(const InputBindings& bindings);

    /// Writes the file (temporary file, flush, rename). False, with the old file intact and the
    /// real cause logged, on failure; false without writing while not storing.
    bool save();

private:
    bool parse(const std::string& text);
    void parseBindings(const nlohmann::json& doc);
    std::string serialize() const;
    void setAside(const std::string& why);
    void leaveAlone(const std::string& why);
    void report(bool isError, const std::string& text) const;

    std::string path_;
    Log* log_ = nullptr;
    bool storing_ = true;
    std::string saveError_;
    int failedSaves_ = 0;
    std::map<std::string, int, std::less<>> ints_;
    float effectsVolume_ = 1.0f;
    float ambienceVolume_ = 0.6f;
    bool fullscreen_ = false;
    std::string inputScheme_ = "desktop";
    std::string language_;
    InputBindings bindings_ = InputBindings::defaults();
};

}  // namespace engine
