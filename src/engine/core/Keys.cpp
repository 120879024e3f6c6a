#include "engine/core/Keys.h"

#include <array>
#include <charconv>
#include <utility>

namespace engine {

namespace {

struct NamedKey {
    Key key;
    const char* name;
};

// The names settings files and input scripts have always used.
constexpr NamedKey kClassicNames[] = {
    {Key::A, "A"},
    {Key::B, "B"},
    {Key::C, "C"},
    {Key::D, "D"},
    {Key::E, "E"},
    {Key::F, "F"},
    {Key::G, "G"},
    {Key::H, "H"},
    {Key::I, "I"},
    {Key::J, "J"},
    {Key::K, "K"},
    {Key::L, "L"},
    {Key::M, "M"},
    {Key::N, "N"},
    {Key::O, "O"},
    {Key::P, "P"},
    {Key::Q, "Q"},
    {Key::R, "R"},
    {Key::S, "S"},
    {Key::T, "T"},
    {Key::U, "U"},
    {Key::V, "V"},
    {Key::W, "W"},
    {Key::X, "X"},
    {Key::Y, "Y"},
    {Key::Z, "Z"},
    {Key::Num0, "0"},
    {Key::Num1, "1"},
    {Key::Num2, "2"},
    {Key::Num3, "3"},
    {Key::Num4, "4"},
    {Key::Num5, "5"},
    {Key::Num6, "6"},
    {Key::Num7, "7"},
    {Key::Num8, "8"},
    {Key::Num9, "9"},
    {Key::Up, "Up"},
    {Key::Down, "Down"},
    {Key::Left, "Left"},
    {Key::Right, "Right"},
    {Key::Space, "Space"},
    {Key::Return, "Return"},
    {Key::Escape, "Escape"},
    {Key::Tab, "Tab"},
    {Key::Backspace, "Backspace"},
    {Key::LeftControl, "LeftControl"},
    {Key::RightControl, "RightControl"},
    {Key::LeftShift, "LeftShift"},
    {Key::RightShift, "RightShift"},
    {Key::LeftAlt, "LeftAlt"},
    {Key::RightAlt, "RightAlt"},
    {Key::F1, "F1"},
    {Key::F2, "F2"},
    {Key::F3, "F3"},
    {Key::F4, "F4"},
    {Key::F5, "F5"},
    {Key::F6, "F6"},
    {Key::F7, "F7"},
    {Key::F8, "F8"},
    {Key::F9, "F9"},
    {Key::F10, "F10"},
    {Key::F11, "F11"},
    {Key::F12, "F12"},
};

// The usage numbers keyboards send: letters to the application key (with the extra key of
// ISO boards, 100), the F13 to F24 and editing keys, the keypad's comma, the international and
// language keys, the rarer keypad and system keys, the modifiers and the media keys.
constexpr std::pair<int, int> kKeyboardRanges[] = {
    {4, 129}, {133, 164}, {176, 221}, {224, 231}, {257, 290}};

constexpr std::string_view kNumberedPrefix = "Key";

}  // namespace

bool isKeyboardKey(int code) {
    for (const auto& [first, last] : kKeyboardRanges)
        if (code >= first && code <= last) return true;
    return false;
}

std::optional<Key> keyFromName(std::string_view name) {
    for (const NamedKey& named : kClassicNames)
        if (name == named.name) return named.key;
    if (!name.starts_with(kNumberedPrefix)) return std::nullopt;
    const std::string_view digits = name.substr(kNumberedPrefix.size());
    if (digits.empty() || digits.size() > 3 || digits.front() == '0') return std::nullopt;
    int code = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
    if (error != std::errc{} || end != digits.data() + digits.size() || !isKeyboardKey(code))
        return std::nullopt;
    for (const NamedKey& named : kClassicNames)
        if (static_cast<int>(named.key) == code) return std::nullopt;  // one name for each key
    return static_cast<Key>(code);
}

std::string keyName(Key key) {
    for (const NamedKey& named : kClassicNames)
        if (named.key == key) return named.name;
    return std::string(kNumberedPrefix) + std::to_string(static_cast<int>(key));
}

}  // namespace engine
