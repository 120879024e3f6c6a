#pragma once
// A closed outline through `points` (moved by the offset), in its object's own units. Concave
// outlines and outlines of many points are split into convex pieces.

#include "engine/physics/Collider.h"

namespace engine {

class PolygonCollider final : public Collider {
    ENGINE_COMPONENT(PolygonCollider)
public:
    void describe(Describer& v);

    void checkFields(std::vector<FieldProblem>& problems) const override;
    void outline(ShapeOutline& out) const override;

    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);

private:
    std::vector<Vec2> points_;
};

}  // namespace engine
