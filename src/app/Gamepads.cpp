/*
 * Turns SDL's controller events into the state of engine::Input. Device events open and close the
 * pads in controllers_, keyed by SDL's instance id, while axis and button events set virtual axes
 * and gamepad buttons. All pads write to the same axes and buttons, so the latest event holds. SDL
 * reports an axis only when it moves, so rightStick_ remembers the right stick's last position for
 * aimPointer, which needs it every frame.
 */
#include "app/Gamepads.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace app {

namespace {

using engine::GamepadButton;

// These must be the names axisMoved sets; open registers them so that they exist before a stick
// first moves.
constexpr const char* kStickAxes[] = {"Horizontal", "Vertical", "RotHorizontal", "RotVertical"};

void setAxis(engine::Input& input, const char* name, float value) {
    input.registerVirtualAxis(name);
    input.setVirtualAxis(name, value);
}

void setButton(engine::Input& input, GamepadButton button, bool down) {
    if (down)
        input.pressGamepad(button);
    else
        input.releaseGamepad(button);
}

// Buttons with no counterpart in Input, such as the guide button, give nothing, and buttonChanged
// then ignores them.
std::optional<GamepadButton> buttonOf(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DpadRight;
        default:
            return std::nullopt;
    }
}

/// Half of a stick's or trigger's travel.
constexpr int kPushedAxis = 16384;

}  // namespace

engine::PadFamily Gamepads::familyOf(SDL_GameControllerType type) {
    switch (type) {
        case SDL_CONTROLLER_TYPE_XBOX360:
        case SDL_CONTROLLER_TYPE_XBOXONE:
            return engine::PadFamily::Xbox;
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5:
            return engine::PadFamily::PlayStation;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
            return engine::PadFamily::Nintendo;
        default:
            return engine::PadFamily::Generic;
    }
}

Gamepads::Gamepads(GamepadTuning bindings) : bindings_(std::move(bindings)) {
    // Face buttons by position on every pad (A the bottom one), so a binding stays under the
    // same thumb; a Nintendo pad's labels then name them.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
}

// Closes the pads still plugged in; those removed earlier have left the map, so none is closed
// twice. It has to run before SDL_Quit, as it calls SDL.
Gamepads::~Gamepads() {
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
}

float Gamepads::stickValue(Sint16 raw, float deadZone) {
    // The raw range is -32768 to 32767, so the lowest value would come out just below -1 without
    // the clamp.
    const float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    // Since the value is at most 1, a dead zone of 1 always returns here and the division below
    // never meets a zero.
    if (std::fabs(value) <= deadZone) return 0.0f;
    // Rescaled so that the edge of the dead zone reads 0 and the end of travel 1.
    const float outside = (std::fabs(value) - deadZone) / (1.0f - deadZone);
    // The sign lost to fabs is put back. With a dead zone of 0.15, raw -18841 is about -0.575;
    // (0.575 - 0.15) / 0.85 is 0.5, so the stick reads about -0.5.
    return std::copysign(std::min(outside, 1.0f), value);
}

bool Gamepads::handle(const SDL_Event& event, engine::Input& input) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, but in the other controller events it is an instance
            // id; the two must not be mixed.
            open(event.cdevice.which, input);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            close(event.cdevice.which);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            // A pad lying by with a drifting stick does not take the names over.
            if (std::abs(event.caxis.value) >= kPushedAxis) usedPad(event.caxis.which, input);
            // Smaller motions still reach the axes; only the change of pad family waits for the
            // half travel.
            axisMoved(event.caxis, input);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
            usedPad(event.cbutton.which, input);
            buttonChanged(event.cbutton, true, input);
            return true;
        case SDL_CONTROLLERBUTTONUP:
            // A release does not call usedPad, so letting go of a button on one pad does not take
            // the names back from another pressed since.
            buttonChanged(event.cbutton, false, input);
            return true;
        default:
            return false;
    }
}

void Gamepads::open(int deviceIndex, engine::Input& input) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    // Device indices shift as pads come and go; the instance id stays the same while the pad is
    // connected, and later events carry it.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // Opening a pad that is already open only raises SDL's reference count, so this close gives
    // back the extra reference and the one in the map stays valid.
    if (controllers_.count(id)) {
        SDL_GameControllerClose(controller);
        return;
    }
    controllers_[id] = controller;
    for (const char* axis : kStickAxes) input.registerVirtualAxis(axis);
    usedPad(id, input);
}

void Gamepads::usedPad(SDL_JoystickID id, engine::Input& input) const {
    const auto it = controllers_.find(id);
    if (it != controllers_.end())
        input.setPadFamily(familyOf(SDL_GameControllerGetType(it->second)));
}

void Gamepads::close(SDL_JoystickID id) {
    const auto it = controllers_.find(id);
    // A pad that open turned away or failed to open is not in the map, so its removal needs
    // nothing.
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
}

void Gamepads::axisMoved(const SDL_ControllerAxisEvent& axis, engine::Input& input) {
    const float stick = stickValue(axis.value, bindings_.stickDeadZone);
    // SDL's triggers run from 0 to 32767, so this is 0 to 1, with no dead zone applied.
    const float trigger = static_cast<float>(axis.value) / 32767.0f;
    switch (axis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            setAxis(input, "Horizontal", stick);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            // SDL's vertical axes grow downwards. Negated, a stick pushed fully up reads 1.
            setAxis(input, "Vertical", -stick);
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            // Kept after the dead zone, so a stick at rest is stored as exactly 0.
            rightStick_.x = stick;
            setAxis(input, "RotHorizontal", stick);
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            rightStick_.y = -stick;
            setAxis(input, "RotVertical", -stick);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            triggerMoved(GamepadButton::RightTrigger, trigger, input);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            triggerMoved(GamepadButton::LeftTrigger, trigger, input);
            break;
        default:
            break;
    }
}

void Gamepads::aimPointer(engine::Input& input, engine::Vec2 screenSize) const {
    // The exact comparison works because stickValue gives a true 0 within the dead zone. A centred
    // stick thus leaves the pointer to the mouse.
    if (rightStick_.lengthSquared() == 0.0f) return;
    const float reach = std::min(screenSize.x, screenSize.y) * bindings_.aimPointerReach;
    // Normalized, so only the stick's direction counts and not how far it is pushed. On a 1280 by
    // 720 screen the reach is 720 * 0.35 = 252, and a stick held right puts the pointer at (892,
    // 360).
    input.moveMouse(screenSize * 0.5f + rightStick_.normalized() * reach);
}

void Gamepads::triggerMoved(GamepadButton trigger, float travel, engine::Input& input) {
    // With the default 0.5, raw 16384 presses and 16383 releases; there is no gap between the two
    // thresholds.
    setButton(input, trigger, travel >= bindings_.triggerPressed);
}

void Gamepads::buttonChanged(const SDL_ControllerButtonEvent& button, bool down,
                             engine::Input& input) {
    if (const std::optional<GamepadButton> pressed = buttonOf(button.button))
        setButton(input, *pressed, down);
}

}  // namespace app
