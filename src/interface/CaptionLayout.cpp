#include "interface/CaptionLayout.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Tarvolin {

namespace {

constexpr int kMostSlides = 12;  // steps to each side before a caption gives up a line
constexpr int kMostLanes = 4;    // lines in from an edge

struct Range {
    engine::Vec2 min, max;  // where a caption's middle may be
    engine::Vec2 clamp(engine::Vec2 p) const {
        return {along(p.x, min.x, max.x), along(p.y, min.y, max.y)};
    }
    /// Within low..high; a caption too big for the screen is centred.
    static float along(float v, float low, float high) {
        return low <= high ? std::clamp(v, low, high) : 0.5f * (low + high);
    }
};

engine::ScreenRect boxAround(engine::Vec2 centre, engine::Vec2 size) {
    return {centre - size * 0.5f, size};
}

bool onScreen(engine::Vec2 p, engine::Vec2 screen) {
    return p.x >= 0.0f && p.y >= 0.0f && p.x <= screen.x && p.y <= screen.y;
}

/// The point of the range's border that the ray from the screen's middle toward `source` meets.
engine::Vec2 edgeToward(engine::Vec2 source, const Range& range, engine::Vec2 middle) {
    const engine::Vec2 d = source - middle;
    const engine::Vec2 half = (range.max - range.min) * 0.5f;
    float t = 1.0f;
    if (std::fabs(d.x) > 1e-3f) t = std::min(t, half.x / std::fabs(d.x));
    if (std::fabs(d.y) > 1e-3f) t = std::min(t, half.y / std::fabs(d.y));
    return range.clamp(middle + d * t);
}

bool clear(const engine::ScreenRect& box, std::span<const engine::ScreenRect> keepOut) {
    return std::none_of(keepOut.begin(), keepOut.end(),
                        [&](const engine::ScreenRect& r) { return overlaps(box, r); });
}

}  // namespace

bool overlaps(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

CaptionPlace placeCaption(engine::Vec2 source, bool placed, engine::Vec2 size,
                          const CaptionFrame& frame, std::span<const engine::ScreenRect> keepOut) {
    const engine::Vec2 half = size * 0.5f + engine::Vec2(frame.margin, frame.margin);
    const Range range{half, frame.screen - half};
    const engine::Vec2 middle = frame.screen * 0.5f;

    CaptionPlace place;
    engine::Vec2 anchor;
    // Along which axis the caption slides to get clear (an edge's own, else up and down), and
    // where it moves when that whole line is taken (inward from an edge).
    engine::Vec2 slide{0.0f, 1.0f};
    engine::Vec2 inward{0.0f, 0.0f};
    if (!placed) {
        anchor = range.clamp({middle.x, frame.screen.y - frame.top});
        slide = {0.0f, -1.0f};
    } else if (onScreen(source, frame.screen)) {
        anchor = range.clamp(source + engine::Vec2(0.0f, frame.lift));
    } else {
        place.offScreen = true;
        place.toward = (source - middle).normalized();
        anchor = edgeToward(source, range, middle);
        const bool left = anchor.x <= range.min.x + 0.5f, right = anchor.x >= range.max.x - 0.5f;
        if (left || right) {
            inward = {left ? 1.0f : -1.0f, 0.0f};
        } else {
            slide = {1.0f, 0.0f};
            inward = {0.0f, anchor.y >= middle.y ? -1.0f : 1.0f};
        }
    }

    place.box = boxAround(anchor, size);
    const float step = (slide.x != 0.0f ? size.x : size.y) + frame.gap;
    const float laneStep = (inward.x != 0.0f ? size.x : size.y) + frame.gap;
    const int lanes = inward.x == 0.0f && inward.y == 0.0f ? 1 : kMostLanes;
    for (int lane = 0; lane < lanes; ++lane) {
        const engine::Vec2 start = anchor + inward * (laneStep * static_cast<float>(lane));
        for (int k = 0; k <= 2 * kMostSlides; ++k) {
            // 0, +1, -1, +2, -2, ...
            const int n = (k + 1) / 2 * (k % 2 == 1 ? 1 : -1);
            const engine::Vec2 at = range.clamp(start + slide * (step * static_cast<float>(n)));
            const engine::ScreenRect box = boxAround(at, size);
            if (clear(box, keepOut)) {
                place.box = box;
                return place;
            }
        }
    }
    return place;
}

std::string_view arrowToward(engine::Vec2 direction) {
    // From east, counter-clockwise, an eighth of a turn each.
    static constexpr std::array<std::string_view, 8> kArrows = {
        "\u2192", "\u2197", "\u2191", "\u2196", "\u2190", "\u2199", "\u2193", "\u2198"};
    const float degrees = std::atan2(direction.y, direction.x) * engine::kRadToDeg;
    const int octant = static_cast<int>(std::lround(degrees / 45.0f));
    return kArrows[static_cast<std::size_t>((octant % 8 + 8) % 8)];
}

}  // namespace Tarvolin
