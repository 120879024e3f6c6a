#pragma once
// Draws a sprite at its object's world pose: the picture placed by its pivot and pixels per unit,
// tinted by a colour. Lower sorting orders are drawn first; equal orders keep scene order.

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class SpriteDrawMode { Simple, Tiled };

class SpriteRenderer final : public Component {
    ENGINE_COMPONENT(SpriteRenderer)
public:
    void describe(Describer& v);

    void checkFields(std::vector<FieldProblem>& problems) const override;

    const Sprite& sprite() const { return sprite_; }
    void setSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    SpriteDrawMode drawMode() const { return drawMode_; }
    void setDrawMode(SpriteDrawMode mode) { drawMode_ = mode; }
    /// The area a tiled sprite covers, in world units of the object's own space.
    Vec2 size() const { return size_; }
    void setSize(Vec2 size) { size_ = size; }
    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }

private:
    Sprite sprite_;
    Color color_;
    int sortingOrder_ = 0;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vec2 size_{1.0f, 1.0f};
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
