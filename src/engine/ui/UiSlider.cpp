/*
 * Keeps a slider's value within its limits and its fill and handle in step with it. Pointer
 * presses, drags and focus steps all end in setValue(), which clamps and then redraws. Direction
 * matters only where a screen position is turned into a fraction or back, so the stored value does
 * not depend on it.
 */
#include "engine/ui/UiSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

bool isVertical(SliderDirection direction) {
    return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
}

bool isReversed(SliderDirection direction) {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

}  // namespace

void UiSlider::onCreate() {
    // Setting the value to itself clamps it to the limits and places the visuals.
    setValue(value_);
}

void UiSlider::setLimits(float minValue, float maxValue) {
    minValue_ = minValue;
    maxValue_ = maxValue;
    setValue(value_);
}

void UiSlider::setValue(float value) {
    // The limits may be given in either order, but std::clamp needs the lower one first.
    const float low = std::min(minValue_, maxValue_);
    const float high = std::max(minValue_, maxValue_);
    value_ = std::clamp(value, low, high);
    // Without a scene there is no screen size, so only the value is stored.
    if (object().scene()) updateVisuals(scene().screenSize());
}

float UiSlider::normalizedValue() const {
    const float span = maxValue_ - minValue_;
    // Reversed limits work too: from 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75.
    return span == 0.0f ? 0.0f : clamp01((value_ - minValue_) / span);
}

void UiSlider::onPointerDown(const PointerEvent& event) {
    setFromPointer(event.position);
}

void UiSlider::onDrag(const PointerEvent& event) {
    setFromPointer(event.position);
}

bool UiSlider::onStep(int direction) {
    if (!interactable_) return false;
    // Left lowers the value whichever way the slider runs.
    setValue(value_ + static_cast<float>(direction) * std::fabs(maxValue_ - minValue_) / 20.0f);
    // Returns true even when the value is already at its limit, so UiFocus does not move the focus
    // away from the slider.
    return true;
}

void UiSlider::setFromPointer(Vec2 position) {
    const UiRect* rect = object().getComponent<UiRect>();
    if (!interactable_ || !rect) return;
    const ScreenRect area = rect->screenRect(scene().screenSize());
    const bool vertical = isVertical(direction_);
    const float length = vertical ? area.size.y : area.size.x;
    if (length <= 0.0f) return;
    const float along = vertical ? position.y - area.min.y : position.x - area.min.x;
    // Clamping holds the value at the end when a drag leaves the rect. For a RightToLeft slider
    // 200 pixels wide, a pointer 50 pixels in gives 0.25, flipped to 0.75; limits of 0 and 10 make
    // that 7.5.
    float fraction = clamp01(along / length);
    if (isReversed(direction_)) fraction = 1.0f - fraction;
    setValue(lerp(minValue_, maxValue_, fraction));
}

void UiSlider::updateVisuals(Vec2 screenSize) {
    float fraction = normalizedValue();
    // The fill takes the fraction before the flip below, so its own fill origin has to match the
    // slider's direction.
    if (UiImage* fill = fill_.get()) fill->setFillAmount(fraction);
    SceneObject* handle = handle_.get();
    const UiRect* rect = object().getComponent<UiRect>();
    if (!handle || !rect) return;
    if (isReversed(direction_)) fraction = 1.0f - fraction;
    const ScreenRect area = rect->screenRect(screenSize);
    const Vec3 at = handle->position();
    const Vec2 centre = area.centre();
    const Vec2 placed = isVertical(direction_)
                            ? Vec2{centre.x, area.min.y + area.size.y * fraction}
                            : Vec2{area.min.x + area.size.x * fraction, centre.y};
    handle->setPosition(Vec3(placed, at.z));
}

void UiSlider::describe(Describer& v) {
    v.field("value", value_);
    v.field("minValue", minValue_);
    v.field("maxValue", maxValue_);
    v.field("direction", direction_, {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"});
    v.field("interactable", interactable_);
    v.field("navigable", navigable_);
    v.field("handle", handle_);
    v.field("fill", fill_);
}

}  // namespace engine
