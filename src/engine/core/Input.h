#pragma once
// Input state of one frame: keys and mouse buttons (pressed / held / released this frame), the
// mouse position (pixels, origin bottom left), wheel, touches, named axes and virtual axes.
// Backends (the window, the headless input script, gamepads) feed it between frames.
//
// The game asks for its actions ("Fire", "Reload", ...) rather than for keys: each action is
// pressed, held or released when any input bound to it is (InputBindings), and the axes
// "Horizontal" and "Vertical" follow the four walk actions.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/InputBindings.h"
#include "engine/core/KeyboardLayout.h"
#include "engine/core/Keys.h"
#include "engine/core/Math.h"

namespace engine {

struct Touch {
    int id;
    Vec2 position;  // pixels, origin bottom left
    enum class Phase { Began, Moved, Stationary, Ended } phase;
    bool capturedByUi = false;  // went down on an on-screen widget: not for the game
};

class Input {
public:
    // Queries of the current frame
    bool key(Key k) const { return held_[index(k)] && !keySwallowed_[index(k)]; }
    bool keyDown(Key k) const { return pressed_[index(k)]; }
    bool keyUp(Key k) const { return released_[index(k)]; }
    // While an on-screen widget holds the mouse, its buttons read as up for the game.
    bool mouseButton(MouseButton b) const { return !mouseCapturedByUi_ && mouseHeld_[button(b)]; }
    bool mouseButtonDown(MouseButton b) const {
        return !mouseCapturedByUi_ && mousePressed_[button(b)];
    }
    bool mouseButtonUp(MouseButton b) const {
        return !mouseCapturedByUi_ && mouseReleased_[button(b)];
    }
    Vec2 mousePosition() const { return mouse_; }
    bool gamepadButton(GamepadButton b) const { return padHeld_[pad(b)] && !padSwallowed_[pad(b)]; }
    bool gamepadButtonDown(GamepadButton b) const { return padPressed_[pad(b)]; }

    // Actions through the bindings; a mouse button held by an on-screen widget does not count.
    bool action(Action a) const;
    bool actionDown(Action a) const;
    bool actionUp(Action a) const;
    const InputBindings& bindings() const { return bindings_; }
    void setBindings(const InputBindings& bindings) { bindings_ = bindings; }
    /// Any key, mouse button or gamepad button that went down this frame, widgets or not.
    std::optional<InputCode> firstPressed() const;
    /// "Horizontal", "Vertical", "Mouse ScrollWheel", or a virtual axis registered by name.
    float axis(std::string_view name) const;
    const std::vector<Touch>& touches() const { return touches_; }

    // Set by the widget dispatch in frame step 1.
    void setMouseCapturedByUi(bool captured) { mouseCapturedByUi_ = captured; }
    bool mouseCapturedByUi() const { return mouseCapturedByUi_; }
    void setTouchCapturedByUi(int id, bool captured);
    /// The interface's focus used this press of a key or gamepad button (a menu moved or was
    /// pressed): the game does not see it go down, be held or come up. Mouse buttons and
    /// empty codes are left alone.
    void swallow(InputCode code);
    /// While set (a control slot waits for the input to bind), the interface's focus leaves
    /// every key and button to the one listening. Cleared when a scene is left.
    void setListeningForBinding(bool listening) { listeningForBinding_ = listening; }
    bool listeningForBinding() const { return listeningForBinding_; }

    // Virtual axes, fed by on-screen sticks and gamepads
    void registerVirtualAxis(const std::string& name);
    void removeVirtualAxis(std::string_view name);
    bool hasVirtualAxis(std::string_view name) const;
    void setVirtualAxis(std::string_view name, float value);
    float virtualAxis(std::string_view name) const;

    // Feeding, between frames
    void pressKey(Key k);
    void releaseKey(Key k);
    void pressMouse(MouseButton b);
    void releaseMouse(MouseButton b);
    void pressGamepad(GamepadButton b);
    void releaseGamepad(GamepadButton b);
    void moveMouse(Vec2 position);
    void scroll(float notches);
    /// At most kMostTouches touches are followed at once; more fingers are ignored until one ends.
    static constexpr std::size_t kMostTouches = 32;
    void touchDown(int id, Vec2 position);
    void touchMove(int id, Vec2 position);
    void touchUp(int id);
    void releaseAll();

    /// Ends a frame: edges are cleared, ended touches dropped, the wheel reset.
    void endFrame();

    /// While set, told of every feed above and of every virtual axis set, as the line of an
    /// input script without its frame ("key_down W", "axis 0.5 Horizontal"): a recorder of
    /// sessions sets it around the window's event handling.
    using Journal = std::function<void(const std::string&)>;
    void setJournal(Journal journal) { journal_ = std::move(journal); }

    /// What the keys' caps show: the system's layout in a window, a fixed one headless.
    const KeyboardLayout& keyboardLayout() const { return *layout_; }
    /// `layout` outlives this input (a process-wide layout).
    void setKeyboardLayout(const KeyboardLayout& layout) {
        layout_ = &layout;
        keyboardLayoutChanged();
    }
    /// The player switched the system's layout: what the keys show may have changed.
    void keyboardLayoutChanged() { ++layoutChanges_; }
    /// Grows with every change of the layout; names shown before a change are out of date.
    std::uint64_t layoutChanges() const { return layoutChanges_; }
    /// The family of the gamepad used last, which names its buttons.
    PadFamily padFamily() const { return padFamily_; }
    void setPadFamily(PadFamily family);

private:
    static std::size_t index(Key k) {
        const auto i = static_cast<std::size_t>(k);
        return i < kKeyCount ? i : 0;  // 0 is no key: never pressed
    }
    static std::size_t button(MouseButton b) { return static_cast<std::size_t>(b); }
    static std::size_t pad(GamepadButton b) { return static_cast<std::size_t>(b); }
    enum class Edge { Held, Pressed, Released };
    bool read(InputCode code, Edge edge) const;
    bool readAction(Action a, Edge edge) const;
    Touch* findTouch(int id);

    static constexpr std::size_t kKeys = kKeyCount;
    std::array<bool, kKeys> held_{};
    std::array<bool, kKeys> pressed_{};
    std::array<bool, kKeys> released_{};
    std::array<bool, kKeys> keySwallowed_{};
    std::array<bool, 3> mouseHeld_{};
    std::array<bool, 3> mousePressed_{};
    std::array<bool, 3> mouseReleased_{};
    static constexpr std::size_t kPads = static_cast<std::size_t>(GamepadButton::Count);
    std::array<bool, kPads> padHeld_{};
    std::array<bool, kPads> padPressed_{};
    std::array<bool, kPads> padReleased_{};
    std::array<bool, kPads> padSwallowed_{};
    InputBindings bindings_ = InputBindings::defaults();
    Vec2 mouse_;
    float wheel_ = 0.0f;
    std::vector<Touch> touches_;
    std::map<std::string, float, std::less<>> virtualAxes_;
    bool mouseCapturedByUi_ = false;
    bool listeningForBinding_ = false;
    Journal journal_;
    const KeyboardLayout* layout_ = &KeyboardLayout::qwerty();
    std::uint64_t layoutChanges_ = 0;
    PadFamily padFamily_ = PadFamily::Generic;
};

}  // namespace engine
