#pragma once
// The player's controls: every action of the game bound to up to four inputs, each a key, a mouse
// button or a gamepad button (the triggers count as buttons). Names are stable and kept in the
// settings file: inputs as "W", "Mouse Left", "Pad A"; actions as "WalkUp", "Fire", ... What the
// player reads for an input is its label (engine/content/InputLabels.h).

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Keys.h"

namespace engine {

enum class GamepadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    LeftStick,
    RightStick,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    LeftTrigger,
    RightTrigger,
    Count
};

/// The family of a gamepad, which names and marks its buttons: the four face buttons are A, B,
/// X and Y by position (bottom, right, left, top) whatever their caps say.
enum class PadFamily { Generic, Xbox, PlayStation, Nintendo };

/// "generic", "xbox", "playstation", "nintendo".
const char* padFamilyName(PadFamily family);
std::optional<PadFamily> padFamilyFromName(std::string_view name);

/// One physical input: a key, a mouse button or a gamepad button; `None` is an empty slot.
struct InputCode {
    enum class Device { None, Key, Mouse, Gamepad };
    Device device = Device::None;
    int code = 0;

    static InputCode of(Key k) { return {Device::Key, static_cast<int>(k)}; }
    static InputCode of(MouseButton b) { return {Device::Mouse, static_cast<int>(b)}; }
    static InputCode of(GamepadButton b) { return {Device::Gamepad, static_cast<int>(b)}; }
    bool empty() const { return device == Device::None; }
    bool operator==(const InputCode&) const = default;

    /// "W", "Mouse Right", "Pad Start"; "" for an empty slot.
    std::string name() const;
    /// The input of a name; nothing for an unknown one. "" is the empty slot.
    static std::optional<InputCode> fromName(std::string_view name);
};

enum class Action {
    WalkUp,
    WalkDown,
    WalkLeft,
    WalkRight,
    Aim,
    Fire,
    Reload,
    ChangeWeapon,
    Grenade,
    Pause,
    Count
};

constexpr int kActionCount = static_cast<int>(Action::Count);

/// The name the settings file keeps ("ChangeWeapon"); the player reads the text "action.<name>".
const char* actionName(Action action);
std::optional<Action> actionFromName(std::string_view name);

class InputBindings {
public:
    static constexpr int kSlots = 4;
    using Slots = std::array<InputCode, kSlots>;

    /// W A S D and the arrows walk; Left Control, the right mouse button, A or the left trigger
    /// raise the weapon; the left mouse button or the right trigger fire; R or X reload; F or Y
    /// change weapons; E or B throw a grenade; Escape or Start pause.
    static InputBindings defaults();

    const Slots& of(Action action) const { return slots_[index(action)]; }
    const InputCode& at(Action action, int slot) const { return slots_[index(action)][slot]; }
    void set(Action action, int slot, InputCode code) { slots_[index(action)][slot] = code; }

    struct Use {
        Action action;
        int slot;
    };
    /// Where an input is bound, if anywhere.
    std::optional<Use> find(InputCode code) const;

    bool operator==(const InputBindings&) const = default;

private:
    static std::size_t index(Action a) { return static_cast<std::size_t>(a); }
    std::array<Slots, kActionCount> slots_{};
};

}  // namespace engine
