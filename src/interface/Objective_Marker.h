#pragma once
// Points the player at what the level wants next: the target while it is alive and seen (the
// watched enemy of a success zone, the VIP of an extraction), then, once the target is dead, the
// way out it opened. The marker is an arrow drawn in the level: over the point, pointing down at
// it, while the point is on screen; at the edge of the view, pointing toward it, while it is off
// screen. It keeps its size on the screen at any zoom. Every level gets it from the HUD; it finds
// the targets and the ways out itself.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/draw/SpriteRenderer.h"

namespace Tarvolin {

class Enemy_Control;

class Objective_Marker final : public engine::Component {
    ENGINE_COMPONENT(Objective_Marker)
public:
    void describe(engine::Describer& v);
    void checkFields(std::vector<engine::FieldProblem>& problems) const override;

    void onStart() override;
    void onLateFrameTick() override;

    engine::Ref<engine::SceneObject> arrow;
    float edgeMargin = 56.0f;    // pixels of the 1280x720 screen between an edge arrow and the edge
    float hover = 7.0f;          // units above a point on screen
    float referenceDepth = -64;  // the camera depth at which the arrow has its own size

    /// One end the level offers: who must die, and where the way out is once they have.
    struct Goal {
        engine::Ref<Enemy_Control> target;
        engine::Ref<engine::SceneObject> wayOut;
    };
    const std::vector<Goal>& goals() const { return goals_; }
    /// What the arrow points at now, if anything.
    bool pointing() const { return pointing_; }
    engine::Vec2 pointedAt() const { return pointedAt_; }

private:
    void findGoals();
    bool choosePoint(engine::Vec2& point) const;
    void place(engine::Vec2 point);

    std::vector<Goal> goals_;
    bool pointing_ = false;
    engine::Vec2 pointedAt_;
};

}  // namespace Tarvolin
