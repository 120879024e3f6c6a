/*
 * Describes a rectangle to the physics as four corner points, and reports each size change through
 * shapeChanged().
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Limits.h"

namespace engine {

void BoxCollider::checkFields(std::vector<FieldProblem>& problems) const {
    Collider::checkFields(problems);
    // NaN fails the first comparison, so it is reported as well.
    const auto side = [](float s) { return s > 0.0f && s <= 2.0f * kFarthestPosition; };
    if (!side(size_.x) || !side(size_.y))
        problems.push_back({"size", "both sides of a box must be from 0 to 2000000, not 0"});
}

void BoxCollider::outline(ShapeOutline& out) const {
    const Vec2 half = size_ * 0.5f;
    const Vec2 o = offset();
    out.circle = false;
    out.points.clear();
    // Counter-clockwise from the lower left: size 2 x 4 at offset (1, 0) gives (0, -2), (2, -2),
    // (2, 2), (0, 2).
    out.points.push_back({o.x - half.x, o.y - half.y});
    out.points.push_back({o.x + half.x, o.y - half.y});
    out.points.push_back({o.x + half.x, o.y + half.y});
    out.points.push_back({o.x - half.x, o.y + half.y});
}

void BoxCollider::setSize(Vec2 size) {
    size_ = size;
    shapeChanged();
}

void BoxCollider::describe(Describer& v) {
    Collider::describe(v);
    v.field("size", size_);
}

}  // namespace engine
