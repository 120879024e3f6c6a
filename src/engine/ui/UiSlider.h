#pragma once
// An on-screen slider: pressing or dragging along its UiRect sets its value between minValue and
// maxValue. It moves its handle object along the rect and sets the fill of its fill image. With
// the focus, Left and Right move it in steps of a twentieth of its range.

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerWidget.h"
#include "engine/ui/UiImage.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class UiSlider final : public PointerWidget {
    ENGINE_COMPONENT(UiSlider)
public:
    void describe(Describer& v);

    void onCreate() override;
    void onPointerDown(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;
    bool focusable() const override { return navigable_ && interactable_ && isActiveAndEnabled(); }
    /// Left and Right move the value by a twentieth of its range.
    bool onStep(int direction) override;

    float value() const { return value_; }
    /// Kept between the limits (in either order of minValue and maxValue).
    void setValue(float value);
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void setLimits(float minValue, float maxValue);
    /// Where the value lies between the limits, 0..1.
    float normalizedValue() const;
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }
    void setHandle(SceneObject* handle) { handle_ = handle; }
    void setFill(UiImage* fill) { fill_ = fill; }
    /// Puts the handle and the fill where the value says.
    void updateVisuals(Vec2 screenSize);

private:
    void setFromPointer(Vec2 position);

    float value_ = 0.0f;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    bool interactable_ = true;
    bool navigable_ = true;  // off for the game's own touch controls
    Ref<SceneObject> handle_;
    Ref<UiImage> fill_;
};

}  // namespace engine
