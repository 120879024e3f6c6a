#pragma once
// A sprite in the world shown as a radially filled sector (the view cones): a fill amount of 1
// shows the whole picture, 0.5 half a turn from the fill origin; the object's rotation turns it.

#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RadialFill.h"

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
    /// A line drawn along the sector's edge, `rimWidth` pixels wide; none when its alpha is 0.
    Color rimColor() const { return rimColor_; }
    void setRimColor(Color color) { rimColor_ = color; }
    float rimWidth() const { return rimWidth_; }
    void setRimWidth(float pixels) { rimWidth_ = pixels; }
    /// A dashed rim: `rimDash` pixels of line, then as many of gap; 0, the default, is solid.
    float rimDash() const { return rimDash_; }
    void setRimDash(float pixels) { rimDash_ = pixels > 0.0f ? pixels : 0.0f; }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

    /// How far the picture may reach from its pivot, in world units: one distance per equal step
    /// of a full turn, the first toward world +x, then counter-clockwise. The drawn sector is cut
    /// back to it (a view stopped by walls). Empty, the default, cuts nothing.
    void setReach(const std::vector<float>& reach) { reach_.assign(reach.begin(), reach.end()); }
    const std::vector<float>& reach() const { return reach_; }
    /// The reach toward a world direction, interpolated between its two nearest steps.
    float reachToward(Vec2 direction) const;

private:
    Sprite sprite_;
    Color color_;
    Color rimColor_{0.0f, 0.0f, 0.0f, 0.0f};
    float rimWidth_ = 2.0f;
    float rimDash_ = 0.0f;
    float fillAmount_ = 1.0f;
    FillOrigin fillOrigin_ = FillOrigin::Right;
    bool clockwise_ = true;
    int sortingOrder_ = 0;
    std::vector<float> reach_;
};

}  // namespace engine
