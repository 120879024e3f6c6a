#pragma once
// Base of the interface components that take pointers: buttons, sliders and the game's own
// widgets (the on-screen sticks). The mouse is pointer -1; touch fingers carry their own ids.
// A pointer that goes down on a widget (the topmost enabled one whose object's UiRect holds
// it) is captured by it: the widget gets its drags and its pointer-up wherever it goes, and the
// game does not see it (the mouse buttons read as up, the touch is marked capturedByUi).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
    int pointerId = -1;
    Vec2 position;  // pixels, origin bottom left
    Vec2 delta;     // movement since the last event of this pointer
};

class PointerWidget : public Component {
public:
    static constexpr int kMousePointer = -1;

    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    /// The layout has just put the widget's object at a new place (the window was resized, went
    /// fullscreen, or a rect it depends on changed).
    virtual void onLaidOut() {}

    // Keys and gamepads (UiFocus). One widget of the screen has the focus; the arrows, Tab, the
    // D-pad and the left stick move it, Return, Space and the pad's A submit it, Left and Right
    // step it.
    /// The focus may rest here now.
    virtual bool focusable() const { return false; }
    /// Return, Space or A while it has the focus.
    virtual void onSubmit() {}
    /// Left (-1) or Right (+1) while it has the focus; false lets the focus move instead.
    virtual bool onStep(int) { return false; }
    /// Escape or the pad's B press it when it is the topmost such widget on the screen.
    virtual bool cancels() const { return false; }
    /// The focus starts here when it comes to this widget's screen.
    virtual bool takesFirstFocus() const { return false; }

    bool focused() const { return focused_; }
    bool hovered() const { return hovered_; }
    void setFocused(bool focused) { focused_ = focused; }
    void setHovered(bool hovered) { hovered_ = hovered; }

private:
    bool focused_ = false;
    bool hovered_ = false;
};

}  // namespace engine
