#pragma once
// Many rays of one length from one point (an eye's outline): the colliders they can reach are
// gathered once by PhysicsWorld::aimRays, so that each ray tests only those instead of walking
// the whole broad phase, whose fat boxes of sensors, floors and debris it would otherwise cross.

#include <vector>

#include "engine/core/Math.h"

class b2Fixture;

namespace engine {

class Collider;

/// Readied by PhysicsWorld::aimRays, read by PhysicsWorld::raycast(fan, direction). Kept by its
/// caller, it allocates nothing once warmed up.
class RayFan {
private:
    friend class PhysicsWorld;
    struct Target {
        const b2Fixture* fixture;
        Collider* collider;
        // The shape's box as it is now, in metres and a little wider: a ray that misses the box
        // misses the shape.
        Vec2 low;
        Vec2 high;
    };
    Vec2 origin_;
    float length_ = 0.0f;          // 0: no ray of the fan hits anything
    std::vector<Target> targets_;  // by the colliders' creation order
};

}  // namespace engine
