/*
 * Keeps the fixed table of difficulties, finds one by its stored name and applies a damage factor.
 */
#include "world/Difficulty.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Tarvolin {

namespace {

constexpr std::array<Difficulty, 3> kDifficulties{{
    {"recruit", "options.difficulty_recruit", 0.5f, 0.6f},
    {"regular", "options.difficulty_regular", 1.0f, 1.0f},
    {"veteran", "options.difficulty_veteran", 1.5f, 1.25f},
}};
// Index into kDifficulties, used as the fallback for unknown names; reordering the table means
// changing it too.
constexpr std::size_t kRegular = 1;

}  // namespace

std::span<const Difficulty> difficulties() {
    return kDifficulties;
}

const Difficulty& difficultyNamed(std::string_view name) {
    for (const Difficulty& difficulty : kDifficulties)
        if (name == difficulty.name) return difficulty;
    return kDifficulties[kRegular];
}

int scaledDamage(int written, float factor) {
    if (factor == 1.0f || written <= 0) return written;
    // 3 at 1.5 is 4.5 and becomes 5; 1 at 0.4 rounds to 0 and is raised to 1.
    const long scaled = std::lround(static_cast<double>(written) * factor);
    return static_cast<int>(std::clamp<long>(scaled, 1, 1000000));
}

}  // namespace Tarvolin
