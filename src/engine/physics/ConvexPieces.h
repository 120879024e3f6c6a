#pragma once
// Splits a closed outline into convex pieces of at most kMaxPieceVertices points each, for the
// simulation's polygon shapes. Degenerate outlines (too few distinct points, no area) give none.

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Counter-clockwise area is positive.
float signedArea(const std::vector<Vec2>& points);

class ConvexPieces {
public:
    static constexpr std::size_t kMaxPieceVertices = 8;

    /// Points closer than `weld` merge; pieces with less area than `minArea` are dropped.
    void split(const std::vector<Vec2>& outline, float weld, float minArea);

    std::size_t count() const { return counts_.size(); }
    const Vec2* piece(std::size_t i) const { return points_.data() + starts_[i]; }
    std::size_t pieceSize(std::size_t i) const { return counts_[i]; }

private:
    void addPiece(const Vec2* points, std::size_t count, float minArea);
    void addConvex(const std::vector<Vec2>& polygon, float minArea);
    bool earClip(float minArea);

    std::vector<Vec2> work_;
    std::vector<Vec2> points_;
    std::vector<std::size_t> starts_;
    std::vector<std::size_t> counts_;
    std::vector<std::size_t> ring_;
};

}  // namespace engine
