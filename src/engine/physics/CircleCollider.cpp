/*
 * Describes a circle to the physics by centre and radius.
 */
#include "engine/physics/CircleCollider.h"

#include <cmath>

#include "engine/core/Limits.h"

namespace engine {

void CircleCollider::checkFields(std::vector<FieldProblem>& problems) const {
    Collider::checkFields(problems);
    // Zero is allowed; NaN fails the comparison and is reported.
    if (!(radius_ >= 0.0f && radius_ <= kFarthestPosition))
        problems.push_back({"radius", "the radius must be a number from 0 to 1000000"});
}

void CircleCollider::outline(ShapeOutline& out) const {
    out.circle = true;
    out.center = offset();
    out.radius = radius_;
    // An outline used before may still hold corners.
    out.points.clear();
}

void CircleCollider::setRadius(float radius) {
    // Setting the same radius again returns early and spares a shapeChanged() call.
    if (radius == radius_) return;
    radius_ = radius;
    shapeChanged();
}

void CircleCollider::describe(Describer& v) {
    Collider::describe(v);
    v.field("radius", radius_);
}

}  // namespace engine
