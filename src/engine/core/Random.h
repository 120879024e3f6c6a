#pragma once
// The one seeded generator of the game. An integer range excludes its upper bound; a real range
// includes both ends.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint32_t seed = 1) : generator_(seed), seed_(seed) {}
    void seed(std::uint32_t seed) {
        generator_.seed(seed);
        seed_ = seed;
    }
    /// The seed the draws started from (the run's seed), for streams of their own.
    std::uint32_t seedGiven() const { return seed_; }

    /// A whole number in [low, high); `low` when the range is empty.
    int range(int low, int high);
    /// A real number in [low, high].
    float range(float low, float high);
    /// A real number in [0, 1].
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937 generator_;
    std::uint32_t seed_;
};

}  // namespace engine
