#pragma once
// Game time: scaled seconds since the program started, the frame's delta and the fixed delta.

#include <cstdint>

namespace engine {

/// Waits and removals that fall due within this much of the current time are due: game time
/// moves in whole physics ticks, and a sum of ticks rarely equals a wait written in decimals.
constexpr float kTimeTolerance = 1e-4f;

struct Time {
    float now = 0.0f;         // game time; advances by fixedDelta per physics tick
    double preciseNow = 0.0;  // the same, summed without float drift
    float deltaTime = 0.0f;   // dt x timeScale in frame ticks, fixedDelta in physics ticks
    float fixedDelta = 0.02f;
    float timeScale = 1.0f;      // the global time scale (0 pauses)
    float unscaledDelta = 0.0f;  // the real frame time, capped
    float realTime = 0.0f;       // unscaled seconds since start
    std::uint64_t frameCount = 0;
    std::uint64_t physicsTickCount = 0;
};

}  // namespace engine
