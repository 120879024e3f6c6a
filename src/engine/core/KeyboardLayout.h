#pragma once
// What the keys' caps show on the player's keyboard. Bindings keep positions (Key); a layout
// tells which character or named key each position gives, so the controls screen can show "Z"
// for the walk-up key of a French keyboard where an American one shows "W".
//
// A key code is the character the key types unshifted ('z', 0xFC for 'ü'), or for a key that
// types none the key's number with kNamedKey set. The window asks the system's layout; a
// headless run, which has no keyboard, uses one of the fixed layouts below.

#include <cstdint>
#include <map>
#include <string_view>

#include "engine/core/Keys.h"

namespace engine {

class KeyboardLayout {
public:
    static constexpr std::int32_t kNamedKey = 1 << 30;

    virtual ~KeyboardLayout() = default;
    /// The key code of `key` on this layout; 0 when the layout gives the key nothing.
    virtual std::int32_t keyCodeOf(Key key) const = 0;

    /// The key code of `key` on an American keyboard, the layout keys are numbered after.
    static std::int32_t usKeyCodeOf(Key key);

    static const KeyboardLayout& qwerty();
    static const KeyboardLayout& azerty();  // French
    static const KeyboardLayout& qwertz();  // German
    /// "qwerty", "azerty" or "qwertz"; nothing for another name.
    static const KeyboardLayout* fixed(std::string_view name);
};

/// A fixed layout: the American one with some keys giving other characters.
class TableKeyboardLayout final : public KeyboardLayout {
public:
    explicit TableKeyboardLayout(std::map<Key, std::int32_t> differences)
        : differences_(std::move(differences)) {}
    std::int32_t keyCodeOf(Key key) const override;

private:
    std::map<Key, std::int32_t> differences_;
};

}  // namespace engine
