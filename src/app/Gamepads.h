#pragma once
// Game controllers through SDL's game controller interface. The left stick feeds the virtual
// axes "Horizontal" and "Vertical", the right stick "RotHorizontal" and "RotVertical" (the same
// axes the on-screen sticks feed); buttons and triggers (as buttons, past half their travel) press
// the gamepad buttons of Input, which the player's controls bind to actions. In keyboard-and-mouse
// play the soldier faces the pointer, so a deflected right stick also places the pointer around
// the middle of the screen, where the camera keeps the soldier. The pad used last tells Input its
// family, which names the buttons on the screens.

#include <map>
#include <optional>
#include <vector>

#include <SDL.h>

#include "engine/core/Input.h"

namespace app {

/// How far the triggers and sticks must travel to count, and how far the pointer follows.
struct GamepadTuning {
    static GamepadTuning defaults() { return {}; }

    float triggerPressed = 0.5f;
    float stickDeadZone = 0.15f;
    float aimPointerReach = 0.35f;  // of the smaller side of the screen
};

class Gamepads {
public:
    explicit Gamepads(GamepadTuning bindings = GamepadTuning::defaults());
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;
    ~Gamepads();

    /// Handles a controller event; false for events of other kinds.
    bool handle(const SDL_Event& event, engine::Input& input);
    std::size_t connected() const { return controllers_.size(); }

    /// Once a frame: while the right stick is deflected, the pointer follows it.
    void aimPointer(engine::Input& input, engine::Vec2 screenSize) const;

    /// The family that names the buttons of a pad of SDL's `type`.
    static engine::PadFamily familyOf(SDL_GameControllerType type);

    /// Stick value in -1..1 from SDL's raw axis value, with the dead zone applied.
    static float stickValue(Sint16 raw, float deadZone);

private:
    void open(int deviceIndex, engine::Input& input);
    void close(SDL_JoystickID id);
    /// The pad `id` was used (plugged in, a button, a stick): its family names the buttons.
    void usedPad(SDL_JoystickID id, engine::Input& input) const;
    void axisMoved(const SDL_ControllerAxisEvent& axis, engine::Input& input);
    void buttonChanged(const SDL_ControllerButtonEvent& button, bool down, engine::Input& input);
    void triggerMoved(engine::GamepadButton trigger, float travel, engine::Input& input);

    GamepadTuning bindings_;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    engine::Vec2 rightStick_;
};

}  // namespace app
