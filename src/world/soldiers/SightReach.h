#pragma once
// How far an eye sees around it: one ray per step of a full turn, each stopped by the first
// collider on the blocking layers or by the range. The distances outline the visibility polygon
// that the view images are clipped to, from the same walls that the sight rays see.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {
class PhysicsWorld;
class RayFan;
}  // namespace engine

namespace Tarvolin {

/// How many rays a level may ask an outline to be cast with.
constexpr int kMinSightRays = 8;
constexpr int kMaxSightRays = 720;

/// Fills `reach` (its size is the number of rays, the first toward world +x, then counter-
/// clockwise) with the distance each ray travels from `eye` before a collider on `walls` stops
/// it, at most `range`. The rays share `fan`, which the caller keeps from one outline to the
/// next so that nothing is allocated.
void castSightReach(const engine::PhysicsWorld& physics, engine::Vec2 eye, float range,
                    engine::LayerMask walls, engine::RayFan& fan, std::vector<float>& reach);

/// What an outline was last cast from.
struct SightCast {
    bool done = false;
    engine::Vec2 eye;
    float range = 0.0f;
    engine::LayerMask walls;
    std::size_t rays = 0;
    std::uint64_t wallsVersion = 0;
};

/// The same, but cast only when the outline could differ from the last one: from another eye,
/// range or set of blocking layers, or after a collider on those layers changed (see
/// PhysicsWorld::layersVersion). `last` is kept up to date.
void castSightReach(const engine::PhysicsWorld& physics, engine::Vec2 eye, float range,
                    engine::LayerMask walls, engine::RayFan& fan, std::vector<float>& reach,
                    SightCast& last);

}  // namespace Tarvolin
