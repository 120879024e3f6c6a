#pragma once
// Stored settings: integers by key (the level progress) and the game's own settings, kept in one
// JSON file in the user's data folder. Every change is written at once, atomically. The controls
// are kept as "bindings": {"Fire": ["Mouse Left", "", "Pad RightTrigger", ""], ...}; a binding
// the game does not know is dropped with a warning and never costs the rest of the file.
//
// Two games may share one folder. A save holds a lock (settings.json.lock) while it reads the
// file again, merges and replaces it through a temporary file of its own: every entry this game
// changed since it last read the file is its own; every other entry keeps what the other game
// stored meanwhile, so a stale game never takes back a level the other one finished, while a
// level this game stores (even a lower one) is stored. Entries the game does not know (those of
// a newer version) are kept as they are. A settings file that is a symbolic link is followed:
// its target is read and replaced, the link stays.

#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/InputBindings.h"
#include "engine/core/MissionFigures.h"

namespace engine {

class Log;

/// Where the player left the window: its top left corner on the desktop and its size, in the
/// desktop's units. The file only vouches that the numbers are plausible; whether they fit a
/// display of this machine is for the window to check when it opens.
struct WindowPlacement {
    static constexpr int kSmallest = 320;
    static constexpr int kLargest = 16384;
    static constexpr int kFarthest = 65536;  // a corner farther off than this is on no desktop
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowPlacement&) const = default;
};

class Settings {
public:
    /// The folder used when none is given: $XDG_DATA_HOME/tarvolin, else ~/.local/share/tarvolin.
    static std::string defaultFolder();
    /// The settings file in a folder.
    static std::string fileIn(const std::string& folder);

    /// Reads the file in `folder`; a missing file simply means defaults. An entry of the wrong
    /// kind (a non-integer among the ints, a string with invalid UTF-8) is dropped and every other
    /// one kept: the original is set aside, the warning names the dropped entries and the kept
    /// ones are stored at once. A file that is no JSON object at all is set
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

    /// How large the interface is drawn, beside the window's size: 1 as designed. The player's
    /// choice once made, else the default the window chose for its display (1 without one).
    static constexpr float kSmallestInterfaceScale = 0.75f;
    static constexpr float kLargestInterfaceScale = 2.0f;
    float interfaceScale() const { return interfaceScale_.value_or(defaultInterfaceScale_); }
    bool interfaceScaleChosen() const { return interfaceScale_.has_value(); }
    /// Stores the player's choice, kept in range.
    void setInterfaceScale(float scale);
    /// What is used until the player chooses; not stored.
    void setDefaultInterfaceScale(float scale);
    /// The window as the player left it, when it was ever stored.
    const std::optional<WindowPlacement>& window() const { return window_; }
    /// Stores the window's place and size when they changed.
    void setWindow(const WindowPlacement& placement);
    /// The levels ever finished and the best of their runs, by the level's number ("2"). Kept
    /// apart from the progress "Level", which only the end of a level's count-down writes.
    const std::set<std::string, std::less<>>& finishedLevels() const { return finished_; }
    bool finished(std::string_view level) const { return finished_.count(level) > 0; }
    const MissionBest* best(std::string_view level) const;
    /// The level is finished and its bests take what this run did better; stored in one write.
    void recordMission(const std::string& level, const MissionFigures& run);
    /// The level is finished, with no figures of the run.
    void recordFinished(const std::string& level);
    /// The difficulty the player chose ("recruit", "regular", "veteran"); what each means is
    /// the game's.
    const std::string& difficulty() const { return difficulty_; }
    void setDifficulty(std::string difficulty);
    /// Short captions for the sounds a player must hear to play (off until chosen).
    bool captions() const { return captions_; }
    void setCaptions(bool on);
    /// Sight tints and marks told apart by players with a colour-vision deficiency, not the
    /// standard colours.
    bool colourSafe() const { return colourSafe_; }
    void setColourSafe(bool on);

    /// Merges with what another game stored since this one read the file, then writes it
    /// (temporary file of this process, flush, rename), all under the folder's lock; the merged
    /// values become this game's. False, with the old file intact and the real cause logged, on
    /// failure; false without writing while not storing.
    bool save();

private:
    /// Takes the entries of `doc`; the ones it drops are added to `dropped`, each with why.
    /// `repaired`: bytes that were not UTF-8 were replaced, and strings with them are dropped.
    void adopt(const nlohmann::json& doc, bool repaired, std::vector<std::string>& dropped);
    void adoptInts(const nlohmann::json& doc, bool repaired, std::vector<std::string>& dropped);
    void parseBindings(const nlohmann::json& doc);
    void adoptInterfaceScale(const nlohmann::json& doc, std::vector<std::string>& dropped);
    void adoptWindow(const nlohmann::json& doc, std::vector<std::string>& dropped);
    nlohmann::json document() const;
    std::string serialize() const;
    /// What the file holds now, when it is a JSON object; else null.
    nlohmann::json storedNow(const std::string& file) const;
    bool replaceFile(const std::string& target, const std::string& text);
    void changed(std::string entry);
    void changed(std::initializer_list<std::string> entries);
    void adoptMissions(const nlohmann::json& doc, std::vector<std::string>& dropped);
    void setAside(const std::string& why);
    void leaveAlone(const std::string& why);
    void report(bool isError, const std::string& text) const;

    std::string path_;
    Log* log_ = nullptr;
    bool storing_ = true;
    std::string saveError_;
    int failedSaves_ = 0;
    nlohmann::json base_;            // the file as this game last read or wrote it
    std::set<std::string> changed_;  // entries set since then: "effectsVolume", "ints/Level"
    nlohmann::json unknown_ = nlohmann::json::object();  // entries of a newer version, kept
    std::map<std::string, int, std::less<>> ints_;
    float effectsVolume_ = 1.0f;
    float ambienceVolume_ = 0.6f;
    bool fullscreen_ = false;
    std::string inputScheme_ = "desktop";
    std::string language_;
    InputBindings bindings_ = InputBindings::defaults();
    std::optional<float> interfaceScale_;
    float defaultInterfaceScale_ = 1.0f;
    std::optional<WindowPlacement> window_;
    std::set<std::string, std::less<>> finished_;
    std::map<std::string, MissionBest, std::less<>> best_;
    std::string difficulty_ = "regular";
    bool captions_ = false;
    bool colourSafe_ = false;
};

}  // namespace engine
