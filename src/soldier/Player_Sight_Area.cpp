/*
 * Feeds the view component's range and layers, with the soldier's position, into a ray cast, and
 * passes the resulting distances to the cone image. Buffers persist between frames so that an
 * earlier cast can be reused.
 */
#include "soldier/Player_Sight_Area.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/draw/FilledImage.h"
#include "soldier/Player_FieldOfView.h"
#include "world/soldiers/SightReach.h"

namespace Tarvolin {

void Player_Sight_Area::describe(engine::Describer& v) {
    v.field("seeThrough", seeThrough);
    v.field("rays", rays);
}

void Player_Sight_Area::checkFields(std::vector<engine::FieldProblem>& problems) const {
    if (rays < kMinSightRays || rays > kMaxSightRays)
        problems.push_back({"rays", "must be from 8 to 720"});
}

void Player_Sight_Area::onStart() {
    view_ = object().getComponent<Player_FieldOfView>();
    // One distance per ray, sized only here, so a later change to `rays` has no effect until the
    // next start.
    reach_.assign(static_cast<std::size_t>(rays), 0.0f);
    cast_ = {};
}

void Player_Sight_Area::onLateFrameTick() {
    // A hidden cone needs no outline, so the cast is skipped.
    if (!view_ || !view_->fieldImage || !view_->fieldImage->isActiveAndEnabled()) return;
    // For example, target bits 0110 less see-through bits 0010 leave 0100.
    const engine::LayerMask walls{view_->TargetLayer.bits & ~seeThrough.bits};
    castSightReach(scene().physics(), object().position().xy(), view_->viewRange, walls, fan_,
                   reach_, cast_);
    view_->fieldImage->setReach(reach_);
}

}  // namespace Tarvolin
