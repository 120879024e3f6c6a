#pragma once
// The difficulty the player chooses in the options. "regular" is every level as written; the
// others scale two things of every enemy, and nothing else: the damage of the bullets it fires
// and its fire rates (shots per second). The timings of an enemy's alert and of its giving up a
// lost target stay as they are.
//
//   Recruit  bullet damage x0.5, fire rate x0.6
//   Regular  as written
//   Veteran  bullet damage x1.5, fire rate x1.25

#include <span>
#include <string_view>

namespace Tarvolin {

struct Difficulty {
    const char* name;   // as the settings store it
    const char* label;  // the text key of the options button
    float enemyDamage;
    float enemyFireRate;
};

/// Recruit, Regular, Veteran: the order the options step through.
std::span<const Difficulty> difficulties();
/// The difficulty of a stored name; one the game does not know is Regular.
const Difficulty& difficultyNamed(std::string_view name);
/// `written` damage times `factor`, to the nearest whole point; a bullet that hurt still hurts.
int scaledDamage(int written, float factor);

}  // namespace Tarvolin
