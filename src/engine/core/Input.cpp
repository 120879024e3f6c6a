/*
 * Turns the presses, moves and touches fed between frames into the state of one frame, and answers
 * queries about it by code, action or axis. Feeding a key or button updates its held flag and, on
 * a change, a pressed or released flag that lasts until endFrame clears it, so endFrame has to run
 * after the game has read the frame. Queries by action go through the bindings to read(), which
 * applies the swallowed flags and the mouse capture. With a journal set, the feeds also write
 * themselves down as script lines.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

/// A number written so that reading it back gives the same float.
std::string exactNumber(float value) {
    // Nine significant digits tell any two floats apart: 0.1f becomes 0.100000001, while 0.5 stays
    // 0.5. Sign, point and exponent still fit in the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

/// A gamepad button as an input script names it: "Start" of "Pad Start".
std::string padWord(GamepadButton b) {
    const std::string name = InputCode::of(b).name();
    // Drops the four characters of the prefix; a name without it passes whole.
    return name.rfind("Pad ", 0) == 0 ? name.substr(4) : name;
}

const char* buttonName(MouseButton b) {
    switch (b) {
        case MouseButton::Left:
            return "left";
        case MouseButton::Right:
            return "right";
        case MouseButton::Middle:
            return "middle";
    }
    return "left";
}

// Both directions at once cancel to 0, the same as neither.
float keyAxis(bool negative, bool positive) {
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

}  // namespace

float Input::axis(std::string_view name) const {
    // Returned before the clamp below, so a fast spin can exceed 1: eleven notches in a frame give
    // about 1.1.
    if (name == "Mouse ScrollWheel") return wheel_;
    if (name == "Horizontal" || name == "Vertical") {
        const bool horizontal = name == "Horizontal";
        const float keys = horizontal ? keyAxis(action(Action::WalkLeft), action(Action::WalkRight))
                                      : keyAxis(action(Action::WalkDown), action(Action::WalkUp));
        // Keys win over a virtual axis of the same name. With neither or both directions held they
        // give 0, and the virtual axis decides.
        if (keys != 0.0f) return keys;
    }
    const float value = virtualAxis(name);
    return std::clamp(value, -1.0f, 1.0f);
}

bool Input::read(InputCode code, Edge edge) const {
    const auto pick = [edge](const auto& held, const auto& pressed, const auto& released,
                             std::size_t i) {
        return edge == Edge::Held ? held[i] : edge == Edge::Pressed ? pressed[i] : released[i];
    };
    // A negative code becomes a huge index here, so the upper bounds below reject it too.
    const auto i = static_cast<std::size_t>(code.code);
    switch (code.device) {
        case InputCode::Device::Key:
            return i < kKeys && !keySwallowed_[i] && pick(held_, pressed_, released_, i);
        case InputCode::Device::Mouse:
            return i < 3 && !mouseCapturedByUi_ &&
                   pick(mouseHeld_, mousePressed_, mouseReleased_, i);
        case InputCode::Device::Gamepad:
            return i < kPads && !padSwallowed_[i] && pick(padHeld_, padPressed_, padReleased_, i);
        case InputCode::Device::None:
            break;
    }
    return false;
}

// One matching binding is enough. With W and Up both on WalkUp, pressing Up while W is held counts
// as a new press, and letting Up go counts as a release though action() still reads true.
bool Input::readAction(Action a, Edge edge) const {
    for (const InputCode& code : bindings_.of(a))
        if (read(code, edge)) return true;
    return false;
}

bool Input::action(Action a) const {
    return readAction(a, Edge::Held);
}

bool Input::actionDown(Action a) const {
    return readAction(a, Edge::Pressed);
}

bool Input::actionUp(Action a) const {
    return readAction(a, Edge::Released);
}

// Reads the raw pressed flags, past the mouse capture. With several down in one frame, keys come
// before mouse buttons and those before gamepad buttons. A swallowed press is not found, since
// swallow() clears its flag.
std::optional<InputCode> Input::firstPressed() const {
    for (std::size_t i = 0; i < kKeys; ++i)
        if (pressed_[i]) return InputCode::of(static_cast<Key>(i));
    for (std::size_t i = 0; i < 3; ++i)
        if (mousePressed_[i]) return InputCode::of(static_cast<MouseButton>(i));
    for (std::size_t i = 0; i < kPads; ++i)
        if (padPressed_[i]) return InputCode::of(static_cast<GamepadButton>(i));
    return std::nullopt;
}

void Input::registerVirtualAxis(const std::string& name) {
    // Registering a name again keeps its current value.
    virtualAxes_.try_emplace(name, 0.0f);
}

void Input::removeVirtualAxis(std::string_view name) {
    const auto it = virtualAxes_.find(name);
    if (it != virtualAxes_.end()) virtualAxes_.erase(it);
}

bool Input::hasVirtualAxis(std::string_view name) const {
    return virtualAxes_.find(name) != virtualAxes_.end();
}

void Input::setVirtualAxis(std::string_view name, float value) {
    const auto it = virtualAxes_.find(name);
    // An unregistered name is ignored and leaves no journal line. The value is stored as given;
    // axis() does the clamping.
    if (it == virtualAxes_.end()) return;
    it->second = value;
    if (journal_) journal_("axis " + exactNumber(value) + " " + std::string(name));
}

float Input::virtualAxis(std::string_view name) const {
    const auto it = virtualAxes_.find(name);
    return it == virtualAxes_.end() ? 0.0f : it->second;
}

void Input::pressKey(Key k) {
    // Has to come before index(), which maps codes out of range to slot 0 and would mark that slot
    // as held.
    if (!isKeyboardKey(static_cast<int>(k))) return;
    if (journal_ && !held_[index(k)]) journal_(std::string("key_down ") + keyName(k));
    // The edge depends on the old held flag, so it is set before that flag changes. Repeated
    // presses of a key already down give no second edge.
    if (!held_[index(k)]) pressed_[index(k)] = true;
    held_[index(k)] = true;
}

void Input::releaseKey(Key k) {
    if (!isKeyboardKey(static_cast<int>(k))) return;
    if (journal_ && held_[index(k)]) journal_(std::string("key_up ") + keyName(k));
    // The release of a swallowed press stays hidden. The mark is dropped below, so the next press
    // counts again.
    if (held_[index(k)] && !keySwallowed_[index(k)]) released_[index(k)] = true;
    held_[index(k)] = false;
    keySwallowed_[index(k)] = false;
}

void Input::pressMouse(MouseButton b) {
    if (journal_ && !mouseHeld_[button(b)]) journal_(std::string("mouse_down ") + buttonName(b));
    if (!mouseHeld_[button(b)]) mousePressed_[button(b)] = true;
    mouseHeld_[button(b)] = true;
}

void Input::releaseMouse(MouseButton b) {
    if (journal_ && mouseHeld_[button(b)]) journal_(std::string("mouse_up ") + buttonName(b));
    if (mouseHeld_[button(b)]) mouseReleased_[button(b)] = true;
    mouseHeld_[button(b)] = false;
}

void Input::pressGamepad(GamepadButton b) {
    if (journal_ && !padHeld_[pad(b)]) journal_("pad_down " + padWord(b));
    if (!padHeld_[pad(b)]) padPressed_[pad(b)] = true;
    padHeld_[pad(b)] = true;
}

void Input::releaseGamepad(GamepadButton b) {
    if (journal_ && padHeld_[pad(b)]) journal_("pad_up " + padWord(b));
    if (padHeld_[pad(b)] && !padSwallowed_[pad(b)]) padReleased_[pad(b)] = true;
    padHeld_[pad(b)] = false;
    padSwallowed_[pad(b)] = false;
}

void Input::setPadFamily(PadFamily family) {
    if (family == padFamily_) return;
    if (journal_) journal_(std::string("pad_type ") + padFamilyName(family));
    padFamily_ = family;
}

// Clears the press at once. A key still down stays marked until its release, which is what hides
// the held state and the release from the game.
void Input::swallow(InputCode code) {
    const auto i = static_cast<std::size_t>(code.code);
    const auto hide = [i](auto& held, auto& pressed, auto& released, auto& swallowed) {
        if (i >= held.size()) return;
        pressed[i] = false;
        // Pressed and let go within one frame: the release is hidden as well.
        if (held[i])
            swallowed[i] = true;
        else
            released[i] = false;
    };
    if (code.device == InputCode::Device::Key) hide(held_, pressed_, released_, keySwallowed_);
    if (code.device == InputCode::Device::Gamepad)
        hide(padHeld_, padPressed_, padReleased_, padSwallowed_);
}

// Skips ended touches, which stay listed until endFrame, so a finger that reuses an id within the
// same frame starts a new touch.
Touch* Input::findTouch(int id) {
    for (Touch& t : touches_)
        if (t.id == id && t.phase != Touch::Phase::Ended) return &t;
    return nullptr;
}

void Input::moveMouse(Vec2 position) {
    mouse_ = position;
    if (journal_) journal_("mouse_move " + exactNumber(position.x) + " " + exactNumber(position.y));
}

void Input::scroll(float notches) {
    // Notches add up within a frame: three give 0.3. The journal gets the unscaled number, so a
    // replay through scroll() is scaled just once.
    wheel_ += notches * 0.1f;
    if (journal_) journal_("wheel " + exactNumber(notches));
}

void Input::touchDown(int id, Vec2 position) {
    if (journal_)
        journal_("touch_down " + std::to_string(id) + " " + exactNumber(position.x) + " " +
                 exactNumber(position.y));
    // A second down for a finger already followed just moves it, without a new Began.
    if (Touch* t = findTouch(id)) {
        t->position = position;
        return;
    }
    if (touches_.size() >= kMostTouches) return;  // no screen feels more fingers
    touches_.push_back({id, position, Touch::Phase::Began});
}

void Input::touchMove(int id, Vec2 position) {
    if (journal_)
        journal_("touch_move " + std::to_string(id) + " " + exactNumber(position.x) + " " +
                 exactNumber(position.y));
    if (Touch* t = findTouch(id)) {
        t->position = position;
        // A touch that moves in its first frame stays Began, so that its start is not lost to the
        // game.
        if (t->phase != Touch::Phase::Began) t->phase = Touch::Phase::Moved;
    }
}

void Input::touchUp(int id) {
    if (journal_) journal_("touch_up " + std::to_string(id));
    if (Touch* t = findTouch(id)) t->phase = Touch::Phase::Ended;
}

void Input::setTouchCapturedByUi(int id, bool captured) {
    for (Touch& t : touches_)
        if (t.id == id) t.capturedByUi = captured;
}

void Input::releaseAll() {
    // The journal is set aside so that the whole call is recorded as one line; otherwise each
    // release below would add its own, and a replay would hold them twice.
    Journal journal = std::move(journal_);
    journal_ = nullptr;
    if (journal) journal("release_all");
    for (std::size_t i = 0; i < kKeys; ++i)
        if (held_[i]) releaseKey(static_cast<Key>(i));
    for (int b = 0; b < 3; ++b) releaseMouse(static_cast<MouseButton>(b));
    for (std::size_t b = 0; b < kPads; ++b) releaseGamepad(static_cast<GamepadButton>(b));
    journal_ = std::move(journal);
}

void Input::endFrame() {
    pressed_.fill(false);
    released_.fill(false);
    mousePressed_.fill(false);
    mouseReleased_.fill(false);
    padPressed_.fill(false);
    padReleased_.fill(false);
    wheel_ = 0.0f;
    // Ended touches go first, after being visible for one frame; the rest become Stationary until
    // touchMove reports them again.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == Touch::Phase::Ended; });
    for (Touch& t : touches_) t.phase = Touch::Phase::Stationary;
}

}  // namespace engine
