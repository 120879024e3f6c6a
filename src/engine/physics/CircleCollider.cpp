/*
 * Describes a circle by centre and radius, and refits its fixture when the radius changes.
 */
#include "engine/physics/CircleCollider.h"

#include <cmath>

namespace engine {

void CircleCollider::checkFields(std::vector<FieldProblem>& problems) const {
    if (!(radius_ >= 0.0f && std::isfinite(radius_)))
        problems.push_back({"radius", "the radius must be zero or positive"});
}

void CircleCollider::outline(ShapeOutline& out) const {
    out.circle = true;
    out.center = offset();
    out.radius = radius_;
    // The world reuses one outline for collider after collider, so old points may be left in it.
    out.points.clear();
}

void CircleCollider::setRadius(float radius) {
    // An unchanged radius skips the refit and the waking it brings.
    if (radius == radius_) return;
    radius_ = radius;
    shapeChanged();
}

void CircleCollider::describe(Describer& v) {
    Collider::describe(v);
    v.field("radius", radius_);
}

}  // namespace engine
