#pragma once
// A rectangle of `size` centred on the offset, in its object's own units.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
    ENGINE_COMPONENT(BoxCollider)
public:
    void describe(Describer& v);

    void checkFields(std::vector<FieldProblem>& problems) const override;
    void outline(ShapeOutline& out) const override;

    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

private:
    Vec2 size_{1.0f, 1.0f};
};

}  // namespace engine
