#pragma once
// An on-screen button. A click (pointer down on the button, then up inside it) runs the
// operation named by "onClick" ("Component.Operation") on the target object (its own object when
// no target is set), but only while the button is interactable. A button that is held runs
// "onPress" when the pointer goes down on it and "onRelease" when that pointer goes up, inside
// the button or not. The UiImage on the same object is drawn tinted by the button's state
// (hovered or focused, pressed, not interactable).
//
// Keys and gamepads reach a button with an "onClick" through the focus unless "navigable" is
// off (the game's own touch controls, whose keys the player already has); a button that is a
// choice steps with Left and Right through "onDecrease" and "onIncrease"; a "cancel" button is
// what Escape and the pad's B press (Back, Resume); "firstFocus" takes the focus when its screen
// opens.

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerWidget.h"

namespace engine {

class UiButton final : public PointerWidget {
    ENGINE_COMPONENT(UiButton)
public:
    void describe(Describer& v);

    void checkFields(std::vector<FieldProblem>& problems) const override;

    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    bool focusable() const override;
    void onSubmit() override;
    bool onStep(int direction) override;
    bool cancels() const override { return cancel_; }
    bool takesFirstFocus() const override { return firstFocus_; }

    /// Runs the bound operation if the button is interactable; false if nothing ran.
    bool click();

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }
    const std::string& onClick() const { return onClick_; }
    void setOnClick(std::string binding, SceneObject* target = nullptr);
    void setHoldBindings(std::string onPress, std::string onRelease);
    void setStepBindings(std::string onDecrease, std::string onIncrease);
    void setNavigable(bool navigable) { navigable_ = navigable; }
    void setCancel(bool cancel) { cancel_ = cancel; }
    bool pressed() const { return pressed_; }
    /// The tint of the button's picture in its current state.
    Color tint() const;

private:
    SceneObject& targetObject() const;
    /// Runs a "Component.Operation" binding on the target; false if it names nothing there.
    bool run(const char* field, const std::string& binding);
    void checkBinding(const char* field, const std::string& binding,
                      std::vector<FieldProblem>& problems) const;

    bool interactable_ = true;
    Ref<SceneObject> target_;
    std::string onClick_;
    std::string onPress_;
    std::string onRelease_;
    std::string onDecrease_;
    std::string onIncrease_;
    bool navigable_ = true;
    bool cancel_ = false;
    bool firstFocus_ = false;
    Color hoverColor_{1.0f, 0.9f, 0.62f, 1.0f};
    Color pressedColor_{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor_{0.6f, 0.6f, 0.6f, 0.5f};
    bool pressed_ = false;
    bool reportedBrokenBinding_ = false;
};

}  // namespace engine
