#pragma once
// Input state of one frame: keys and mouse buttons (pressed / held / released this frame), the
// mouse position (pixels, origin bottom left), wheel, touches, named axes and virtual axes.
// Backends (the window, the headless input script, gamepads) feed it between frames.

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Up,
    Down,
    Left,
    Right,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    LeftControl,
    RightControl,
    LeftShift,
    RightShift,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

std::optional<Key> keyFromName(std::string_view name);
const char* keyName(Key key);

struct Touch {
    int id;
    Vec2 position;  // pixels, origin bottom left
    enum class Phase { Began, Moved, Stationary, Ended } phase;
    bool capturedByUi = false;  // went down on an on-screen widget: not for the game
};

class Input {
public:
    // Queries of the current frame
    bool key(Key k) const { return held_[index(k)]; }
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
    /// "Horizontal", "Vertical", "Mouse ScrollWheel", or a virtual axis registered by name.
    float axis(std::string_view name) const;
    const std::vector<Touch>& touches() const { return touches_; }

    // Set by the widget dispatch in frame step 1.
    void setMouseCapturedByUi(bool captured) { mouseCapturedByUi_ = captured; }
    bool mouseCapturedByUi() const { return mouseCapturedByUi_; }
    void setTouchCapturedByUi(int id, bool captured);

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
    void moveMouse(Vec2 position);
    void scroll(float notches);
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

private:
    static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
    static std::size_t button(MouseButton b) { return static_cast<std::size_t>(b); }
    Touch* findTouch(int id);

    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    std::array<bool, kKeys> held_{};
    std::array<bool, kKeys> pressed_{};
    std::array<bool, kKeys> released_{};
    std::array<bool, 3> mouseHeld_{};
    std::array<bool, 3> mousePressed_{};
    std::array<bool, 3> mouseReleased_{};
    Vec2 mouse_;
    float wheel_ = 0.0f;
    std::vector<Touch> touches_;
    std::map<std::string, float, std::less<>> virtualAxes_;
    bool mouseCapturedByUi_ = false;
    Journal journal_;
};

}  // namespace engine
