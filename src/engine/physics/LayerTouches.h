#pragma once
// Which of the 32 layers touch which: bit j of row i is set when layers i and j touch.

#include <array>
#include <cstdint>

namespace engine {

struct LayerTouches {
    std::array<std::uint32_t, 32> rows{};

    bool touch(int a, int b) const {
        return a >= 0 && a < 32 && b >= 0 && b < 32 && (rows[a] >> b & 1u) != 0;
    }
    void set(int a, int b, bool touching) {
        if (touching) {
            rows[a] |= 1u << b;
            rows[b] |= 1u << a;
        } else {
            rows[a] &= ~(1u << b);
            rows[b] &= ~(1u << a);
        }
    }
    void setAll(bool touching) { rows.fill(touching ? 0xffffffffu : 0u); }
};

}  // namespace engine
