/*
 * Measures the free distance around an eye by casting evenly spaced rays, and can skip the work
 * when nothing it depends on has changed. The second overload compares its inputs and the walls'
 * version with the last cast, and calls the first one only on a difference.
 */
#include "world/soldiers/SightReach.h"

#include <cmath>
#include <optional>

#include "engine/physics/PhysicsWorld.h"

namespace Tarvolin {

void castSightReach(const engine::PhysicsWorld& physics, engine::Vec2 eye, float range,
                    engine::LayerMask walls, engine::RayFan& fan, std::vector<float>& reach) {
    // The rays below pass only a direction; eye, range and mask reach them through the fan, so it
    // must be aimed first.
    physics.aimRays(eye, range, walls, fan);
    const std::size_t rays = reach.size();
    for (std::size_t i = 0; i < rays; ++i) {
        // With 8 rays, i = 2 gives 90 degrees, straight along +y.
        const float angle =
            360.0f * engine::kDegToRad * static_cast<float>(i) / static_cast<float>(rays);
        const engine::Vec2 direction{std::cos(angle), std::sin(angle)};
        const std::optional<engine::RayHit> hit = physics.raycast(fan, direction);
        reach[i] = hit ? engine::distance(hit->point, eye) : range;
    }
}

void castSightReach(const engine::PhysicsWorld& physics, engine::Vec2 eye, float range,
                    engine::LayerMask walls, engine::RayFan& fan, std::vector<float>& reach,
                    SightCast& last) {
    const std::uint64_t version = physics.layersVersion(walls);
    // A match leaves reach untouched, so reach and last must be kept as a pair: distances
    // overwritten elsewhere would not be noticed.
    if (last.done && last.eye == eye && last.range == range && last.walls == walls &&
        last.rays == reach.size() && last.wallsVersion == version)
        return;
    castSightReach(physics, eye, range, walls, fan, reach);
    last = {true, eye, range, walls, reach.size(), version};
}

}  // namespace Tarvolin
