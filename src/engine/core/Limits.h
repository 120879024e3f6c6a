#pragma once
// The sizes of the world that content and the host keep to. Levels are some hundreds of units
// across; these leave room for far more and stay where float arithmetic, the physics and the
// drawing are exact enough to work.

namespace engine {

/// Positions and shapes lie within this many units of the origin, on each axis.
inline constexpr float kFarthestPosition = 1e6f;
/// Rotations, in degrees, are at most this in size.
inline constexpr float kLargestRotation = 1e6f;
/// Each factor of an object's scale is zero, or from the smallest to the largest in size (a
/// negative one mirrors).
inline constexpr float kSmallestScale = 1e-4f;
inline constexpr float kLargestScale = 1e4f;
/// The masses of bodies.
inline constexpr float kLightestMass = 1e-6f;
inline constexpr float kHeaviestMass = 1e6f;

}  // namespace engine
