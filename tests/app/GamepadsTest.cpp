/*
 * Hands made-up SDL controller events to app::Gamepads and reads the outcome from an
 * engine::Input, so no controller is needed. Stick events turn into named axes, buttons and
 * triggers into gamepad buttons that the game's actions are bound to. Placing the pointer is a
 * separate call that uses the stick position left by earlier events.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/Gamepads.h"

namespace {

SDL_Event axisEvent(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

// The direction is carried by the event type alone; the state field of the button event is left
// unset.
SDL_Event buttonEvent(SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

TEST(GamepadsTest, StickValuesHaveADeadZoneAndReachOneAtTheEnd) {
    // With a dead zone of 0.1, 3000 / 32767 is about 0.09 and counts as rest. The remaining travel
    // is stretched to the full range: 18022 / 32767 is 0.55, and (0.55 - 0.1) / 0.9 = 0.5. The
    // negative end reaches one step further than the positive one and must still give -1.
    const struct {
        Sint16 raw;
        float expected;
    } cases[] = {{0, 0.0f},     {3000, 0.0f},    {-3000, 0.0f},
                 {32767, 1.0f}, {-32768, -1.0f}, {18022, 0.5f}};
    for (const auto& c : cases)
        EXPECT_NEAR(app::Gamepads::stickValue(c.raw, 0.1f), c.expected, 0.01f) << c.raw;
}

TEST(GamepadsTest, SticksFeedTheVirtualAxesWithUpPositive) {
    app::Gamepads pads;
    engine::Input input;
    pads.handle(axisEvent(SDL_CONTROLLER_AXIS_LEFTX, 32767), input);
    // SDL counts a stick's Y axis downwards, so the lowest raw value is the stick pushed fully
    // away, and the sign has to be turned round for Vertical.
    pads.handle(axisEvent(SDL_CONTROLLER_AXIS_LEFTY, -32768), input);
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(input.axis("Vertical"), 1.0f) << "pushing the stick away walks up the screen";
    pads.handle(axisEvent(SDL_CONTROLLER_AXIS_RIGHTX, -32768), input);
    EXPECT_FLOAT_EQ(input.virtualAxis("RotHorizontal"), -1.0f);
}

TEST(GamepadsTest, RightStickPlacesThePointerAroundTheMiddleOfTheScreen) {
    app::Gamepads pads;
    engine::Input input;
    input.moveMouse({10, 10});
    pads.aimPointer(input, {1280, 720});
    EXPECT_EQ(input.mousePosition(), (engine::Vec2{10, 10}))
        << "a stick at rest leaves the mouse alone";
    pads.handle(axisEvent(SDL_CONTROLLER_AXIS_RIGHTY, -32768), input);  // pushed away: up
    pads.aimPointer(input, {1280, 720});
    EXPECT_NEAR(input.mousePosition().x, 640.0f, 0.01f);
    // The pointer's Y grows upwards here: full deflection moves it 0.35 of the screen's height
    // from the middle, 360 + 252 = 612.
    EXPECT_NEAR(input.mousePosition().y, 360.0f + 720.0f * 0.35f, 0.01f);
}

TEST(GamepadsTest, ButtonsAndTriggersPressGamepadButtonsThatTheControlsBind) {
    app::Gamepads pads;
    engine::Input input;
    // One event must show both as the raw button and as the action bound to it.
    pads.handle(buttonEvent(SDL_CONTROLLER_BUTTON_X, true), input);
    EXPECT_TRUE(input.gamepadButton(engine::GamepadButton::X));
    EXPECT_TRUE(input.actionDown(engine::Action::Reload));
    pads.handle(buttonEvent(SDL_CONTROLLER_BUTTON_X, false), input);
    EXPECT_TRUE(input.actionUp(engine::Action::Reload));
    pads.handle(buttonEvent(SDL_CONTROLLER_BUTTON_START, true), input);
    EXPECT_TRUE(input.actionDown(engine::Action::Pause));
    // Triggers are analogue but act as buttons: 30000 is about 0.92 of the travel and presses,
    // 1000 is about 0.03 and lets go, 20000 is about 0.61 and presses.
    pads.handle(axisEvent(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000), input);
    EXPECT_TRUE(input.action(engine::Action::Fire));
    pads.handle(axisEvent(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1000), input);
    EXPECT_FALSE(input.action(engine::Action::Fire));
    pads.handle(axisEvent(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 20000), input);
    EXPECT_TRUE(input.action(engine::Action::Aim));
}

TEST(GamepadsTest, EachControllerTypeNamesItsButtonsByItsFamily) {
    const struct {
        SDL_GameControllerType type;
        engine::PadFamily family;
    } cases[] = {{SDL_CONTROLLER_TYPE_XBOX360, engine::PadFamily::Xbox},
                 {SDL_CONTROLLER_TYPE_XBOXONE, engine::PadFamily::Xbox},
                 {SDL_CONTROLLER_TYPE_PS3, engine::PadFamily::PlayStation},
                 {SDL_CONTROLLER_TYPE_PS4, engine::PadFamily::PlayStation},
                 {SDL_CONTROLLER_TYPE_PS5, engine::PadFamily::PlayStation},
                 {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO, engine::PadFamily::Nintendo},
                 {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR, engine::PadFamily::Nintendo},
                 {SDL_CONTROLLER_TYPE_UNKNOWN, engine::PadFamily::Generic},
                 {SDL_CONTROLLER_TYPE_VIRTUAL, engine::PadFamily::Generic},
                 {SDL_CONTROLLER_TYPE_GOOGLE_STADIA, engine::PadFamily::Generic}};
    // Types outside the three named families, the unknown one included, must come out as Generic.
    // The type is cast so that a failure prints its number.
    for (const auto& c : cases)
        EXPECT_EQ(app::Gamepads::familyOf(c.type), c.family) << static_cast<int>(c.type);
}

}  // namespace
