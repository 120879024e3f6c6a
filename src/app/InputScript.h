#pragma once
// The headless input script: one event per line, "FRAME event args...", '#' starts a comment.
//
//   0 key_down W            12 key_up W
//   0 mouse_move 640 360    (window pixels, origin bottom left)
//   5 mouse_down left       6 mouse_up left
//   8 wheel -2              (notches)
//   9 pad_down Start        10 pad_up Start   (gamepad buttons, LeftTrigger and RightTrigger too)
//   9 pad_type playstation  (the pad in use is of that family: xbox, playstation, nintendo,
//                            generic; it names the buttons on the screens)
//   9 touch_down 1 100 100  10 touch_move 1 120 100   11 touch_up 1
//   20 click HUD/Pause      (presses the on-screen button at that scene path)
//   90 quit
//
// A recorded session (app/Replay.h) adds what the window saw:
//   0 dt 0.0166             (the frame's time, seconds)
//   0 screen 1280 720       (the size the game is drawn at, pixels)
//   0 axis 0.5 Horizontal   (a virtual axis set by a gamepad)
//   0 release_all           (the window lost the focus)
//
// Frames are numbered from 0; the events of frame N are fed before frame N runs.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace engine {
class Engine;
}

namespace app {

struct InputEvent {
    enum class Type {
        KeyDown,
        KeyUp,
        MouseMove,
        MouseDown,
        MouseUp,
        PadDown,
        PadUp,
        PadType,
        Wheel,
        TouchDown,
        TouchMove,
        TouchUp,
        Click,
        Quit,
        ReleaseAll,
        Axis,
        Screen,
        FrameTime
    };
    std::uint64_t frame = 0;
    Type type = Type::Quit;
    engine::Key key = engine::Key::A;
    engine::MouseButton button = engine::MouseButton::Left;
    engine::GamepadButton pad = engine::GamepadButton::A;
    engine::PadFamily family = engine::PadFamily::Generic;
    engine::Vec2 position;
    float amount = 0.0f;
    int touchId = 0;
    std::string path;
    int line = 0;
};

class InputScript {
public:
    /// Parses the whole text; on a malformed line, nothing with `error` naming the line.
    static std::optional<InputScript> parse(const std::string& text, std::string& error);
    static std::optional<InputScript> load(const std::string& file, std::string& error);
    /// One line of a script ("FRAME event args", a comment or nothing); false with `error` when
    /// it is malformed. A blank or comment line gives an event of no type (`isEvent` false).
    static bool parseLine(const std::string& line, InputEvent& event, bool& isEvent,
                          std::string& error);

    /// Adds an event after those of its frame already there.
    void add(const InputEvent& event);

    /// Feeds the events of `frame` into the engine's input (and presses buttons, quits, sizes
    /// the screen).
    void apply(std::uint64_t frame, engine::Engine& engine) const;
    /// The time the script gives `frame` ("dt"), or `fallback`.
    float frameTime(std::uint64_t frame, float fallback) const;
    /// One past the last frame given a time ("dt"): the frames a recorded session ran. Events
    /// after it (those of the frame in which the window was closed) never ran.
    std::uint64_t timedFrames() const;
    const std::vector<InputEvent>& events() const { return events_; }

private:
    std::vector<InputEvent> events_;  // sorted by frame, stable
};

}  // namespace app
