#pragma once
// What the physics files share inside the physics folder, the only one that sees Box2D: level
// units against the simulation's metres, and what a fixture keeps of its collider.

#include <cmath>
#include <cstddef>

#include <box2d/box2d.h>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::simulation {

constexpr float k = PhysicsWorld::kMetresPerUnit;
/// An event of a pair that the pair list no longer keeps.
constexpr std::size_t kNoPair = static_cast<std::size_t>(-1);

inline b2Vec2 toMetres(Vec2 v) {
    return {v.x * k, v.y * k};
}
inline Vec2 toUnits(const b2Vec2& v) {
    return {v.x / k, v.y / k};
}

inline bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

inline Collider* colliderOf(const b2Fixture* fixture) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

/// The layer of the fixture's collider's object, which the fixture keeps as its group index (the
/// engine filters pairs itself, so Box2D never reads it): the filters and queries that look at
/// every fixture in their way need not reach the collider and its object for it.
inline int layerOf(const b2Fixture* fixture) {
    return fixture->GetFilterData().groupIndex;
}

}  // namespace engine::simulation
