#pragma once
// A picture that looks the same in every direction from its centre (a view disc's soft glow, a
// round shadow) described by its colours along the radius. Such a picture can be drawn as rings of
// coloured geometry, or from one upright copy whatever its turn, instead of as a turned texture:
// both cost a software rasteriser a fraction of sampling the turned picture.

#include <optional>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Math.h"

namespace engine {

struct RadialStop {
    float radius;  // from the centre, as a fraction of half the picture's side
    Color color;   // straight (not premultiplied) colour and opacity
};

struct RadialProfile {
    /// Ascending radii from 0, the colour varying linearly between stops; clear beyond the last.
    /// (A picture with a sharp edge inside it is not radial here: its pixels either side of the
    /// edge would stray from any smooth profile.)
    std::vector<RadialStop> stops;

    /// The colour at a radius (fraction of half the side); clear beyond the last stop.
    Color at(float radius) const;
    /// Where the picture becomes clear for good.
    float outer() const { return stops.empty() ? 0.0f : stops.back().radius; }
};

/// The profile of a square picture whose every pixel is, within a level or two of 255 in each
/// channel, the colour at its distance from the centre, with the fewest stops that keep that
/// tolerance; none for any other picture (not square, too small, turned detail, opaque corners).
std::optional<RadialProfile> radialProfile(const ImageAsset& picture);

}  // namespace engine
