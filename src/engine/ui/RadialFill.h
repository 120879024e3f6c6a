#pragma once
// The sector of a rectangle that a radially filled image shows.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Where the fill starts: the middle of the bottom, right, top or left edge.
enum class FillOrigin { Bottom, Right, Top, Left };

/// Fills `fan` with the polygon of the filled part of the unit square [0,1]x[0,1] (y up): the
/// centre first, then the points on the square's edge from the origin, sweeping `amount` of a
/// full turn (clamped to 0..1) clockwise or counter-clockwise. The triangles are (fan[0], fan[i],
/// fan[i + 1]). An amount of 0 gives an empty fan.
void radialFillFan(float amount, FillOrigin origin, bool clockwise, std::vector<Vec2>& fan);

/// Adds points along the fan's edge so that no two neighbours are more than `maxDegrees` apart
/// as seen from its centre (fan[0]); the shape stays the same. Uses `scratch` for the work.
void subdivideFan(std::vector<Vec2>& fan, float maxDegrees, std::vector<Vec2>& scratch);

}  // namespace engine
