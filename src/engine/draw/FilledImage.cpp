/*
 * Hands the component's settings to a describer under fixed names, leaving out the reach, and
 * interpolates the reach between its evenly spaced directions.
 */
#include "engine/draw/FilledImage.h"

#include <cmath>
#include <limits>

namespace engine {

void FilledImage::describe(Describer& v) {
    v.field("sprite", sprite_);
    v.field("color", color_);
    v.field("rimColor", rimColor_);
    v.field("rimWidth", rimWidth_);
    v.field("rimDash", rimDash_);
    v.field("fillAmount", fillAmount_);
    v.field("fillOrigin", fillOrigin_, {"Bottom", "Right", "Top", "Left"});
    v.field("clockwise", clockwise_);
    v.field("sortingOrder", sortingOrder_);
}

float FilledImage::reachToward(Vec2 direction) const {
    const std::size_t steps = reach_.size();
    if (steps == 0) return std::numeric_limits<float>::infinity();
    float turn = std::atan2(direction.y, direction.x) * kRadToDeg / 360.0f;
    if (turn < 0.0f) turn += 1.0f;
    const float at = turn * static_cast<float>(steps);
    // A tiny negative angle plus 1 can round to exactly 1, so the remainder wraps to step 0. With
    // 4 steps, a turn of 0.875 gives 3.5, halfway between steps 3 and 0.
    const std::size_t below = static_cast<std::size_t>(at) % steps;
    const float share = at - std::floor(at);
    return reach_[below] + (reach_[(below + 1) % steps] - reach_[below]) * share;
}

}  // namespace engine
