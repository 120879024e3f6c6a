#pragma once
// How one run of a level went, as the debrief shows it, and the best of every run of a level as
// the settings keep it. Plain numbers; the game gathers them, the settings store them.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// From worst to best: the order the best rating follows.
enum class MissionRating { Loud, Silent, Ghost };

struct MissionFigures {
    float seconds = 0.0f;  // of game time, pauses left out
    int kills = 0;
    int shotsFired = 0;
    int shotsHit = 0;
    bool alarm = false;
    int timesSeen = 0;
    int grenades = 0;
};

/// "Ghost": never seen and no alarm; "Silent": no alarm; "Loud" otherwise.
MissionRating ratingOf(const MissionFigures& figures);
/// The rating's stored name ("Ghost"); the player reads it from the language tables.
const char* ratingName(MissionRating rating);
std::optional<MissionRating> ratingFromName(std::string_view name);
/// Hits in whole percent of the shots fired; nothing when no shot was fired.
std::optional<int> accuracyOf(const MissionFigures& figures);

/// The best of each figure over every finished run of one level: the shortest time, the most
/// kills, the best hit rate, a run without the alarm, the fewest sightings, the fewest grenades
/// and the best rating. Each may come from a different run.
struct MissionBest {
    float seconds = 0.0f;
    int kills = 0;
    std::optional<int> accuracy;  // none while no run fired a shot
    bool quiet = false;           // some run finished without the alarm
    int timesSeen = 0;
    int grenades = 0;
    MissionRating rating = MissionRating::Loud;

    static MissionBest of(const MissionFigures& run);
    /// Takes what `run` did better.
    void improve(const MissionFigures& run);
    bool operator==(const MissionBest&) const = default;
};

/// What a finished level leaves for the menu: its number and how it went.
struct MissionDebrief {
    int level = 0;
    MissionFigures figures;
};

}  // namespace engine
