#pragma once
// A picture (or a plain colour when it has none) stretched over its object's UiRect, optionally
// filled only in part: horizontally from the left or right edge, or radially around the centre.

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RadialFill.h"

namespace engine {

enum class ImageFillMethod { None, Horizontal, Radial };

class UiImage final : public Component {
    ENGINE_COMPONENT(UiImage)
public:
    void describe(Describer& v);

    const Sprite& sprite() const { return sprite_; }
    void setSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1.
    void setFillAmount(float amount) { fillAmount_ = clamp01(amount); }
    ImageFillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(ImageFillMethod method) { fillMethod_ = method; }
    /// Horizontal fills grow from the Left (default) or the Right edge.
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
    bool clockwise() const { return clockwise_; }
    void setClockwise(bool clockwise) { clockwise_ = clockwise; }

private:
    Sprite sprite_;
    Color color_;
    float fillAmount_ = 1.0f;
    ImageFillMethod fillMethod_ = ImageFillMethod::None;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    bool clockwise_ = true;
};

}  // namespace engine
