/*
 * Translates input codes, actions and gamepad families to and from the names used for them in
 * text, and supplies the default bindings. The name tables are indexed by enum value, and both
 * directions use the same table, so a name that was written reads back as the same value. A prefix
 * tells mouse and gamepad names from key names, which come from the keyboard functions.
 * InputBindings keeps a row of slots per action, filled by defaults() and searched by find().
 */
#include "engine/core/InputBindings.h"

namespace engine {

namespace {

// The position in the table is the button's code, so the order has to follow GamepadButton. The
// assertion below catches a missing entry but not two that are swapped.
constexpr const char* kPadNames[] = {"A",
                                     "B",
                                     "X",
                                     "Y",
                                     "Back",
                                     "Start",
                                     "LeftShoulder",
                                     "RightShoulder",
                                     "LeftStick",
                                     "RightStick",
                                     "DpadUp",
                                     "DpadDown",
                                     "DpadLeft",
                                     "DpadRight",
                                     "LeftTrigger",
                                     "RightTrigger"};
static_assert(std::size(kPadNames) == static_cast<std::size_t>(GamepadButton::Count));

constexpr const char* kMouseNames[] = {"Left", "Right", "Middle"};

// Listed in the order of Action. Renaming an entry makes text that holds the old name unreadable
// to actionFromName.
constexpr const char* kActionNames[] = {"WalkUp", "WalkDown", "WalkLeft",     "WalkRight", "Aim",
                                        "Fire",   "Reload",   "ChangeWeapon", "Grenade",   "Pause"};
static_assert(std::size(kActionNames) == static_cast<std::size_t>(kActionCount));

constexpr const char* kPadFamilyNames[] = {"generic", "xbox", "playstation", "nintendo"};

constexpr std::string_view kMousePrefix = "Mouse ";
constexpr std::string_view kPadPrefix = "Pad ";

// Compares whole names, with case: "start" does not find "Start". The array's size is deduced, so
// a longer table needs no change here.
template <std::size_t N>
std::optional<int> indexOf(const char* const (&names)[N], std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace

std::string InputCode::name() const {
    switch (device) {
        case Device::Key:
            return keyName(static_cast<Key>(code));
        case Device::Mouse:
            return std::string(kMousePrefix) + kMouseNames[code];
        case Device::Gamepad:
            return std::string(kPadPrefix) + kPadNames[code];
        case Device::None:
            break;
    }
    return "";
}

std::optional<InputCode> InputCode::fromName(std::string_view name) {
    // An empty name is a valid answer, the empty code, and matches what name() gives for no
    // device. An unknown name gives nullopt instead, so callers can tell an unbound slot from a
    // mistake.
    if (name.empty()) return InputCode{};
    if (name.starts_with(kMousePrefix)) {
        if (auto i = indexOf(kMouseNames, name.substr(kMousePrefix.size())))
            return InputCode{Device::Mouse, *i};
        return std::nullopt;
    }
    // "Pad Start" leaves "Start", entry 5 of the table, and so gives gamepad code 5. An unknown
    // word after the prefix fails here and is not tried as a key.
    if (name.starts_with(kPadPrefix)) {
        if (auto i = indexOf(kPadNames, name.substr(kPadPrefix.size())))
            return InputCode{Device::Gamepad, *i};
        return std::nullopt;
    }
    if (std::optional<Key> key = keyFromName(name)) return of(*key);
    return std::nullopt;
}

const char* padFamilyName(PadFamily family) {
    return kPadFamilyNames[static_cast<std::size_t>(family)];
}

// Unknown names give nullopt rather than a fallback family, which leaves that choice to the
// caller.
std::optional<PadFamily> padFamilyFromName(std::string_view name) {
    if (auto i = indexOf(kPadFamilyNames, name)) return static_cast<PadFamily>(*i);
    return std::nullopt;
}

const char* actionName(Action action) {
    return kActionNames[static_cast<std::size_t>(action)];
}

std::optional<Action> actionFromName(std::string_view name) {
    for (int i = 0; i < kActionCount; ++i)
        if (name == kActionNames[i]) return static_cast<Action>(i);
    return std::nullopt;
}

InputBindings InputBindings::defaults() {
    using K = Key;
    using P = GamepadButton;
    InputBindings b;
    // Codes go into the slots in the order listed. An empty {} still uses up a slot: Fire gets the
    // left mouse button in slot 0, nothing in slot 1 and the right trigger in slot 2.
    const auto bind = [&b](Action action, std::initializer_list<InputCode> codes) {
        int slot = 0;
        for (const InputCode& code : codes) b.set(action, slot++, code);
    };
    bind(Action::WalkUp, {InputCode::of(K::W), InputCode::of(K::Up)});
    bind(Action::WalkDown, {InputCode::of(K::S), InputCode::of(K::Down)});
    bind(Action::WalkLeft, {InputCode::of(K::A), InputCode::of(K::Left)});
    bind(Action::WalkRight, {InputCode::of(K::D), InputCode::of(K::Right)});
    // Aim fills four slots, 0 to 3, so kSlots cannot drop below four without changing this line.
    bind(Action::Aim, {InputCode::of(K::LeftControl), InputCode::of(MouseButton::Right),
                       InputCode::of(P::A), InputCode::of(P::LeftTrigger)});
    bind(Action::Fire, {InputCode::of(MouseButton::Left), {}, InputCode::of(P::RightTrigger)});
    bind(Action::Reload, {InputCode::of(K::R), {}, InputCode::of(P::X)});
    bind(Action::ChangeWeapon, {InputCode::of(K::F), {}, InputCode::of(P::Y)});
    bind(Action::Grenade, {InputCode::of(K::E), {}, InputCode::of(P::B)});
    bind(Action::Pause, {InputCode::of(K::Escape), {}, InputCode::of(P::Start)});
    return b;
}

std::optional<InputBindings::Use> InputBindings::find(InputCode code) const {
    // Without this test an empty code would equal the first unfilled slot and be reported as in
    // use.
    if (code.empty()) return std::nullopt;
    // The first match wins, by action and then by slot. With the defaults, R is found as Reload,
    // slot 0.
    for (int a = 0; a < kActionCount; ++a)
        for (int s = 0; s < kSlots; ++s)
            if (slots_[a][s] == code) return Use{static_cast<Action>(a), s};
    return std::nullopt;
}

}  // namespace engine
