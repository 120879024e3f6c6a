#include "engine/ui/RadialFill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {

namespace {

float originAngle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Bottom:
            return -90.0f;
        case FillOrigin::Right:
            return 0.0f;
        case FillOrigin::Top:
            return 90.0f;
        case FillOrigin::Left:
            return 180.0f;
    }
    return 0.0f;
}

/// The point where a ray from the centre at `degrees` leaves the unit square.
Vec2 edgePoint(float degrees) {
    const float rad = degrees * kDegToRad;
    const Vec2 direction{std::cos(rad), std::sin(rad)};
    const float reach = 0.5f / std::max(std::fabs(direction.x), std::fabs(direction.y));
    return Vec2{0.5f, 0.5f} + direction * reach;
}

}  // namespace

void radialFillFan(float amount, FillOrigin origin, bool clockwise, std::vector<Vec2>& fan) {
    fan.clear();
    const float sweep = clamp01(amount) * 360.0f;
    if (sweep <= 0.0f) return;
    const float start = originAngle(origin);
    const float sign = clockwise ? -1.0f : 1.0f;

    // Corners strictly inside the sweep, by their distance from the start along it.
    std::array<float, 4> cornerOffsets{};
    std::size_t corners = 0;
    for (const float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        const float offset = wrapAngle((corner - start) * sign);
        if (offset > 0.0f && offset < sweep) cornerOffsets[corners++] = offset;
    }
    for (std::size_t i = 1; i < corners; ++i)
        for (std::size_t j = i; j > 0 && cornerOffsets[j - 1] > cornerOffsets[j]; --j)
            std::swap(cornerOffsets[j - 1], cornerOffsets[j]);

    fan.push_back({0.5f, 0.5f});
    fan.push_back(edgePoint(start));
    for (std::size_t i = 0; i < corners; ++i)
        fan.push_back(edgePoint(start + sign * cornerOffsets[i]));
    fan.push_back(edgePoint(start + sign * sweep));
}

void subdivideFan(std::vector<Vec2>& fan, float maxDegrees, std::vector<Vec2>& scratch) {
    if (fan.size() < 3 || !(maxDegrees > 0.0f)) return;
    scratch.assign(fan.begin(), fan.begin() + 2);
    const Vec2 centre = fan[0];
    for (std::size_t i = 2; i < fan.size(); ++i) {
        const Vec2 a = fan[i - 1] - centre, b = fan[i] - centre;
        const float degrees = std::fabs(std::atan2(a.x * b.y - a.y * b.x, dot(a, b))) * kRadToDeg;
        // Even steps along a square's edge look widest from the centre in its middle, up to 1.3
        // times their mean angle (4/pi for a corner-to-middle run), so take more of them.
        constexpr float kWidestStep = 1.3f;
        const int pieces =
            std::max(1, static_cast<int>(std::ceil(degrees * kWidestStep / maxDegrees)));
        for (int piece = 1; piece < pieces; ++piece)
            scratch.push_back(fan[i - 1] +
                              (fan[i] - fan[i - 1]) * (static_cast<float>(piece) / pieces));
        scratch.push_back(fan[i]);
    }
    fan.swap(scratch);
}

}  // namespace engine
