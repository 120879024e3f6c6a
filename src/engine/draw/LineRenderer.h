#pragma once
// Draws a polyline through numbered points given in world space.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class LineRenderer final : public Component {
    ENGINE_COMPONENT(LineRenderer)
public:
    void describe(Describer& v);

    int positionCount() const { return static_cast<int>(positions_.size()); }
    /// Grows with points at the origin or drops the last points; negative counts mean 0.
    void setPositionCount(int count);
    /// Points outside 0..positionCount()-1 are ignored.
    void setPosition(int index, Vec2 position);
    void setPosition(int index, Vec3 position) { setPosition(index, position.xy()); }
    Vec2 position(int index) const;
    const std::vector<Vec2>& positions() const { return positions_; }

    float width() const { return width_; }
    void setWidth(float width) { width_ = width; }
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

private:
    std::vector<Vec2> positions_;
    float width_ = 0.2f;
    Color color_;
    int sortingOrder_ = 0;
};

}  // namespace engine
