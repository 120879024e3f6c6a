/*
 * Keeps the points of a polyline, with reads and writes checked against the current count, so the
 * count must be set before the points.
 */
#include "engine/draw/LineRenderer.h"

namespace engine {

void LineRenderer::setPositionCount(int count) {
    // Clamped before the cast, which would turn -1 into a huge size.
    positions_.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void LineRenderer::setPosition(int index, Vec2 position) {
    if (index < 0 || index >= positionCount()) return;
    positions_[static_cast<std::size_t>(index)] = position;
}

Vec2 LineRenderer::position(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::describe(Describer& v) {
    v.field("positions", positions_);
    v.field("width", width_);
    v.field("color", color_);
    v.field("sortingOrder", sortingOrder_);
}

}  // namespace engine
