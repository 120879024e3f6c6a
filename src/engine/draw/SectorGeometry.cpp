#include "engine/draw/SectorGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Color tinted(Color c, Color tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

// Stops beyond the shown radius all fall on the same point, which is how appendRings recognises an
// empty band.
float clampedRadius(const SectorShape& shape, std::size_t direction, float radius) {
    return std::min(radius, shape.shown[direction]);
}

}  // namespace

// The first and last directions are always kept. With directions 2 degrees apart, all round, and a
// limit of 5, those at 0, 4, 8 and so on stay: dropping 2 leaves a step of 4, but dropping 4 as
// well would leave 6.
void thinRoundEdge(SectorShape& shape, float outer, float maxDegrees) {
    const std::size_t directions = std::min(shape.edges.size(), shape.shown.size());
    if (directions < 3) return;
    // The cosine falls as the angle grows up to 180 degrees, so a cosine of at least this much
    // means a step within the limit.
    const float leastCosine = std::cos(maxDegrees * kDegToRad);
    const auto round = [&](std::size_t i) { return shape.shown[i] >= outer; };
    // Kept directions move down in place, over ones already looked at.
    std::size_t kept = 1;
    Vec2 lastKept = shape.edges[0];
    bool roundBefore = round(0);
    for (std::size_t i = 1; i + 1 < directions; ++i) {
        const Vec2 next = shape.edges[i + 1];
        const bool roundHere = roundBefore && round(i) && round(i + 1);
        roundBefore = round(i);
        // The step measured is the one that would remain if this direction went, from the last
        // kept to the next. A dot product carries both lengths, so the limit is scaled by them
        // instead of normalising the vectors.
        if (roundHere && dot(lastKept, next) >= leastCosine * lastKept.length() * next.length())
            continue;
        lastKept = shape.edges[i];
        shape.edges[kept] = shape.edges[i];
        shape.shown[kept] = shape.shown[i];
        ++kept;
    }
    shape.edges[kept] = shape.edges[directions - 1];
    shape.shown[kept] = shape.shown[directions - 1];
    shape.edges.resize(kept + 1);
    shape.shown.resize(kept + 1);
}

void appendRings(const SectorShape& shape, const RadialProfile& profile, Color tint,
                 ColouredMesh& mesh) {
    const std::vector<RadialStop>& stops = profile.stops;
    const std::size_t directions = std::min(shape.edges.size(), shape.shown.size());
    const std::size_t rings = stops.size();
    if (directions < 2 || rings < 2) return;

    // A column of points for each direction, one at each stop or, beyond what the sector shows
    // that way, at the shown radius.
    const int base = static_cast<int>(mesh.points.size());
    for (std::size_t i = 0; i < directions; ++i) {
        for (const RadialStop& stop : stops) {
            const float r = clampedRadius(shape, i, stop.radius);
            // The colour is taken at the clamped radius, so a cut edge gets the profile's colour
            // there. With stops at 0, 0.5 and 1 and 0.7 shown, the points lie at 0, 0.5 and 0.7.
            mesh.points.push_back({shape.centre + shape.edges[i] * r, tinted(profile.at(r), tint)});
        }
    }
    const auto point = [&](std::size_t direction, std::size_t ring) {
        return base + static_cast<int>(direction * rings + ring);
    };
    for (std::size_t i = 0; i + 1 < directions; ++i) {
        const std::size_t j = i + 1;
        for (std::size_t k = 0; k + 1 < rings; ++k) {
            const float inner = stops[k].radius, outer = stops[k + 1].radius;
            // A band empty on one side only is still drawn, tapering to a point there. Stopping at
            // the first band empty on both sides relies on the stops being in rising order of
            // radius.
            const bool emptyHere = clampedRadius(shape, i, inner) >= clampedRadius(shape, i, outer);
            const bool emptyThere =
                clampedRadius(shape, j, inner) >= clampedRadius(shape, j, outer);
            if (emptyHere && emptyThere) break;  // the bands beyond show nothing either
            if (k == 0) {                        // the innermost band meets at the centre
                mesh.indices.insert(mesh.indices.end(), {point(i, 0), point(i, 1), point(j, 1)});
                continue;
            }
            mesh.indices.insert(mesh.indices.end(), {point(i, k), point(i, k + 1), point(j, k + 1),
                                                     point(i, k), point(j, k + 1), point(j, k)});
        }
    }
}

void sectorRuns(const SectorShape& shape, Vec2 screen, std::vector<PixelRun>& runs,
                RunCrossings& scratch) {
    runs.clear();
    scratch.clear();
    const std::size_t directions = std::min(shape.edges.size(), shape.shown.size());
    if (directions < 2) return;
    // The polygon: the centre, then the shown point of each direction.
    const auto corner = [&](std::size_t k) {
        return k == 0 ? shape.centre : shape.centre + shape.edges[k - 1] * shape.shown[k - 1];
    };
    const std::size_t corners = directions + 1;
    float low = shape.centre.y, high = shape.centre.y;
    for (std::size_t k = 1; k < corners; ++k) {
        low = std::min(low, corner(k).y);
        high = std::max(high, corner(k).y);
    }
    const int width = static_cast<int>(screen.x), height = static_cast<int>(screen.y);
    // Clamped as floats: a sector far off the screen may lie beyond any whole number.
    const float rows = static_cast<float>(height);
    if (!(high >= 0.0f) || !(low <= rows)) return;
    const int firstRow = static_cast<int>(std::clamp(std::floor(low), 0.0f, rows));
    const int lastRow = static_cast<int>(std::clamp(std::ceil(high), 0.0f, rows - 1.0f));
    // Where each side crosses the centre line of each row it spans.
    const auto rowNear = [&](float y) {
        return static_cast<int>(std::clamp(std::floor(y - 0.5f), static_cast<float>(firstRow),
                                           static_cast<float>(lastRow)));
    };
    for (std::size_t k = 0; k < corners; ++k) {
        const Vec2 a = corner(k), b = corner((k + 1) % corners);
        // Flat sides cross no row; sides not on finite points are left out.
        if (!(a.y != b.y) || !std::isfinite(a.y) || !std::isfinite(b.y)) continue;
        // A row a little beyond each end as well: its own test below decides.
        const int from = rowNear(std::min(a.y, b.y)), to = rowNear(std::max(a.y, b.y)) + 1;
        for (int row = from; row <= std::min(to, lastRow); ++row) {
            const float y = static_cast<float>(row) + 0.5f;
            if ((a.y <= y) == (b.y <= y)) continue;
            scratch.emplace_back(row, a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
        }
    }
    std::sort(scratch.begin(), scratch.end());
    for (std::size_t k = 0; k + 1 < scratch.size();) {
        const std::size_t end = k + 1;
        if (scratch[end].first != scratch[k].first) {  // an odd crossing: not closed in this row
            k = end;
            continue;
        }
        // The columns whose centres lie between the two crossings.
        const float from = std::ceil(scratch[k].second - 0.5f);
        const float to = std::ceil(scratch[end].second - 0.5f);
        const int left = static_cast<int>(std::clamp(from, 0.0f, static_cast<float>(width)));
        const int right = static_cast<int>(std::clamp(to, 0.0f, static_cast<float>(width)));
        if (right > left) runs.push_back({scratch[k].first, left, right});
        k = end + 1;
    }
}

}  // namespace engine
