/*
 * Turns a key's position on the keyboard into the code of what its cap shows. Everything starts
 * from the American layout, computed by usKeyCodeOf; a TableKeyboardLayout holds only the keys
 * that differ and falls back to it for the rest. The three fixed layouts are each built on first
 * use and shared from then on, and fixed() picks one by name.
 */
#include "engine/core/KeyboardLayout.h"

namespace engine {

namespace {

int number(Key key) {
    return static_cast<int>(key);
}

/// The punctuation of the American layout, from the key right of 0 to the slash.
constexpr struct {
    // A plain number, since Key has no enumerators for these positions.
    int key;
    char typed;
} kUsPunctuation[] = {{45, '-'}, {46, '='}, {47, '['},  {48, ']'}, {49, '\\'},
                      {50, '#'}, {51, ';'}, {52, '\''}, {53, '`'}, {54, ','},
                      {55, '.'}, {56, '/'}, {100, '\\'}};

// Key has int as its fixed underlying type, so a number without an enumerator is still a valid
// value.
Key keyAt(int n) {
    return static_cast<Key>(n);
}

}  // namespace

std::int32_t KeyboardLayout::usKeyCodeOf(Key key) {
    const int n = number(key);
    // Letters are numbered in alphabetical order without gaps, so the offset from A carries over:
    // W is 26, 22 past A, and gives 'w'.
    if (key >= Key::A && key <= Key::Z) return 'a' + (n - number(Key::A));
    // Num0 comes after Num9 in the numbering, so it can't share this arithmetic and has its own
    // case below.
    if (key >= Key::Num1 && key <= Key::Num9) return '1' + (n - number(Key::Num1));
    switch (key) {
        case Key::Num0:
            return '0';
        case Key::Return:
            return '\r';
        case Key::Escape:
            return 0x1B;
        case Key::Backspace:
            return '\b';
        case Key::Tab:
            return '\t';
        case Key::Space:
            return ' ';
        default:
            break;
    }
    if (n == 76) return 0x7F;  // Delete
    for (const auto& p : kUsPunctuation)
        if (p.key == n) return p.typed;
    // Must precede the line below, or a gap in the numbering would get a named code instead of 0.
    if (!isKeyboardKey(n)) return 0;
    // Key numbers stay below 512, so the flag at bit 30 never overlaps them, and no character code
    // reaches it: F1, 58, becomes 0x4000003A.
    return n | kNamedKey;
}

std::int32_t TableKeyboardLayout::keyCodeOf(Key key) const {
    // On azerty, Key::W is listed and gives 'z', while Key::E is not and gives the American 'e'.
    const auto it = differences_.find(key);
    return it != differences_.end() ? it->second : usKeyCodeOf(key);
}

const KeyboardLayout& KeyboardLayout::qwerty() {
    static const TableKeyboardLayout layout({});
    return layout;
}

const KeyboardLayout& KeyboardLayout::azerty() {
    // The number row keeps its digits, as the system reports them for games.
    static const TableKeyboardLayout layout({{Key::Q, 'a'},
                                             {Key::W, 'z'},
                                             {Key::A, 'q'},
                                             {Key::Z, 'w'},
                                             {Key::M, ','},
                                             {keyAt(51), 'm'},
                                             {keyAt(54), ';'},
                                             {keyAt(55), ':'},
                                             {keyAt(56), '!'},
                                             {keyAt(45), ')'},
                                             {keyAt(47), '^'},
                                             {keyAt(48), '$'},
                                             {keyAt(52), 0xF9},  // ù
                                             {keyAt(53), 0xB2},  // ²
                                             {keyAt(49), '*'},
                                             {keyAt(50), '*'},
                                             {keyAt(100), '<'}});
    return layout;
}

const KeyboardLayout& KeyboardLayout::qwertz() {
    static const TableKeyboardLayout layout({{Key::Y, 'z'},
                                             {Key::Z, 'y'},
                                             {keyAt(45), 0xDF},  // ß
                                             {keyAt(46), 0xB4},  // ´
                                             {keyAt(47), 0xFC},  // ü
                                             {keyAt(48), '+'},
                                             {keyAt(51), 0xF6},  // ö
                                             {keyAt(52), 0xE4},  // ä
                                             {keyAt(53), '^'},
                                             {keyAt(49), '#'},
                                             {keyAt(50), '#'},
                                             {keyAt(56), '-'},
                                             {keyAt(100), '<'}});
    return layout;
}

// The match is exact, case included. The result points to a shared static layout, so the caller
// must not delete it.
const KeyboardLayout* KeyboardLayout::fixed(std::string_view name) {
    if (name == "qwerty") return &qwerty();
    if (name == "azerty") return &azerty();
    if (name == "qwertz") return &qwertz();
    return nullptr;
}

}  // namespace engine
