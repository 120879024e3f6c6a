#pragma once
// The interface's event system. In frame step 1 it lays out the interface rects and turns the
// mouse (pointer -1, left button) and the touch fingers into pointer-down, drag and pointer-up
// events for the widgets under them, topmost first (later in scene order is on top). A pointer
// that goes down on a widget stays with it until it is lifted; while the widget holds the mouse,
// Input reports the mouse buttons as up to the game, and a held touch is marked capturedByUi.
//
// Then the keyboard and gamepad focus (UiFocus) takes its keys and buttons.
//
// The window and the headless runner own one and set `engine.dispatchPointers` to call
// `dispatch(engine.scene(), engine.input())`.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerWidget.h"
#include "engine/ui/UiFocus.h"

namespace engine {

class Input;
class Scene;

class UiSystem {
public:
    /// Lays out every active interface rect of the scene, then puts slider handles in place.
    static void layout(Scene& scene, Vec2 screenSize);
    /// The topmost enabled widget whose rect holds `position`, or none.
    static PointerWidget* widgetAt(Scene& scene, Vec2 position, Vec2 screenSize);

    /// Lays out the current scene (if any) at its screen size and hands it the pointers of
    /// `input`, marking what the widgets took.
    void dispatch(Scene* scene, Input& input);
    /// A pointer is held by a widget.
    bool pointerOverUi() const { return !captures_.empty(); }
    bool capturing(int pointerId) const;
    const UiFocus& focus() const { return focus_; }

private:
    struct Capture {
        int pointerId;
        Ref<PointerWidget> widget;
        Vec2 lastPosition;
    };

    void dispatchMouse(Input& input, Scene& scene);
    void dispatchTouches(Input& input, Scene& scene);
    void press(Scene& scene, int pointerId, Vec2 position, Vec2 screenSize);
    void drag(Capture& capture, Vec2 position);
    void lift(int pointerId, Vec2 position);
    Capture* findCapture(int pointerId);
    bool touchSeenBefore(int id) const;

    UiFocus focus_;
    std::vector<Capture> captures_;
    std::vector<int> touchesSeen_;
    std::vector<int> touchesNow_;
    const Scene* scene_ = nullptr;
};

}  // namespace engine
