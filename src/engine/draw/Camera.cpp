#include "engine/draw/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Project.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

constexpr float kNearestPlane = 1e-3f;
constexpr float kWidestAspect = 16.0f / 9.0f;

/// The height in pixels the field of view spans: the window's own, unless the window is wider
/// than 16:9; then that of a 16:9 window of its width, so that it sees no more across than a
/// 16:9 window of its height would (and less above and below).
float fittedHeight(Vec2 viewport) {
    return std::max(viewport.y, viewport.x / kWidestAspect);
}

}  // namespace

float Camera::Projection::pixelsPerUnit(float planeZ) const {
    const float distance = planeZ - depth;
    return distance < kNearestPlane ? 0.0f : focal / distance;
}

Vec2 Camera::Projection::toScreen(Vec3 world) const {
    const Vec2 offset = world.xy() - eye;
    const Vec2 turned{offset.x * cosTurn + offset.y * sinTurn,
                      -offset.x * sinTurn + offset.y * cosTurn};
    return viewport * 0.5f + turned * pixelsPerUnit(world.z);
}

Vec3 Camera::Projection::toWorld(Vec2 pixels, float planeZ) const {
    const float ppu = pixelsPerUnit(planeZ);
    if (ppu <= 0.0f) return {eye, planeZ};
    const Vec2 turned = (pixels - viewport * 0.5f) / ppu;
    const Vec2 offset{turned.x * cosTurn - turned.y * sinTurn,
                      turned.x * sinTurn + turned.y * cosTurn};
    return {eye + offset, planeZ};
}

Camera::Projection Camera::projection() const {
    Projection p;
    p.viewport = viewportSize();
    const Vec3 at = object().position();
    p.eye = at.xy();
    p.depth = at.z;
    p.focal = fittedHeight(p.viewport) / (2.0f * std::tan(0.5f * fieldOfView() * kDegToRad));
    const float turn = object().rotation() * kDegToRad;
    p.cosTurn = std::cos(turn);
    p.sinTurn = std::sin(turn);
    return p;
}

Camera* Camera::main(const Scene& scene) {
    SceneObject* tagged = scene.findWithTag("MainCamera");
    return tagged ? tagged->getComponent<Camera>() : nullptr;
}

Vec2 Camera::viewportSize() const {
    return scene().screenSize();
}

float Camera::fieldOfView() const {
    return scene().project().cameraFieldOfView;
}

float Camera::depth() const {
    return object().position().z;
}

float Camera::pixelsPerUnit(float planeZ) const {
    return projection().pixelsPerUnit(planeZ);
}

Vec2 Camera::worldToScreen(Vec3 world) const {
    return projection().toScreen(world);
}

Vec3 Camera::screenToWorld(Vec2 pixels, float planeZ) const {
    return projection().toWorld(pixels, planeZ);
}

void Camera::describe(Describer& v) {
    v.field("background", background_);
}

}  // namespace engine
