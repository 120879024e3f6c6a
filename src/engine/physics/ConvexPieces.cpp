/*
 * Cuts an outline into convex, counter-clockwise pieces that Box2D polygons can hold. split()
 * cleans the points in work_, then takes the cheapest way that fits: a convex outline goes out
 * whole or as a fan, another is cut into triangles by ear clipping, and one that cannot be clipped
 * is replaced by its hull. Pieces lie end to end in points_, with starts_ and counts_ marking
 * each; they hold until the next split.
 */
#include "engine/physics/ConvexPieces.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Half the sum of the edges' cross products. The unit square from (0, 0), counter-clockwise, gives
// 0 + 1 + 1 + 0 = 2, so an area of 1; clockwise it gives -1.
float signedArea(const std::vector<Vec2>& points) {
    float twice = 0.0f;
    for (std::size_t i = 0, n = points.size(); i < n; ++i)
        twice += cross(points[i], points[(i + 1) % n]);
    return twice * 0.5f;
}

namespace {

float triangleArea(Vec2 a, Vec2 b, Vec2 c) {
    return cross(b - a, c - a) * 0.5f;
}

bool isConvex(const std::vector<Vec2>& ccw) {
    // Only a right turn fails; three points in line are accepted.
    for (std::size_t i = 0, n = ccw.size(); i < n; ++i)
        if (triangleArea(ccw[i], ccw[(i + 1) % n], ccw[(i + 2) % n]) < 0.0f) return false;
    return true;
}

bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Points on an edge count as inside, so an outline point lying on a candidate ear's cut blocks
    // that ear.
    return triangleArea(a, b, p) >= 0.0f && triangleArea(b, c, p) >= 0.0f &&
           triangleArea(c, a, p) >= 0.0f;
}

/// Andrew's monotone chain, counter-clockwise, collinear points dropped.
std::vector<Vec2> convexHull(std::vector<Vec2> points) {
    std::sort(points.begin(), points.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vec2> hull(points.size() * 2);
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && triangleArea(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    // The way back builds the upper chain; `lower` keeps it from popping points of the finished
    // lower one.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && triangleArea(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    // The last point repeats the first, so it is dropped.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

}  // namespace

void ConvexPieces::split(const std::vector<Vec2>& outline, float weld, float minArea) {
    points_.clear();
    starts_.clear();
    counts_.clear();
    work_.clear();
    for (const Vec2& p : outline) {
        // A single point that is not finite leaves the result empty.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        if (work_.empty() || distance(work_.back(), p) > weld) work_.push_back(p);
    }
    while (work_.size() > 1 && distance(work_.back(), work_.front()) <= weld) work_.pop_back();
    if (work_.size() < 3) return;
    const float area = signedArea(work_);
    if (std::fabs(area) < minArea) return;
    // The convexity, ear and area tests below all expect counter-clockwise order.
    if (area < 0.0f) std::reverse(work_.begin(), work_.end());
    // Drop points on a straight line between their neighbours.
    for (std::size_t i = 0; i < work_.size() && work_.size() > 3;) {
        const std::size_t n = work_.size();
        const Vec2 a = work_[(i + n - 1) % n];
        const Vec2 b = work_[(i + 1) % n];
        // After an erase `i` stays, because the next point has moved into its place.
        if (std::fabs(triangleArea(a, work_[i], b)) <= minArea * 1e-3f)
            work_.erase(work_.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    if (isConvex(work_)) {
        addConvex(work_, minArea);
        return;
    }
    if (!earClip(minArea)) {
        // Not a simple outline: its convex hull is the best shape we can give it.
        points_.clear();
        starts_.clear();
        counts_.clear();
        addConvex(convexHull(work_), minArea);
    }
}

void ConvexPieces::addPiece(const Vec2* points, std::size_t count, float minArea) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < count; ++i) twice += cross(points[i], points[(i + 1) % count]);
    if (twice * 0.5f < minArea) return;
    starts_.push_back(points_.size());
    counts_.push_back(count);
    points_.insert(points_.end(), points, points + count);
}

void ConvexPieces::addConvex(const std::vector<Vec2>& polygon, float minArea) {
    if (polygon.size() < 3) return;
    if (polygon.size() <= kMaxPieceVertices) {
        addPiece(polygon.data(), polygon.size(), minArea);
        return;
    }
    // A fan of convex pieces sharing the first point.
    Vec2 piece[kMaxPieceVertices];
    // Neighbouring pieces share a spoke from point 0. Twelve points give {0, 1..7} and {0, 7..11}:
    // eight points, then six.
    for (std::size_t first = 1; first + 1 < polygon.size(); first += kMaxPieceVertices - 2) {
        const std::size_t last = std::min(polygon.size() - 1, first + kMaxPieceVertices - 2);
        std::size_t n = 0;
        piece[n++] = polygon[0];
        for (std::size_t i = first; i <= last; ++i) piece[n++] = polygon[i];
        addPiece(piece, n, minArea);
    }
}

bool ConvexPieces::earClip(float minArea) {
    ring_.resize(work_.size());
    for (std::size_t i = 0; i < ring_.size(); ++i) ring_[i] = i;
    // Rounds without an ear only advance `i`, so this budget is what ends the loop on an outline
    // that has no ear left.
    std::size_t guard = ring_.size() * ring_.size();
    std::size_t i = 0;
    while (ring_.size() > 3 && guard-- > 0) {
        const std::size_t n = ring_.size();
        const Vec2 a = work_[ring_[(i + n - 1) % n]];
        const Vec2 b = work_[ring_[i % n]];
        const Vec2 c = work_[ring_[(i + 1) % n]];
        bool ear = triangleArea(a, b, c) > 0.0f;
        for (std::size_t j = 0; ear && j < n; ++j) {
            const Vec2 p = work_[ring_[j]];
            // Compared by value, so a repeated point equal to a corner does not block the ear.
            if (p == a || p == b || p == c) continue;
            ear = !insideTriangle(p, a, b, c);
        }
        if (ear) {
            const Vec2 triangle[3] = {a, b, c};
            addPiece(triangle, 3, minArea);
            ring_.erase(ring_.begin() + static_cast<std::ptrdiff_t>(i % n));
        } else {
            ++i;
        }
    }
    if (ring_.size() != 3) return false;
    const Vec2 last[3] = {work_[ring_[0]], work_[ring_[1]], work_[ring_[2]]};
    addPiece(last, 3, minArea);
    return true;
}

}  // namespace engine
