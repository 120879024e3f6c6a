/*
 * Measures a box around the wall colliders at the start, then shifts the camera each late frame
 * tick so that its view on the plane z = 0 stays in that box. onLateFrameTick() works out the
 * view's half size from the camera's projection and leaves the clamping to held(). The box is not
 * measured again, so walls that move later do not change it.
 */
#include "engine/draw/CameraBounds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/draw/Camera.h"
#include "engine/draw/CameraFollow.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PolygonCollider.h"

namespace engine {

void CameraBounds::describe(Describer& v) {
    v.field("walls", walls_);
    v.state("bounded", bounded_);
    v.state("boundsMin", min_);
    v.state("boundsMax", max_);
}

void CameraBounds::onStart() {
    measureWalls();
}

void CameraBounds::measureWalls() {
    bounded_ = false;
    ShapeOutline outline;
    const auto widen = [this](Vec2 p) {
        // A point that is not finite would spoil the box for every later comparison.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        if (!bounded_) {
            // The first point starts the box, so that the initial min_ and max_ do not count as
            // part of it.
            min_ = max_ = p;
            bounded_ = true;
            return;
        }
        min_ = {std::min(min_.x, p.x), std::min(min_.y, p.y)};
        max_ = {std::max(max_.x, p.x), std::max(max_.y, p.y)};
    };
    const std::vector<Component*>& colliders = scene().activeOfClasses(
        {BoxCollider::classTag(), CircleCollider::classTag(), PolygonCollider::classTag()});
    for (const Component* c : colliders) {
        const auto& collider = static_cast<const Collider&>(*c);
        if (!collider.enabled() || collider.isTrigger() || !walls_.contains(c->object().layer()))
            continue;
        collider.outline(outline);
        const Pose pose = c->object().worldPose();
        if (outline.circle) {
            const Vec2 centre = pose.apply(outline.center);
            // The scale is read off the length the pose gives a unit x vector: a length of 2 makes
            // a radius of 3 into 6.
            const float radius = outline.radius * pose.applyVector({1.0f, 0.0f}).length();
            widen(centre - Vec2{radius, radius});
            widen(centre + Vec2{radius, radius});
        } else {
            for (const Vec2 p : outline.points) widen(pose.apply(p));
        }
    }
}

Vec2 CameraBounds::held(Vec2 wanted, Vec2 half, Vec2 min, Vec2 max) {
    const auto axis = [](float at, float h, float lo, float hi) {
        // With a box from 0 to 10, a half size of 6 gives the middle, 5, while a half size of 3
        // clamps to 3..7. This test also keeps the lower limit of std::clamp below the upper one,
        // which it requires.
        if (hi - lo <= 2.0f * h) return 0.5f * (lo + hi);
        return std::clamp(at, lo + h, hi - h);
    };
    return {axis(wanted.x, half.x, min.x, max.x), axis(wanted.y, half.y, min.y, max.y)};
}

/// Whether the followed object (none: the camera itself) stands inside the box: walls that do not
/// surround it are not the level's outer walls, and do not hold the view.
bool CameraBounds::followsInside() const {
    const CameraFollow* follow = object().getComponent<CameraFollow>();
    const SceneObject* target = follow ? follow->target().get() : nullptr;
    const Vec2 at = target ? target->position().xy() : object().position().xy();
    return at.x >= min_.x && at.x <= max_.x && at.y >= min_.y && at.y <= max_.y;
}

void CameraBounds::onLateFrameTick() {
    const Camera* camera = object().getComponent<Camera>();
    if (!bounded_ || !camera || !followsInside()) return;
    const Camera::Projection view = camera->projection();
    const float ppu = view.pixelsPerUnit(0.0f);
    // Written as a negation so that a NaN leaves here too; a plane at or behind the camera gives 0
    // and would divide by zero below.
    if (!(ppu > 0.0f)) return;
    // The view's half size on the ground, turned or not: the box around the turned screen.
    const Vec2 screenHalf = view.viewport * (0.5f / ppu);
    const float c = std::fabs(view.cosTurn), s = std::fabs(view.sinTurn);
    // At a quarter turn c is 0 and s is 1, so the two half sizes change places.
    const Vec2 half{screenHalf.x * c + screenHalf.y * s, screenHalf.x * s + screenHalf.y * c};
    const Vec3 at = object().position();
    object().setPosition(Vec3(held(at.xy(), half, min_, max_), at.z));
}

}  // namespace engine
