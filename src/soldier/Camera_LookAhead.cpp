/*
 * Keeps an eased offset, `lean_`, and adds it to the camera's position in each late frame tick.
 * `wantedLean` turns the pointer into a target offset, and the tick moves `lean_` part of the way
 * there. In touch play the target is zero.
 */
#include "soldier/Camera_LookAhead.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/draw/Camera.h"
#include "soldier/Soldier_Control.h"

namespace Tarvolin {

void Camera_LookAhead::describe(engine::Describer& v) {
    v.field("share", share);
    v.field("easing", easing);
    v.field("maxLean", maxLean);
    v.state("touchPlay", touchPlay_);
}

void Camera_LookAhead::checkFields(std::vector<engine::FieldProblem>& problems) const {
    // The ranges are tested in negated form so that NaN, which fails every comparison, is reported
    // too.
    if (!(share >= 0.0f && share <= 1.0f)) problems.push_back({"share", "must be from 0 to 1"});
    if (!(easing > 0.0f && easing <= 100.0f))
        problems.push_back({"easing", "must be above 0 and at most 100 per second"});
    if (!(maxLean >= 0.0f && maxLean <= 500.0f))
        problems.push_back({"maxLean", "must be from 0 to 500 units"});
}

void Camera_LookAhead::onStart() {
    const Soldier_Control* soldier = Soldier_Control::findPlayer(scene());
    touchPlay_ = soldier && soldier->MobileControl;
}

void Camera_LookAhead::onLateFrameTick() {
    const float dt = scene().time().deltaTime;
    // The exponential makes the easing independent of frame rate: two short frames close the same
    // gap as one long one. At easing 4 and 1/60 s the step is about 0.064.
    const float step = 1.0f - std::exp(-easing * dt);
    lean_ = lean_ + (wantedLean() - lean_) * step;
    const engine::Vec3 at = object().position();
    // This needs the follow component to have reset the position this frame; otherwise the lean
    // would add up from frame to frame.
    object().setPosition(engine::Vec3(at.xy() + lean_, at.z));
}

/// The pointer's offset from the middle of the screen, in world units on the ground, shortened.
engine::Vec2 Camera_LookAhead::wantedLean() const {
    const engine::Camera* camera = object().getComponent<engine::Camera>();
    if (touchPlay_ || !camera) return {};
    const engine::Vec2 screen = scene().screenSize();
    const engine::Vec2 pointer{std::clamp(scene().input().mousePosition().x, 0.0f, screen.x),
                               std::clamp(scene().input().mousePosition().y, 0.0f, screen.y)};
    // Taking the difference of two world points cancels the camera's own position, so the lean
    // does not feed back into its target.
    const engine::Vec2 offset =
        camera->screenToWorld(pointer).xy() - camera->screenToWorld(screen * 0.5f).xy();
    const engine::Vec2 wanted = offset * share;
    const float length = wanted.length();
    // With a limit of 40, a wanted lean of 50 is scaled by 0.8. A zero length never reaches the
    // division, as `maxLean` is not negative.
    return length > maxLean ? wanted * (maxLean / length) : wanted;
}

}  // namespace Tarvolin
