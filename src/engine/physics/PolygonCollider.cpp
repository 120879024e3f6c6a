/*
 * Holds a closed outline as a list of points, checks that it is finite, in range and encloses an
 * area, and hands it out shifted by the offset.
 */
#include "engine/physics/PolygonCollider.h"

#include <cmath>

#include "engine/core/Limits.h"

#include "engine/physics/ConvexPieces.h"

namespace engine {

void PolygonCollider::checkFields(std::vector<FieldProblem>& problems) const {
    Collider::checkFields(problems);
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    for (const Vec2& p : points_)
        if (!(std::abs(p.x) <= kFarthestPosition && std::abs(p.y) <= kFarthestPosition)) {
            problems.push_back(
                {"points", "every point must be a pair of numbers from -1000000 to 1000000"});
            return;
        }
    // The signed area's sign depends on the winding, so either direction passes.
    if (points_.size() < 3 || std::fabs(signedArea(points_)) < 1e-6f)
        problems.push_back({"points", "an outline needs at least three points enclosing an area"});
}

void PolygonCollider::outline(ShapeOutline& out) const {
    out.circle = false;
    out.points.clear();
    const Vec2 o = offset();
    for (const Vec2& p : points_) out.points.push_back(p + o);
}

void PolygonCollider::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    shapeChanged();
}

void PolygonCollider::describe(Describer& v) {
    Collider::describe(v);
    v.field("points", points_);
}

}  // namespace engine
