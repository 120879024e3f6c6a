/*
 * Finds the text shown for a key, a mouse button or a gamepad button. inputLabel picks the device
 * and checks the code's range, then hands keys and pad buttons to their own functions. These build
 * a word for the text table and fall back when it has no entry: keys to the name SDL gives, pad
 * buttons to the generic family. Characters a key types skip the table, as they read the same in
 * any language.
 */
#include "engine/content/InputLabels.h"

#include <SDL_keyboard.h>

#include <cctype>
#include <string_view>

#include "engine/content/TextTable.h"
#include "engine/core/Input.h"

namespace engine {

namespace {

// Indexed by the value of GamepadButton, so the order must follow that enum. The assertion below
// checks the count but cannot notice two swapped words.
constexpr const char* kPadButtonWords[] = {"a",
                                           "b",
                                           "x",
                                           "y",
                                           "back",
                                           "start",
                                           "left_shoulder",
                                           "right_shoulder",
                                           "left_stick",
                                           "right_stick",
                                           "dpad_up",
                                           "dpad_down",
                                           "dpad_left",
                                           "dpad_right",
                                           "left_trigger",
                                           "right_trigger"};
static_assert(std::size(kPadButtonWords) == static_cast<std::size_t>(GamepadButton::Count));

constexpr const char* kMouseWords[] = {"left", "right", "middle"};

constexpr std::string_view kKeypad = "Keypad ";

/// "Left Ctrl" → "left_ctrl": the name of a key as a key of the text table.
std::string tableWord(std::string_view name) {
    std::string word;
    for (const char c : name) {
        // isalnum and tolower are undefined for negative values, which a plain char above 127 may
        // be.
        const auto u = static_cast<unsigned char>(c);
        // A run of other characters becomes a single underscore, and none is put at the start.
        if (std::isalnum(u))
            word += static_cast<char>(std::tolower(u));
        else if (!word.empty() && word.back() != '_')
            word += '_';
    }
    while (!word.empty() && word.back() == '_') word.pop_back();
    return word;
}

/// A lower-case Latin-1 letter as its cap shows it ('ü' → 'Ü'); SDL raises only a to z.
std::int32_t capital(std::int32_t code) {
    if (code >= 'a' && code <= 'z') return code - 32;
    // 0xE0 'à' becomes 0xC0 'À'. 0xF7 is the division sign, not a letter, and 0xFF 'ÿ' is left out
    // because its capital lies outside Latin-1.
    if (code >= 0xE0 && code <= 0xFE && code != 0xF7) return code - 32;
    return code;
}

bool typesCharacter(std::int32_t code) {
    // Space, control codes and delete have no visible character, so they go on to be named in
    // words.
    return (code & KeyboardLayout::kNamedKey) == 0 && code > ' ' && code != 0x7F;
}

/// Keys the system has no name for: the international and language keys of Asian keyboards.
std::string unnamedKey(Key key, const TextTable& texts) {
    const int n = static_cast<int>(key);
    // 135 to 143 are numbered 1 to 9, and so are 144 to 152 below.
    if (n >= 135 && n <= 143)
        return texts.format("key.international", {{"number", std::to_string(n - 134)}});
    if (n >= 144 && n <= 152)
        return texts.format("key.language", {{"number", std::to_string(n - 143)}});
    return keyName(key);
}

}  // namespace

std::string keyLabel(Key key, const KeyboardLayout& layout, const TextTable& texts) {
    std::int32_t code = layout.keyCodeOf(key);
    // A key the layout gives no code for is tried on the US layout before its built-in name is
    // used.
    if (code == 0) code = KeyboardLayout::usKeyCodeOf(key);
    if (code == 0) return keyName(key);
    // SDL may reuse the buffer behind this name at its next call; returning a std::string copies
    // it at once.
    if (typesCharacter(code)) return SDL_GetKeyName(capital(code));
    const std::string name = SDL_GetKeyName(code);
    // Must come before the table lookups, which would otherwise search for the bare word "key.".
    if (name.empty()) return unnamedKey(key, texts);
    if (name.starts_with(kKeypad)) {
        // "Keypad Enter" leaves "Enter", looked up as "key.enter"; the result, or "Enter" itself,
        // is then set into the "key.keypad" text.
        const std::string rest = name.substr(kKeypad.size());
        const std::string word = "key." + tableWord(rest);
        return texts.format("key.keypad", {{"key", texts.has(word) ? texts.text(word) : rest}});
    }
    const std::string word = "key." + tableWord(name);
    return texts.has(word) ? texts.text(word) : name;
}

std::string padButtonLabel(GamepadButton button, PadFamily family, const TextTable& texts) {
    // Not range-checked here: `button` must be below Count, which inputLabel makes sure of first.
    const std::string word = kPadButtonWords[static_cast<std::size_t>(button)];
    const std::string own = std::string("pad.") + padFamilyName(family) + "." + word;
    return texts.has(own) ? texts.text(own) : texts.text("pad.generic." + word);
}

std::string inputLabel(const InputCode& code, const Input& input, const TextTable& texts) {
    switch (code.device) {
        case InputCode::Device::Key:
            return keyLabel(static_cast<Key>(code.code), input.keyboardLayout(), texts);
        case InputCode::Device::Mouse:
            // A code outside the table leaves the switch and gives the empty label.
            if (code.code < 0 || code.code >= static_cast<int>(std::size(kMouseWords))) break;
            return texts.text(std::string("mouse.") + kMouseWords[code.code]);
        case InputCode::Device::Gamepad:
            if (code.code < 0 || code.code >= static_cast<int>(GamepadButton::Count)) break;
            return padButtonLabel(static_cast<GamepadButton>(code.code), input.padFamily(), texts);
        case InputCode::Device::None:
            break;
    }
    return "";
}

}  // namespace engine
