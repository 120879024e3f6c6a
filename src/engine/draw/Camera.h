#pragma once
// The perspective camera of a scene: it looks along +z from its object's (negative) z, so its
// depth sets how much of the level is seen: the field of view spans the window's height, or, on a
// window wider than 16:9, the height of a 16:9 window of the same width, so that no window shape
// sees farther across the level than a 16:9 one. Screen positions are pixels with the origin at
// the bottom left, the same convention as the mouse position.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Scene;

class Camera final : public Component {
    ENGINE_COMPONENT(Camera)
public:
    void describe(Describer& v);

    /// The camera's mapping from the world to the screen, fixed at the moment it is taken.
    struct Projection {
        Vec2 viewport;
        Vec2 eye;         // the camera's x and y
        float depth = 0;  // the camera's z
        float focal = 0;  // pixels per unit at distance 1
        float cosTurn = 1, sinTurn = 0;

        float pixelsPerUnit(float planeZ) const;
        Vec2 toScreen(Vec3 world) const;
        Vec3 toWorld(Vec2 pixels, float planeZ) const;
    };
    Projection projection() const;

    /// The camera on the active object tagged "MainCamera", or none.
    static Camera* main(const Scene& scene);

    Vec2 viewportSize() const;
    float fieldOfView() const;
    float depth() const;
    /// Pixels per world unit on the plane `planeZ`; 0 when the plane is at or behind the camera.
    float pixelsPerUnit(float planeZ = 0.0f) const;
    Vec2 worldToScreen(Vec3 world) const;
    Vec3 screenToWorld(Vec2 pixels, float planeZ = 0.0f) const;

    Color background() const { return background_; }
    void setBackground(Color color) { background_ = color; }

private:
    Color background_{0.08f, 0.09f, 0.1f, 1.0f};
};

}  // namespace engine
