/*
 * Numbers the keys and mouse buttons and declares the look-ups between a key and its name.
 */
#pragma once
// The keys and mouse buttons the game knows, and their names ("W", "LeftControl", "F11").

#include <optional>
#include <string_view>

namespace engine {

// Values run from 0 in the order listed, so Count equals the number of keys while it stays last;
// inserting a key shifts the number of each one after it.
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

}  // namespace engine
