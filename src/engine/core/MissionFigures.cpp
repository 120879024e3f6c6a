/*
 * Rates a finished run and folds it into the best figures of its level. MissionBest::of turns one
 * run into a record, and improve compares such a record with the kept one figure by figure.
 */
#include "engine/core/MissionFigures.h"

#include <algorithm>
#include <cmath>

namespace engine {

MissionRating ratingOf(const MissionFigures& figures) {
    if (figures.alarm) return MissionRating::Loud;
    return figures.timesSeen == 0 ? MissionRating::Ghost : MissionRating::Silent;
}

const char* ratingName(MissionRating rating) {
    switch (rating) {
        case MissionRating::Ghost:
            return "Ghost";
        case MissionRating::Silent:
            return "Silent";
        case MissionRating::Loud:
            break;
    }
    return "Loud";
}

std::optional<MissionRating> ratingFromName(std::string_view name) {
    // Goes through ratingName, so both directions share one set of names.
    for (const MissionRating rating :
         {MissionRating::Loud, MissionRating::Silent, MissionRating::Ghost})
        if (name == ratingName(rating)) return rating;
    return std::nullopt;
}

std::optional<int> accuracyOf(const MissionFigures& figures) {
    if (figures.shotsFired <= 0) return std::nullopt;
    // Hits beyond the shots fired count as full accuracy: 5 hits from 3 shots give 100, while 2
    // from 3 round to 67.
    const int hits = std::clamp(figures.shotsHit, 0, figures.shotsFired);
    return static_cast<int>(std::lround(100.0 * hits / figures.shotsFired));
}

MissionBest MissionBest::of(const MissionFigures& run) {
    return MissionBest{.seconds = run.seconds,
                       .kills = run.kills,
                       .accuracy = accuracyOf(run),
                       .quiet = !run.alarm,
                       .timesSeen = run.timesSeen,
                       .grenades = run.grenades,
                       .rating = ratingOf(run)};
}

// Start from of() with the first run: in a default record the zero time, sightings and grenades
// would win every minimum.
void MissionBest::improve(const MissionFigures& run) {
    const MissionBest other = of(run);
    seconds = std::min(seconds, other.seconds);
    kills = std::max(kills, other.kills);
    // A run without shots has no accuracy and leaves the kept one alone.
    if (other.accuracy && (!accuracy || *other.accuracy > *accuracy)) accuracy = other.accuracy;
    quiet = quiet || other.quiet;
    timesSeen = std::min(timesSeen, other.timesSeen);
    grenades = std::min(grenades, other.grenades);
    // Relies on MissionRating being declared from worst to best.
    rating = std::max(rating, other.rating);
}

}  // namespace engine
