/*
 * Turns raw mouse and touch input into widget events, once per dispatch. Layout runs first, then
 * the mouse, then the touches, then the keyboard and gamepad focus. A press looks up the widget
 * under the pointer and stores a Capture. From then on drags and the release are routed by pointer
 * id through captures_, wherever the pointer moves. A press that finds no widget stores nothing,
 * so the game keeps that pointer.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneOrder.h"
#include "engine/core/Time.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"

namespace engine {

namespace {

// A captured widget can be destroyed or disabled before its pointer is lifted. The capture stays
// until then, but the widget gets no events while this is false.
bool receives(const PointerWidget* widget) {
    return widget && widget->isActiveAndEnabled();
}

}  // namespace

void UiSystem::layout(Scene& scene, Vec2 screenSize) {
    for (Component* c : scene.activeOfClasses({UiRect::classTag()}))
        if (UiRect* rect = firstOfItsObject<UiRect>(*c)) rect->applyLayout(screenSize);
    // Sliders come second because they place their handles along rects that the first loop has
    // just laid out.
    for (Component* c : scene.activeOfClasses({UiSlider::classTag()}))
        if (UiSlider* slider = firstOfItsObject<UiSlider>(*c)) slider->updateVisuals(screenSize);
}

PointerWidget* UiSystem::widgetAt(Scene& scene, Vec2 position, Vec2 screenSize) {
    PointerWidget* topmost = nullptr;
    visitActiveInSceneOrder(scene.root(), [&](SceneObject& object) {
        const UiRect* rect = object.getComponent<UiRect>();
        // This return leaves only the current object; the walk itself goes on.
        if (!rect || !rect->screenRect(screenSize).contains(position)) return;
        for (const auto& component : object.components()) {
            auto* widget = dynamic_cast<PointerWidget*>(component.get());
            // Each later match replaces the earlier one, so with a panel widget visited first and
            // a button second, the button wins. On one object the last enabled widget wins.
            if (widget && widget->enabled()) topmost = widget;
        }
    });
    return topmost;
}

bool UiSystem::capturing(int pointerId) const {
    return std::any_of(captures_.begin(), captures_.end(),
                       [&](const Capture& c) { return c.pointerId == pointerId; });
}

UiSystem::Capture* UiSystem::findCapture(int pointerId) {
    for (Capture& c : captures_)
        if (c.pointerId == pointerId) return &c;
    return nullptr;
}

void UiSystem::dispatch(Scene* scene, Input& input) {
    // Cleared before the scene check, so without a scene the mouse still goes back to the game.
    input.setMouseCapturedByUi(false);
    if (!scene) return;
    if (scene != scene_) {
        // Widgets of a discarded scene are gone; their pointers are free again.
        captures_.clear();
        touchesSeen_.clear();
        focus_.reset();
        // The listening flag lives in Input and would otherwise outlast the scene whose widgets
        // asked for it.
        input.setListeningForBinding(false);
        scene_ = scene;
    }
    layout(*scene, scene->screenSize());
    dispatchMouse(input, *scene);
    dispatchTouches(input, *scene);
    // Unscaled time keeps the focus timing independent of the game's time scale.
    focus_.update(*scene, input, scene->screenSize(), scene->time().unscaledDelta);
}

void UiSystem::dispatchMouse(Input& input, Scene& scene) {
    const Vec2 position = input.mousePosition();
    bool held = findCapture(PointerWidget::kMousePointer) != nullptr;
    if (!held && input.mouseButtonDown(MouseButton::Left)) {
        press(scene, PointerWidget::kMousePointer, position, scene.screenSize());
        // The press may have hit no widget, so the capture is looked up again. If there is none,
        // the game sees the click.
        held = findCapture(PointerWidget::kMousePointer) != nullptr;
    }
    if (!held) return;
    if (Capture* capture = findCapture(PointerWidget::kMousePointer)) drag(*capture, position);
    // The second test also frees the widget when the button is no longer held but no release was
    // reported. A press and release in the same frame passes through press and lift in one call.
    if (input.mouseButtonUp(MouseButton::Left) || !input.mouseButton(MouseButton::Left))
        lift(PointerWidget::kMousePointer, position);
    // The game does not see this press, nor its release.
    input.setMouseCapturedByUi(true);
}

bool UiSystem::touchSeenBefore(int id) const {
    return std::find(touchesSeen_.begin(), touchesSeen_.end(), id) != touchesSeen_.end();
}

void UiSystem::dispatchTouches(Input& input, Scene& scene) {
    touchesNow_.clear();
    for (const Touch& touch : input.touches()) {
        touchesNow_.push_back(touch.id);
        // A tap shorter than a frame can show up only as Ended. An id not seen in the previous
        // dispatch then counts as a beginning, so the tap gets both its press and its lift here. A
        // finger that merely slides onto a widget does not begin.
        const bool begins = touch.phase == Touch::Phase::Began ||
                            (touch.phase == Touch::Phase::Ended && !touchSeenBefore(touch.id));
        if (!findCapture(touch.id) && begins)
            press(scene, touch.id, touch.position, scene.screenSize());
        // Looked up after press, which may grow captures_ and move its elements.
        Capture* capture = findCapture(touch.id);
        if (!capture) continue;
        input.setTouchCapturedByUi(touch.id, true);
        drag(*capture, touch.position);
        if (touch.phase == Touch::Phase::Ended) lift(touch.id, touch.position);
    }
    // A finger that vanished without ending still lets go of its widget.
    for (std::size_t i = captures_.size(); i-- > 0;) {
        const Capture& capture = captures_[i];
        // The mouse shares captures_ but is not in the touch list, so it would be let go here
        // every frame.
        if (capture.pointerId == PointerWidget::kMousePointer) continue;
        if (std::find(touchesNow_.begin(), touchesNow_.end(), capture.pointerId) ==
            touchesNow_.end())
            lift(capture.pointerId, capture.lastPosition);
    }
    // This frame's ids become the seen ones for the next call, which clears the other buffer
    // before refilling it.
    std::swap(touchesSeen_, touchesNow_);
}

void UiSystem::press(Scene& scene, int pointerId, Vec2 position, Vec2 screenSize) {
    PointerWidget* widget = widgetAt(scene, position, screenSize);
    if (!widget) return;
    // The capture is stored before the widget is told, so a handler that asks already finds the
    // pointer held.
    captures_.push_back({pointerId, Ref<PointerWidget>(widget), position});
    focus_.pointTo(*widget);
    widget->onPointerDown({pointerId, position, {}});
}

void UiSystem::drag(Capture& capture, Vec2 position) {
    const Vec2 delta = position - capture.lastPosition;
    if (delta == Vec2{}) return;
    // Moved on even if the widget is off, so a widget enabled again gets only the latest step.
    // From (10, 5) to (13, 5) the delta is (3, 0).
    capture.lastPosition = position;
    PointerWidget* widget = capture.widget.get();
    if (receives(widget)) widget->onDrag({capture.pointerId, position, delta});
}

void UiSystem::lift(int pointerId, Vec2 position) {
    const auto it = std::find_if(captures_.begin(), captures_.end(),
                                 [&](const Capture& c) { return c.pointerId == pointerId; });
    if (it == captures_.end()) return;
    // Widget and delta are copied out because the erase invalidates the iterator. Erasing before
    // onPointerUp means the handler finds the pointer already free. The callers have dragged to
    // this same position or pass the last one, so the delta comes out as zero.
    const Ref<PointerWidget> widget = it->widget;
    const Vec2 delta = position - it->lastPosition;
    captures_.erase(it);
    if (receives(widget.get())) widget->onPointerUp({pointerId, position, delta});
}

}  // namespace engine
