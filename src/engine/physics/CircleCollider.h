#pragma once
// A circle of `radius` around the offset, in its object's own units (the larger scale axis
// scales the radius). The radius may change at any time and takes effect at once.

#include "engine/physics/Collider.h"

namespace engine {

class CircleCollider final : public Collider {
    ENGINE_COMPONENT(CircleCollider)
public:
    void describe(Describer& v);

    void checkFields(std::vector<FieldProblem>& problems) const override;
    void outline(ShapeOutline& out) const override;

    float radius() const { return radius_; }
    void setRadius(float radius);

private:
    float radius_ = 0.5f;
};

}  // namespace engine
