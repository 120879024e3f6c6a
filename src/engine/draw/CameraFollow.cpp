/*
 * Moves its object toward the target's x and y in the late frame tick, and stays put while there
 * is no target.
 */
#include "engine/draw/CameraFollow.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

void CameraFollow::onLateFrameTick() {
    const SceneObject* target = target_.get();
    if (!target) return;
    const Vec3 current = object().position();
    const Vec2 wanted = target->position().xy();
    const float dt = scene().time().deltaTime;
    // Exponential easing keeps the pace independent of frame rate: smoothing 5 and a delta of 0.02
    // cover about 9.5% of the gap.
    const float share = smoothing_ > 0.0f ? 1.0f - std::exp(-smoothing_ * dt) : 1.0f;
    const Vec2 next = current.xy() + (wanted - current.xy()) * share;
    object().setPosition(Vec3(next, current.z));
}

void CameraFollow::describe(Describer& v) {
    v.field("target", target_);
    v.field("smoothing", smoothing_);
}

}  // namespace engine
