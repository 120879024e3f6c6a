#pragma once
// What one scene leaves for the next: kept by the host across scene loads for the rest of the
// run, never stored.

#include <optional>
#include <string>

#include "engine/core/MissionFigures.h"

namespace engine {

struct Handover {
    /// What ended the last scene, in the player's words ("Killed by East Guard's pistol"), for
    /// the next one (the reloaded level) to show once; whoever shows it clears it.
    std::optional<std::string> endNote;
    /// How the level just finished went: the menu shows it until the player dismisses it.
    std::optional<MissionDebrief> debrief;
};

}  // namespace engine
