/*
 * Decides which widget has the keyboard and gamepad focus and turns input into moves, steps,
 * submits and cancels. Each update() first rebuilds the list of buttons and sliders with their
 * screen rects, and the later steps search that list instead of the scene. The mouse may then take
 * the focus, a lost focus is replaced, and keys and buttons are acted on only once some widget has
 * it. A stack of covered widgets lets the focus return when the screen above them closes.
 */
#include "engine/ui/UiFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Scene.h"
#include "engine/core/SceneOrder.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSlider.h"

namespace engine {

namespace {

// Reports only the first match, keys before buttons, so the caller knows which input to swallow;
// `which` is left untouched when there is none.
bool pressedAny(const Input& input, std::initializer_list<Key> keys,
                std::initializer_list<GamepadButton> buttons, InputCode& which) {
    for (const Key k : keys)
        if (input.keyDown(k)) {
            which = InputCode::of(k);
            return true;
        }
    for (const GamepadButton b : buttons)
        if (input.gamepadButtonDown(b)) {
            which = InputCode::of(b);
            return true;
        }
    return false;
}

}  // namespace

void UiFocus::reset() {
    candidates_.clear();
    covered_.clear();
    focus_.reset();
    hovered_.reset();
    // A negative x marks the mouse position as unknown, so the first frame afterwards does not
    // count as a mouse move.
    lastMouse_ = {-1.0f, -1.0f};
    repeating_ = Direction::None;
}

void UiFocus::update(Scene& scene, Input& input, Vec2 screenSize, float realDelta) {
    gather(scene, screenSize);
    followMouse(input);
    keepFocusValid();
    // While a key is being bound, the press belongs to the binding and must not move or submit.
    // Clearing the repeat makes a direction still held afterwards count as new.
    if (!focus_ || input.listeningForBinding()) {
        repeating_ = Direction::None;
        return;
    }
    followDirections(input, realDelta);
    if (input.keyDown(Key::Tab)) {
        cycle(input.key(Key::LeftShift) || input.key(Key::RightShift) ? -1 : 1);
        input.swallow(InputCode::of(Key::Tab));
    }
    submit(input);
    cancel(input);
}

// Enabled widgets that cannot take the focus stay in the list as unreachable, because they can
// still cover others and block the mouse.
void UiFocus::gather(Scene& scene, Vec2 screenSize) {
    candidates_.clear();
    for (Component* c : scene.activeOfClasses({UiButton::classTag(), UiSlider::classTag()})) {
        auto* widget = static_cast<PointerWidget*>(c);
        const UiRect* rect = widget->object().getComponent<UiRect>();
        if (!rect || !widget->enabled()) continue;
        candidates_.push_back({widget, rect->screenRect(screenSize), widget->focusable()});
    }
    // A widget is out of reach when a later one covers its centre (a screen opened above it).
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        Candidate& candidate = candidates_[i];
        if (!candidate.reachable) continue;
        const Vec2 centre = candidate.rect.centre();
        // Only the centre is tested, so an overlap that misses it leaves the widget in reach. A
        // widget's own descendants do not count as covering it.
        for (std::size_t j = i + 1; j < candidates_.size() && candidate.reachable; ++j)
            if (candidates_[j].rect.contains(centre) &&
                !candidates_[j].widget->object().isDescendantOf(&candidate.widget->object()))
                candidate.reachable = false;
    }
}

const UiFocus::Candidate* UiFocus::find(const PointerWidget* widget) const {
    for (const Candidate& c : candidates_)
        if (c.widget == widget) return &c;
    return nullptr;
}

// Clears the old widget before setting the new one, so focusing the same widget again leaves it
// focused.
void UiFocus::focus(PointerWidget* widget) {
    if (PointerWidget* old = focus_.get()) old->setFocused(false);
    focus_ = widget;
    if (widget) widget->setFocused(true);
}

void UiFocus::pointTo(PointerWidget& widget) {
    if (widget.focusable()) focus(&widget);
}

void UiFocus::keepFocusValid() {
    const Candidate* current = find(focus_.get());
    if (current && current->reachable) return;
    // A listed widget that is still focusable was only covered, so it is remembered. This must
    // happen before focus(nullptr) clears focus_.
    if (current && current->widget->focusable()) covered_.push_back(focus_);
    focus(nullptr);
    std::erase_if(covered_, [](const Ref<PointerWidget>& w) { return !w; });
    // Searches from the newest entry back, to return to the widget covered last. The test reads i
    // before the decrement, so the body sees size - 1 down to 0. Entries still out of reach stay
    // for a later frame.
    for (std::size_t i = covered_.size(); i-- > 0;) {
        const Candidate* earlier = find(covered_[i].get());
        if (!earlier || !earlier->reachable) continue;
        focus(earlier->widget);
        covered_.erase(covered_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
    const Candidate* first = nullptr;
    for (const Candidate& c : candidates_) {
        if (!c.reachable) continue;
        if (c.widget->takesFirstFocus()) {
            first = &c;
            break;
        }
        if (!first) first = &c;
    }
    if (first) focus(first->widget);
}

void UiFocus::followMouse(const Input& input) {
    const Vec2 mouse = input.mousePosition();
    const bool moved = lastMouse_.x >= 0.0f && mouse != lastMouse_;
    lastMouse_ = mouse;
    PointerWidget* over = nullptr;
    // The last widget under the mouse wins, and an unreachable one blocks those beneath it, so
    // nothing is hovered.
    for (const Candidate& c : candidates_)
        if (c.rect.contains(mouse)) over = c.reachable ? c.widget : nullptr;
    if (PointerWidget* old = hovered_.get(); old && old != over) old->setHovered(false);
    hovered_ = over;
    if (over) over->setHovered(true);
    // A resting mouse keeps its hover but does not pull the focus back from the keys.
    if (moved && over) focus(over);
}

void UiFocus::followDirections(const Input& input, float realDelta) {
    const auto pressed = [&](Key key, GamepadButton button) {
        return input.keyDown(key) || input.gamepadButtonDown(button);
    };
    const auto held = [&](Key key, GamepadButton button) {
        return input.key(key) || input.gamepadButton(button);
    };
    Direction down = Direction::None;
    if (pressed(Key::Up, GamepadButton::DpadUp)) down = Direction::Up;
    if (pressed(Key::Down, GamepadButton::DpadDown)) down = Direction::Down;
    if (pressed(Key::Left, GamepadButton::DpadLeft)) down = Direction::Left;
    if (pressed(Key::Right, GamepadButton::DpadRight)) down = Direction::Right;

    Direction hold = Direction::None;
    const float x = input.virtualAxis("Horizontal"), y = input.virtualAxis("Vertical");
    // The stick counts by its stronger axis, a tie going to vertical; a held arrow key or D-pad
    // button overrides it below.
    if (std::max(std::fabs(x), std::fabs(y)) >= kStickPressed) {
        if (std::fabs(x) > std::fabs(y))
            hold = x > 0 ? Direction::Right : Direction::Left;
        else
            hold = y > 0 ? Direction::Up : Direction::Down;
    }
    if (held(Key::Up, GamepadButton::DpadUp)) hold = Direction::Up;
    if (held(Key::Down, GamepadButton::DpadDown)) hold = Direction::Down;
    if (held(Key::Left, GamepadButton::DpadLeft)) hold = Direction::Left;
    if (held(Key::Right, GamepadButton::DpadRight)) hold = Direction::Right;

    // A fresh press moves at once and starts the longer first delay. Storing it as the repeating
    // direction keeps the same key, still held next frame, from moving a second time.
    if (down != Direction::None) {
        repeating_ = down;
        repeatIn_ = kFirstRepeat;
        move(down);
    } else if (hold != repeating_) {
        repeating_ = hold;
        repeatIn_ = kFirstRepeat;
        if (hold != Direction::None) move(hold);
    } else if (hold != Direction::None) {
        repeatIn_ -= realDelta;
        if (repeatIn_ > 0.0f) return;
        // Adding the interval instead of assigning it carries the overshoot: 0.01 s left and a
        // 0.03 s frame give -0.02, so the next wait is 0.10 s. A frame makes at most one repeat.
        repeatIn_ += kRepeat;
        move(hold);
    }
}

void UiFocus::move(Direction direction) {
    PointerWidget* current = focus_.get();
    if (!current) return;
    // The widget is offered Left and Right first; the focus moves only when onStep() returns
    // false.
    if (direction == Direction::Left && current->onStep(-1)) return;
    if (direction == Direction::Right && current->onStep(1)) return;
    const Candidate* from = find(current);
    if (!from) return;
    const Vec2 origin = from->rect.centre();
    const Candidate* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Candidate& c : candidates_) {
        if (!c.reachable || c.widget == current) continue;
        const Vec2 d = c.rect.centre() - origin;
        float along = 0.0f, across = 0.0f;
        switch (direction) {
            case Direction::Up:
                along = d.y, across = d.x;
                break;
            case Direction::Down:
                along = -d.y, across = d.x;
                break;
            case Direction::Left:
                along = -d.x, across = d.y;
                break;
            case Direction::Right:
                along = d.x, across = d.y;
                break;
            case Direction::None:
                return;
        }
        // That way: ahead, and at most twice as far off to the side as ahead (a row below
        // that starts further left is still below).
        if (along < 1.0f || std::fabs(across) > 2.0f * along) continue;
        // The nearest that way, a widget off to the side counting as farther.
        const float score = along + 2.0f * std::fabs(across);
        // A widget 150 straight ahead scores 150 and beats one 100 ahead and 30 aside, which
        // scores 160. A tie keeps the one earlier in scene order.
        if (score < bestScore) {
            bestScore = score;
            best = &c;
        }
    }
    if (best) focus(best->widget);
}

void UiFocus::cycle(int step) {
    std::vector<PointerWidget*> order;
    for (const Candidate& c : candidates_)
        if (c.reachable) order.push_back(c.widget);
    const auto at = std::find(order.begin(), order.end(), focus_.get());
    // The empty check also keeps n from being zero in the remainder below.
    if (order.empty() || at == order.end()) return;
    const auto n = static_cast<std::ptrdiff_t>(order.size());
    // Adding n keeps the index from going negative: from index 0 of 4, step -1 gives (0 - 1 + 4) %
    // 4 = 3, the last widget.
    const std::ptrdiff_t next = ((at - order.begin()) + step % n + n) % n;
    focus(order[static_cast<std::size_t>(next)]);
}

void UiFocus::submit(Input& input) {
    InputCode which;
    if (!pressedAny(input, {Key::Return, Key::Space}, {GamepadButton::A}, which)) return;
    input.swallow(which);
    if (PointerWidget* widget = focus_.get()) widget->onSubmit();
}

// Goes through the whole list so that the last reachable cancel widget wins. The input is
// swallowed only when one is found.
void UiFocus::cancel(Input& input) {
    InputCode which;
    if (!pressedAny(input, {Key::Escape}, {GamepadButton::B}, which)) return;
    PointerWidget* back = nullptr;
    for (const Candidate& c : candidates_)
        if (c.reachable && c.widget->cancels()) back = c.widget;
    if (!back) return;
    input.swallow(which);
    back->onSubmit();
}

}  // namespace engine
