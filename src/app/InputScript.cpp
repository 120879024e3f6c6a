/*
 * Turns lines of text into events stamped with a frame and plays them into the engine. Parsing
 * checks word counts and ranges up front, so playback applies the values as they are. The events
 * stay sorted by frame, and within a frame in the order they were written; playback, frame times
 * and later additions rely on that order for their searches. A frame's time is stored as an event
 * like the others, but the runner asks for it separately through frameTime().
 */
#include "app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <type_traits>

#include "app/RunOptions.h"
#include "engine/Engine.h"
#include "engine/core/FileReader.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiButton.h"

namespace app {

using engine::Vec2;

namespace {

// Splits at any run of whitespace, so an argument cannot contain a space: a scene path with one
// becomes two words and `click` refuses it by its word count.
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Pointer positions are window pixels and wheel turns notches; no window is this large and no
// wheel turns this far in a frame.
constexpr float kFarthestPixel = 1e6f;
constexpr float kMostNotches = 1000.0f;

/// A whole number, or a finite real one (no "inf", no "nan").
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    // from_chars takes no leading space or plus sign and stops at the first character that does
    // not fit. "12x" therefore stores 12 but leaves ptr before the x, and the call returns false;
    // `out` counts only when the result is true.
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(out)) return false;
    return ec == std::errc() && ptr == end;
}

/// A number within [-most, most]: never infinite, never "nan".
bool parseBounded(const std::string& text, float most, float& out) {
    return parseNumber(text, out) && std::abs(out) <= most;
}

constexpr float kLongestFrame = 1.0f;  // seconds; the engine caps a frame at 0.1 s anyway
// The messages in parseEvent write these limits out as digits, so a changed constant needs its
// message changed too.
constexpr int kLargestScreen = 8192;

bool parseButton(const std::string& text, engine::MouseButton& out) {
    if (text == "left")
        out = engine::MouseButton::Left;
    else if (text == "right")
        out = engine::MouseButton::Right;
    else if (text == "middle")
        out = engine::MouseButton::Middle;
    else
        return false;
    return true;
}

/// Reads one event from its words; empty string on success, otherwise what is wrong.
std::string parseEvent(const std::vector<std::string>& w, InputEvent& e) {
    using Type = InputEvent::Type;
    // The caller passes at least one word, so w[0] exists. Frames count from 0, which makes
    // kMostFrames itself one too many.
    if (!parseNumber(w[0], e.frame) || e.frame >= kMostFrames)
        return "'" + w[0] + "' is not a frame number (0 to " + std::to_string(kMostFrames - 1) +
               ")";
    if (w.size() < 2) return "missing event name";
    const std::string& name = w[1];
    // Counts the words after the frame and the name: "12 key_up W" has three words, so expect(1)
    // holds. It has to be tested before w[2] or later words are read, which is why it stands first
    // in each condition below.
    const auto expect = [&](std::size_t args) { return w.size() == args + 2; };
    // Reads two words without checking that they exist, so it may only run after expect() has
    // held.
    const auto vec = [&](std::size_t at, Vec2& out) {
        return parseBounded(w[at], kFarthestPixel, out.x) &&
               parseBounded(w[at + 1], kFarthestPixel, out.y);
    };
    if (name == "key_down" || name == "key_up") {
        if (!expect(1)) return name + " takes one key name";
        const auto key = engine::keyFromName(w[2]);
        if (!key) return "unknown key '" + w[2] + "'";
        e.type = name == "key_down" ? Type::KeyDown : Type::KeyUp;
        e.key = *key;
    } else if (name == "mouse_move") {
        if (!expect(2) || !vec(2, e.position))
            return "mouse_move takes X Y, pixels from -1000000 to 1000000";
        e.type = Type::MouseMove;
    } else if (name == "mouse_down" || name == "mouse_up") {
        if (!expect(1) || !parseButton(w[2], e.button))
            return name + " takes left, right or middle";
        e.type = name == "mouse_down" ? Type::MouseDown : Type::MouseUp;
    } else if (name == "pad_down" || name == "pad_up") {
        // The script writes `Start` and the lookup gets `Pad Start`. A wrong word count yields
        // nullopt without touching w[2] and ends in the same refusal.
        const auto pad = expect(1) ? engine::InputCode::fromName("Pad " + w[2]) : std::nullopt;
        if (!pad || pad->empty())
            return name + " takes a gamepad button (A, Start, LeftTrigger...)";
        e.type = name == "pad_down" ? Type::PadDown : Type::PadUp;
        e.pad = static_cast<engine::GamepadButton>(pad->code);
    } else if (name == "pad_type") {
        const auto family = expect(1) ? engine::padFamilyFromName(w[2]) : std::nullopt;
        if (!family) return "pad_type takes xbox, playstation, nintendo or generic";
        e.type = Type::PadType;
        e.family = *family;
    } else if (name == "wheel") {
        if (!expect(1) || !parseBounded(w[2], kMostNotches, e.amount))
            return "wheel takes a number of notches from -1000 to 1000";
        e.type = Type::Wheel;
    } else if (name == "touch_down" || name == "touch_move") {
        // The ID is parsed as an int, so it must be a whole number; the position follows it and
        // starts at word 3.
        if (!expect(3) || !parseNumber(w[2], e.touchId) || !vec(3, e.position))
            return name + " takes ID X Y, pixels from -1000000 to 1000000";
        e.type = name == "touch_down" ? Type::TouchDown : Type::TouchMove;
    } else if (name == "touch_up") {
        if (!expect(1) || !parseNumber(w[2], e.touchId)) return "touch_up takes ID";
        e.type = Type::TouchUp;
    } else if (name == "click") {
        if (!expect(1)) return "click takes one scene path";
        e.type = Type::Click;
        e.path = w[2];
    } else if (name == "quit") {
        if (!expect(0)) return "quit takes nothing";
        e.type = Type::Quit;
    } else if (name == "release_all") {
        if (!expect(0)) return "release_all takes nothing";
        e.type = Type::ReleaseAll;
    } else if (name == "axis") {
        // parseNumber has already refused "nan", which would slip through both range tests because
        // comparisons with it are false. The value goes into `amount` and the axis name into
        // `path`, the field that `click` uses for its scene path.
        if (!expect(2) || !parseNumber(w[2], e.amount) || e.amount < -1.0f || e.amount > 1.0f)
            return "axis takes a VALUE from -1 to 1 and a NAME";
        e.type = Type::Axis;
        e.path = w[3];
    } else if (name == "screen") {
        // vec() alone would allow negative and far larger values, so the screen's own narrower
        // range is tested on top of it.
        if (!expect(2) || !vec(2, e.position) || e.position.x < 1 || e.position.y < 1 ||
            e.position.x > kLargestScreen || e.position.y > kLargestScreen)
            return "screen takes a WIDTH and a HEIGHT from 1 to 8192";
        e.type = Type::Screen;
    } else if (name == "dt") {
        if (!expect(1) || !parseNumber(w[2], e.amount) || e.amount < 0.0f ||
            e.amount > kLongestFrame)
            return "dt takes the frame's time, 0 to 1 seconds";
        e.type = Type::FrameTime;
    } else {
        return "unknown event '" + name + "'";
    }
    return "";
}

}  // namespace

bool InputScript::parseLine(const std::string& text, InputEvent& event, bool& isEvent,
                            std::string& error) {
    std::string line = text;
    // Everything from the first '#' is dropped, in the middle of a line too: "5 wheel 2 # zoom"
    // becomes "5 wheel 2". No argument can therefore contain that character.
    if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    const std::vector<std::string> words = splitWords(line);
    isEvent = !words.empty();
    if (!isEvent) return true;
    error = parseEvent(words, event);
    return error.empty();
}

std::optional<InputScript> InputScript::parse(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        // A fresh event for each line: parseEvent sets only the fields its type uses, and the rest
        // must keep their defaults rather than values from the line before.
        InputEvent event;
        event.line = lineNumber;
        bool isEvent = false;
        std::string problem;
        if (!parseLine(line, event, isEvent, problem)) {
            error = "line " + std::to_string(lineNumber) + ": " + problem;
            return std::nullopt;
        }
        if (isEvent) script.events_.push_back(event);
    }
    // Lines may come in any frame order. The sort has to be stable, because "5 key_down W"
    // followed by "5 key_up W" must still press before it releases.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    return script;
}

void InputScript::add(const InputEvent& event) {
    // Finds the first event of a later frame: with frames 1, 3, 3, 5 a new event for 3 goes in
    // front of the 5. That keeps the list sorted without sorting again.
    const auto after =
        std::upper_bound(events_.begin(), events_.end(), event.frame,
                         [](std::uint64_t frame, const InputEvent& e) { return frame < e.frame; });
    events_.insert(after, event);
}

std::optional<InputScript> InputScript::load(const std::string& file, std::string& error) {
    const engine::FileText text = engine::readFile(file, engine::kMaxInputScriptBytes);
    if (!text.ok()) {
        error = "input script " + file + ": " + text.error;
        return std::nullopt;
    }
    std::optional<InputScript> script = parse(text.text, error);
    if (!script) error = file + ": " + error;
    return script;
}

namespace {

// Presses a button through its scene path, with no pointer position involved. A click that cannot
// be carried out is only logged and the run goes on: a warning when the object or its button is
// missing, an info line when it is hidden or not interactable.
void clickButton(engine::Engine& engine, const std::string& path) {
    engine::SceneObject* object = engine.scene() ? engine.scene()->find(path) : nullptr;
    if (!object) {
        engine.log().warning("input script: no object at '" + path + "' to click");
        return;
    }
    engine::UiButton* button = object->getComponent<engine::UiButton>();
    if (!button) {
        engine.log().warning("input script: '" + path + "' has no button to click");
        return;
    }
    // A player can only press what is on screen.
    if (!object->activeInHierarchy() || !button->enabled()) {
        engine.log().info("input script: button '" + path + "' is not shown");
        return;
    }
    if (!button->click())
        engine.log().info("input script: button '" + path + "' is not interactable");
}

}  // namespace

void InputScript::apply(std::uint64_t frame, engine::Engine& engine) const {
    using Type = InputEvent::Type;
    engine::Input& input = engine.input();
    // Lands on the first event of this frame or, if it has none, on a later one, and then the loop
    // ends at once. No position is kept between calls.
    auto it = std::lower_bound(events_.begin(), events_.end(), frame,
                               [](const InputEvent& e, std::uint64_t f) { return e.frame < f; });
    for (; it != events_.end() && it->frame == frame; ++it) {
        const InputEvent& e = *it;
        switch (e.type) {
            case Type::KeyDown:
                input.pressKey(e.key);
                break;
            case Type::KeyUp:
                input.releaseKey(e.key);
                break;
            case Type::MouseMove:
                input.moveMouse(e.position);
                break;
            case Type::MouseDown:
                input.pressMouse(e.button);
                break;
            case Type::MouseUp:
                input.releaseMouse(e.button);
                break;
            case Type::PadDown:
                input.pressGamepad(e.pad);
                break;
            case Type::PadUp:
                input.releaseGamepad(e.pad);
                break;
            case Type::PadType:
                input.setPadFamily(e.family);
                break;
            case Type::Wheel:
                input.scroll(e.amount);
                break;
            case Type::TouchDown:
                input.touchDown(e.touchId, e.position);
                break;
            case Type::TouchMove:
                input.touchMove(e.touchId, e.position);
                break;
            case Type::TouchUp:
                input.touchUp(e.touchId);
                break;
            case Type::Click:
                clickButton(engine, e.path);
                break;
            case Type::Quit:
                engine.quit();
                break;
            case Type::ReleaseAll:
                input.releaseAll();
                break;
            case Type::Axis:
                // An axis is registered when the script first sets it, and the test keeps later
                // events from registering it again.
                if (!input.hasVirtualAxis(e.path)) input.registerVirtualAxis(e.path);
                input.setVirtualAxis(e.path, e.amount);
                break;
            case Type::Screen:
                engine.setScreenSize(e.position);
                break;
            // Nothing to feed: frameTime() reads these. The case is listed so that the switch
            // names every type, which lets a compiler warn when a new one is left out.
            case Type::FrameTime:
                break;
        }
    }
}

std::uint64_t InputScript::timedFrames() const {
    // The list is sorted, so the first time met from the back belongs to the last timed frame.
    // Times for frames 0 to 99 give 100; a script without any gives 0.
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
        if (it->type == InputEvent::Type::FrameTime) return it->frame + 1;
    return 0;
}

float InputScript::frameTime(std::uint64_t frame, float fallback) const {
    auto it = std::lower_bound(events_.begin(), events_.end(), frame,
                               [](const InputEvent& e, std::uint64_t f) { return e.frame < f; });
    // If a frame has been given two times, the one written first wins.
    for (; it != events_.end() && it->frame == frame; ++it)
        if (it->type == InputEvent::Type::FrameTime) return it->amount;
    return fallback;
}

}  // namespace app
