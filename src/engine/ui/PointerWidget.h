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
};

}  // namespace engine
