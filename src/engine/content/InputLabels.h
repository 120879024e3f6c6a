#pragma once
// What the player reads for an input, in the language in use: a key by what its cap shows on the
// keyboard's layout ("Z" for the walk-up key of a French keyboard, "Left Ctrl"), a gamepad button
// by its pad's family ("A" on an Xbox pad, "Cross" on a PlayStation one), a mouse button by its
// side. Short enough for a slot of the controls page.

#include <string>

#include "engine/core/InputBindings.h"
#include "engine/core/KeyboardLayout.h"
#include "engine/core/Keys.h"

namespace engine {

class Input;
class TextTable;

/// The label of `key` on `layout`.
std::string keyLabel(Key key, const KeyboardLayout& layout, const TextTable& texts);
/// The label of `button` on a pad of `family`.
std::string padButtonLabel(GamepadButton button, PadFamily family, const TextTable& texts);
/// The label of any input, with the keyboard layout and the pad family of `input`; "" for an
/// empty slot.
std::string inputLabel(const InputCode& code, const Input& input, const TextTable& texts);

}  // namespace engine
