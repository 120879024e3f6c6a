#pragma once
// A sprite in the world shown as a radially filled sector (the view cones): a fill amount of 1
// shows the whole picture, 0.5 half a turn from the fill origin; the object's rotation turns it.

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/draw/RadialFill.h"

namespace engine {

class FilledImage final : public Component {
    ENGINE_COMPONENT(FilledImage)
public:
    void describe(Describer& v);

    const Sprite& sprite() const { return sprite_; }
    void setSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1.
    void setFillAmount(float amount) { fillAmount_ = clamp01(amount); }
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
    bool clockwise() const { return clockwise_; }
    void setClockwise(bool clockwise) { clockwise_ = clockwise; }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

private:
    Sprite sprite_;
    Color color_;
    float fillAmount_ = 1.0f;
    FillOrigin fillOrigin_ = FillOrigin::Right;
    bool clockwise_ = true;
    int sortingOrder_ = 0;
};

}  // namespace engine
