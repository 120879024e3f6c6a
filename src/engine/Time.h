#pragma once
// Game time: scaled seconds since the program started, the frame's delta and the fixed delta.

#include <cstdint>

namespace engine {

struct Time {
    float now = 0.0f;            // game time; advances by fixedDelta per physics tick
    float deltaTime = 0.0f;      // dt x timeScale in frame ticks, fixedDelta in physics ticks
    float fixedDelta = 0.02f;
    float timeScale = 1.0f;      // the global time scale (0 pauses)
    float unscaledDelta = 0.0f;  // the real frame time, capped
    float realTime = 0.0f;       // unscaled seconds since start
    std::uint64_t frameCount = 0;
    std::uint64_t physicsTickCount = 0;
};

}  // namespace engine
