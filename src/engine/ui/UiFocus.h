#pragma once
// The keyboard and gamepad focus of the interface: one widget of the screen has it, and every
// screen gets it without code of its own. Run once a frame by the UiSystem after the pointers:
//
// - The widgets that can take it are the focusable ones (see PointerWidget::focusable) that the
//   pointer could reach: no later widget in scene order covers their centre, so an open screen
//   above another (options over the menu) keeps the focus to itself.
// - Up, Down, Left, Right (arrows, D-pad, left stick) move it to the nearest widget that way;
//   held, they repeat. Tab and Shift+Tab go to the next and previous widget in scene order.
//   Left and Right step a slider or a choice instead.
// - Return, Space and the pad's A submit the focused widget; Escape and the pad's B press the
//   topmost cancel button (Back, Resume). A key or button the focus uses is swallowed, so the
//   game does not also act on it; with no widget to take the focus, every input is the game's.
// - The mouse moves the focus to the widget it moves over, a pointer to the one it presses.
// - When the focused widget goes away or is covered, the focus goes back to the one it had before
//   on the screen now on top (the options button once the options close), else to the first that
//   asks for it (PointerWidget::takesFirstFocus: Resume, Continue), else to the first.
// Directions are not swallowed: they are the soldier's walk keys, and a screen with a focus
// holds the game still (the menu, pause) or lets it walk (the death screen).

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerWidget.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Scene;

class UiFocus {
public:
    static constexpr float kStickPressed = 0.5f;
    static constexpr float kFirstRepeat = 0.4f;
    static constexpr float kRepeat = 0.12f;

    /// Moves, submits and cancels from this frame's input; `realDelta` paces the repeats.
    void update(Scene& scene, Input& input, Vec2 screenSize, float realDelta);
    /// A pointer pressed this widget.
    void pointTo(PointerWidget& widget);
    PointerWidget* focused() const { return focus_.get(); }
    /// Forgets the widgets of a discarded scene.
    void reset();

private:
    struct Candidate {
        PointerWidget* widget;
        ScreenRect rect;
        bool reachable;
    };
    enum class Direction { None, Up, Down, Left, Right };

    void gather(Scene& scene, Vec2 screenSize);
    const Candidate* find(const PointerWidget* widget) const;
    void keepFocusValid();
    void focus(PointerWidget* widget);
    void followMouse(const Input& input);
    void followDirections(const Input& input, float realDelta);
    void move(Direction direction);
    void cycle(int step);
    void submit(Input& input);
    void cancel(Input& input);

    std::vector<Candidate> candidates_;
    std::vector<Ref<PointerWidget>> covered_;  // focused before, now under another screen
    Ref<PointerWidget> focus_;
    Ref<PointerWidget> hovered_;
    Vec2 lastMouse_{-1.0f, -1.0f};
    Direction repeating_ = Direction::None;
    float repeatIn_ = 0.0f;
};

}  // namespace engine
