/*
 * Supplies a rectangle's four corners, counter-clockwise and shifted by the offset, for the world
 * to turn into fixtures.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace engine {

void BoxCollider::checkFields(std::vector<FieldProblem>& problems) const {
    // Written as a negated "all good" test, so NaN fails it too.
    if (!(size_.x > 0.0f && size_.y > 0.0f && std::isfinite(size_.x) && std::isfinite(size_.y)))
        problems.push_back({"size", "both sides of a box must be positive"});
}

void BoxCollider::outline(ShapeOutline& out) const {
    const Vec2 half = size_ * 0.5f;
    const Vec2 o = offset();
    out.circle = false;
    out.points.clear();
    // A size of (2, 1) at offset (3, 0) runs from (2, -0.5) to (4, 0.5).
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
