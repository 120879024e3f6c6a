#pragma once
// The shapes a sector of a radial picture (see RadialPicture) is drawn with, in screen pixels
// (origin bottom left). The sector is given by its centre on the screen and, for each of its
// directions in order around the centre, the screen offset of half the picture's side that way
// (`edges`) and the share of it the sector shows (`shown`, a radius as the profile counts it).
//
// Rings: the sector as coloured triangles, a band between each two stops of the profile, for
// rasterisers that fill plain triangles far faster than they sample a turned picture. Runs: the
// sector cut into one-pixel-high runs, for a rasteriser that copies upright rectangles far faster
// than it fills triangles.

#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/draw/RadialPicture.h"

namespace engine {

struct ColouredPoint {
    Vec2 at;
    Color colour;
};

struct ColouredMesh {
    std::vector<ColouredPoint> points;
    std::vector<int> indices;  // three a triangle
    void clear() {
        points.clear();
        indices.clear();
    }
};

/// One run of pixels of a row: columns `left` to `right` (exclusive) of row `row`.
struct PixelRun {
    int row;
    int left;
    int right;
};

struct SectorShape {
    Vec2 centre;
    std::vector<Vec2> edges;
    std::vector<float> shown;
    void clear() {
        edges.clear();
        shown.clear();
    }
};

/// Thins the directions along which the sector shows its whole round edge (`shown` equal to
/// `outer` there and on both sides) to steps of at most `maxDegrees`: a round edge needs no more,
/// while an edge cut back by walls keeps every direction.
void thinRoundEdge(SectorShape& shape, float outer, float maxDegrees);

/// Appends the rings of `shape` coloured by `profile` times `tint`.
void appendRings(const SectorShape& shape, const RadialProfile& profile, Color tint,
                 ColouredMesh& mesh);

/// Room for where the rows cross a sector's outline: row and column of each crossing.
using RunCrossings = std::vector<std::pair<int, float>>;

/// The runs of the pixels whose centres lie in the sector (the polygon of its centre and the
/// shown points), within a screen of `screen` pixels, bottom row first. Each side of the
/// outline is followed only across the rows it spans.
void sectorRuns(const SectorShape& shape, Vec2 screen, std::vector<PixelRun>& runs,
                RunCrossings& scratch);

}  // namespace engine
