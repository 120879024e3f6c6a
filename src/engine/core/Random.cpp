/*
 * Draws from the seeded generator and maps each 32-bit draw onto an integer or real range.
 */
#include "engine/core/Random.h"

namespace engine {

int Random::range(int low, int high) {
    if (high <= low) return low;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(high) - low);
    // Rejection sampling keeps every value equally likely.
    const std::uint32_t limit = UINT32_MAX - (UINT32_MAX % span);
    // With a span of 10 the limit is 4294967290, so only the top six values are drawn again.
    std::uint32_t draw = generator_();
    while (draw >= limit) draw = generator_();
    return static_cast<int>(low + static_cast<std::int64_t>(draw % span));
}

float Random::range(float low, float high) {
    const double unit = static_cast<double>(generator_()) / static_cast<double>(UINT32_MAX);
    return static_cast<float>(low + (static_cast<double>(high) - low) * unit);
}

}  // namespace engine
