/*
 * Turns pointer, submit and step input into calls of operations named by text,
 * "Component.Operation", on a target object. Every such call goes through run(), which looks the
 * component up anew each time, so bindings hold no pointer to it. checkFields() tests the same
 * texts ahead of use and reports problems without calling the operations. A press is remembered in
 * pressed_ from pointer down to pointer up, where it decides whether release and click happen.
 */
#include "engine/ui/UiButton.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

// Both parts are views into the parsed text, so they are valid only while that string lives
// unchanged.
struct Binding {
    std::string_view component;
    std::string_view operation;
};

/// "Component.Operation", both parts present; nothing otherwise.
std::optional<Binding> parseBinding(std::string_view text) {
    // "Door.Open" has its dot at 4 and splits into "Door" and "Open"; ".Open", "Door." and "A.B.C"
    // all give nothing.
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 >= text.size()) return std::nullopt;
    if (text.find('.', dot + 1) != std::string_view::npos) return std::nullopt;
    return Binding{text.substr(0, dot), text.substr(dot + 1)};
}

}  // namespace

// Without a target the button's own object is used, so a binding can name a component beside the
// button.
SceneObject& UiButton::targetObject() const {
    SceneObject* target = target_.get();
    return target ? *target : object();
}

void UiButton::checkFields(std::vector<FieldProblem>& problems) const {
    checkBinding("onClick", onClick_, problems);
    checkBinding("onPress", onPress_, problems);
    checkBinding("onRelease", onRelease_, problems);
    checkBinding("onDecrease", onDecrease_, problems);
    checkBinding("onIncrease", onIncrease_, problems);
}

void UiButton::checkBinding(const char* field, const std::string& text,
                            std::vector<FieldProblem>& problems) const {
    // An empty binding means that nothing is bound, which is no problem to report.
    if (text.empty()) return;
    const std::optional<Binding> binding = parseBinding(text);
    if (!binding) {
        problems.push_back({field, "expected \"Component.Operation\", found '" + text + "'"});
        return;
    }
    Component* component = targetObject().getComponent(binding->component);
    if (!component) {
        problems.push_back({field, "the target '" + targetObject().path() + "' has no " +
                                       std::string(binding->component)});
        return;
    }
    std::vector<NamedOperation> operations;
    Describer declared(nullptr, &operations);
    component->describeFields(declared);
    const auto named = [&](const NamedOperation& op) { return op.name == binding->operation; };
    if (std::none_of(operations.begin(), operations.end(), named))
        problems.push_back({field, std::string(binding->component) + " has no operation '" +
                                       std::string(binding->operation) + "'"});
}

void UiButton::setOnClick(std::string binding, SceneObject* target) {
    onClick_ = std::move(binding);
    target_ = target;
    // A new binding earns a new error message if it fails as well.
    reportedBrokenBinding_ = false;
}

void UiButton::setHoldBindings(std::string onPress, std::string onRelease) {
    onPress_ = std::move(onPress);
    onRelease_ = std::move(onRelease);
    reportedBrokenBinding_ = false;
}

void UiButton::setStepBindings(std::string onDecrease, std::string onIncrease) {
    onDecrease_ = std::move(onDecrease);
    onIncrease_ = std::move(onIncrease);
    reportedBrokenBinding_ = false;
}

// A button without onClick never takes the focus, even if its step bindings are set.
bool UiButton::focusable() const {
    return navigable_ && interactable_ && !onClick_.empty() && isActiveAndEnabled();
}

void UiButton::onSubmit() {
    click();
}

bool UiButton::onStep(int direction) {
    const std::string& binding = direction < 0 ? onDecrease_ : onIncrease_;
    if (!interactable_ || binding.empty()) return false;
    run(direction < 0 ? "onDecrease" : "onIncrease", binding);
    // The step counts as taken even when run() fails, so the focus stays here.
    return true;
}

bool UiButton::click() {
    if (!interactable_ || onClick_.empty()) return false;
    return run("onClick", onClick_);
}

bool UiButton::run(const char* field, const std::string& text) {
    const std::optional<Binding> binding = parseBinding(text);
    Component* component = binding ? targetObject().getComponent(binding->component) : nullptr;
    if (component && component->call(binding->operation)) return true;
    // One flag serves all the bindings: after the first failure the log stays quiet until a setter
    // clears it, instead of repeating the error at every press.
    if (!reportedBrokenBinding_) {
        reportedBrokenBinding_ = true;
        scene().log().error("button '" + object().path() + "', field " + field + ": '" + text +
                            "' names no operation on '" + targetObject().path() + "'");
    }
    return false;
}

void UiButton::onPointerDown(const PointerEvent&) {
    // A press that begins while the button is not interactable stays ignored, even if the button
    // becomes interactable before the release.
    pressed_ = interactable_;
    if (pressed_ && !onPress_.empty()) run("onPress", onPress_);
}

void UiButton::onPointerUp(const PointerEvent& event) {
    const bool wasPressed = pressed_;
    pressed_ = false;
    // The release runs wherever the pointer went up, so that whatever onPress began gets its end;
    // it comes before the click.
    if (wasPressed && !onRelease_.empty()) run("onRelease", onRelease_);
    const UiRect* rect = object().getComponent<UiRect>();
    if (!wasPressed || !rect) return;
    // Only a release inside the rect clicks, so dragging off the button cancels. click() checks
    // interactable_ again, as it may have changed during the press.
    if (rect->screenRect(scene().screenSize()).contains(event.position)) click();
}

// The first state that applies wins: disabled, then pressed, then focused or hovered.
Color UiButton::tint() const {
    if (!interactable_) return disabledColor_;
    if (pressed_) return pressedColor_;
    if (focused() || hovered()) return hoverColor_;
    return {};
}

void UiButton::describe(Describer& v) {
    v.field("interactable", interactable_);
    v.field("target", target_);
    v.field("onClick", onClick_);
    v.field("onPress", onPress_);
    v.field("onRelease", onRelease_);
    v.field("onDecrease", onDecrease_);
    v.field("onIncrease", onIncrease_);
    v.field("navigable", navigable_);
    v.field("cancel", cancel_);
    v.field("firstFocus", firstFocus_);
    v.field("pressedColor", pressedColor_);
    v.field("disabledColor", disabledColor_);
    v.field("hoverColor", hoverColor_);
}

}  // namespace engine
