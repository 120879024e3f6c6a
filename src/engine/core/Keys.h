#pragma once
// The keys and mouse buttons the game knows. A key is a position on the keyboard (its USB usage
// number, the same on every layout), so the walk keys stay under the left hand on any keyboard;
// what the key's cap shows on the player's layout is KeyboardLayout's business.
//
// Every key a keyboard can produce may be bound. Its stable name, kept in the settings file and
// written in input scripts, is the classic one for the keys named below ("W", "LeftControl",
// "F11") and "Key" with its number for any other ("Key100", the extra key beside left Shift).

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class Key : int {
    A = 4,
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
    Num1 = 30,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Num0,
    Return = 40,
    Escape,
    Backspace,
    Tab,
    Space,
    F1 = 58,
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
    Right = 79,
    Left,
    Down,
    Up,
    LeftControl = 224,
    LeftShift,
    LeftAlt,
    RightControl = 228,
    RightShift,
    RightAlt,
};

/// Keys are numbered below this.
constexpr int kKeyCount = 512;

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

/// Whether `code` is a key some keyboard can produce (not a gap of the usage table).
bool isKeyboardKey(int code);
/// The key of a stable name ("W", "LeftControl", "Key100"); nothing for an unknown one.
std::optional<Key> keyFromName(std::string_view name);
/// The stable name of a key.
std::string keyName(Key key);

}  // namespace engine
