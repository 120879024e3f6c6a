/*
 * Runs a game in an SDL window. runWindowGame turns the options into a game, a replay or an input
 * script, and an optional recorder; runWindow starts SDL, runs a WindowLoop and shuts SDL down
 * again. Each pass of the loop feeds the engine's input from live events and a script, or from a
 * replay alone, then runs one engine frame and presents the picture. Recorded lines carry frame_,
 * which moves on right after the engine's frame.
 */
#include "app/WindowRunner.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include <SDL.h>

#include "app/DrawTally.h"
#include "app/GameStart.h"
#include "app/Gamepads.h"
#include "app/InputScript.h"
#include "app/Replay.h"
#include "app/RunOptions.h"
#include "app/SdlHandles.h"
#include "app/WindowIcon.h"
#include "app/WindowPlacing.h"
#include "engine/Engine.h"
#include "engine/content/Settings.h"
#include "engine/draw/Renderer.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {

using engine::Key;

/// The key at a scancode: SDL numbers keys by their USB usage, as Key does.
std::optional<Key> keyOf(SDL_Scancode code) {
    if (!engine::isKeyboardKey(static_cast<int>(code))) return std::nullopt;
    return static_cast<Key>(code);
}

/// The layout of the player's keyboard as the system reports it.
class SystemKeyboardLayout final : public engine::KeyboardLayout {
public:
    std::int32_t keyCodeOf(Key key) const override {
        return SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(key));
    }
};

std::optional<engine::MouseButton> mouseButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return engine::MouseButton::Left;
        case SDL_BUTTON_RIGHT:
            return engine::MouseButton::Right;
        case SDL_BUTTON_MIDDLE:
            return engine::MouseButton::Middle;
        default:
            return std::nullopt;
    }
}

// Serves a single run, since closed_ and frame_ are not set back. It keeps references to the
// engine and the options, so both must outlive it.
class WindowLoop {
public:
    WindowLoop(engine::Engine& engine, const WindowOptions& options)
        : engine_(engine), options_(options) {}

    int run();

private:
    bool open();
    SDL_Rect chooseWindow();
    void chooseInterfaceScale();
    void rememberWindow();
    void pollEvents();
    void listen(bool on);
    void recordClicks(std::uint64_t frame);
    static std::string exactSeconds(float seconds);
    void handle(const SDL_Event& event);
    void handleKey(const SDL_KeyboardEvent& key, bool down);
    void toggleFullscreen();
    void followFullscreenSetting();
    void switchFullscreen(bool on);
    void placeWindowed();
    void updateSizes();
    void updateSystemCursor();
    engine::Vec2 toScreen(float windowX, float windowY) const;
    void waitForFrameCap(Uint64 frameStart) const;
    // Without a limit the loop goes on until something closes it; with a limit of 3 it runs frames
    // 0, 1 and 2.
    bool wanted(std::uint64_t frame) const { return !options_.frames || frame < *options_.frames; }

    engine::Engine& engine_;
    const WindowOptions& options_;
    // Declared before the renderer so that it is destroyed after it: members go in reverse order,
    // and an SDL renderer belongs to its window.
    WindowHandle window_;
    RendererHandle sdlRenderer_;
    engine::Renderer* renderer_ = nullptr;  // while the loop runs
    Gamepads gamepads_;
    engine::Vec2 windowSize_;
    engine::Vec2 outputSize_;
    engine::Vec2 recordedScreen_;
    std::uint64_t frame_ = 0;
    SDL_Rect windowed_{0, 0, 0, 0};  // where the window was before it went fullscreen
    SDL_Rect opened_{0, 0, 0, 0};    // where it opened
    bool closed_ = false;
    // -1 matches neither SDL_ENABLE nor SDL_DISABLE, so the first check sets the cursor.
    int systemCursorShown_ = -1;
};

std::vector<Display> displays() {
    std::vector<Display> found;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds, usable;
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        if (SDL_GetDisplayUsableBounds(i, &usable) != 0) usable = bounds;
        found.push_back(
            {{bounds.x, bounds.y, bounds.w, bounds.h}, {usable.x, usable.y, usable.w, usable.h}});
    }
    return found;
}

/// The size asked for on the command line, else the window as the player left it when that still
/// suits the displays, else one fitted to the display.
SDL_Rect WindowLoop::chooseWindow() {
    if (options_.sizeGiven)
        return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width, options_.height};
    const WindowPlace place = placeWindow(engine_.settings().window(), displays());
    if (!place.problem.empty())
        engine_.log().warning("settings file " + engine_.settings().filePath() + ", " +
                              place.problem);
    const int centred = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(place.display));
    return {place.centred ? centred : place.x, place.centred ? centred : place.y, place.width,
            place.height};
}

/// Until the player chooses, the interface starts at the size that suits the display. A
/// recorded or replayed session keeps the scale it names, so that its clicks land where they did.
void WindowLoop::chooseInterfaceScale() {
    engine::Settings& settings = engine_.settings();
    // When recording, the header already holds the scale by the time the window opens, so a change
    // here would make the game differ from its recording.
    if (settings.interfaceScaleChosen() || options_.replay || options_.recorder) return;
    const int display = std::max(SDL_GetWindowDisplayIndex(window_.get()), 0);
    SDL_DisplayMode mode{};
    float diagonal = 0.0f, horizontal = 0.0f, vertical = 0.0f;
    if (SDL_GetDesktopDisplayMode(display, &mode) != 0 ||
        SDL_GetDisplayDPI(display, &diagonal, &horizontal, &vertical) != 0)
        return;
    settings.setDefaultInterfaceScale(startingInterfaceScale(mode.h, vertical));
}

/// Keeps where the window is, and its size when not fullscreen, for the next start.
void WindowLoop::rememberWindow() {
    if (options_.replay || !window_) return;
    // In fullscreen the window's own size is the display's, so the place kept from before is used.
    // A game that started fullscreen and stayed so has none: windowed_ is still 0x0, and the
    // stored place is left as it was.
    SDL_Rect now = windowed_;
    if (!(SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP)) {
        SDL_GetWindowPosition(window_.get(), &now.x, &now.y);
        SDL_GetWindowSize(window_.get(), &now.w, &now.h);
    }
    if (now.w > 0 && now.h > 0) engine_.settings().setWindow({now.x, now.y, now.w, now.h});
}

bool WindowLoop::open() {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (engine_.settings().fullscreen()) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Kept even when starting fullscreen, as placeWindowed goes back to it when fullscreen is
    // first left.
    opened_ = chooseWindow();
    window_.reset(SDL_CreateWindow(options_.title.c_str(), opened_.x, opened_.y, opened_.w,
                                   opened_.h, flags));
    if (!window_) {
        engine_.log().error(std::string("cannot open the window: ") + SDL_GetError());
        return false;
    }
    // A size from the command line gets no minimum, since SDL would enlarge a smaller window to
    // it.
    if (!options_.sizeGiven)
        SDL_SetWindowMinimumSize(window_.get(), kLeastWindowWidth, kLeastWindowHeight);
    setWindowIcon(window_.get(), engine_);
    chooseInterfaceScale();
    static const SystemKeyboardLayout systemLayout;
    engine_.input().setKeyboardLayout(systemLayout);
    const Uint32 vsync = options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    sdlRenderer_.reset(SDL_CreateRenderer(window_.get(), -1, vsync));
    if (!sdlRenderer_)
        sdlRenderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!sdlRenderer_) {
        engine_.log().error(std::string("cannot draw into the window: ") + SDL_GetError());
        return false;
    }
    updateSizes();
    return true;
}

void WindowLoop::updateSizes() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    windowSize_ = {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
    int pw = 0, ph = 0;
    // On a high-density display the output can have more pixels than the window has units. When
    // SDL cannot tell, the two are taken as equal.
    if (SDL_GetRendererOutputSize(sdlRenderer_.get(), &pw, &ph) != 0 || pw <= 0 || ph <= 0) {
        pw = w;
        ph = h;
    }
    outputSize_ = {static_cast<float>(std::max(pw, 1)), static_cast<float>(std::max(ph, 1))};
    if (options_.replay) return;  // the replay sizes the screen as the session had it
    engine_.setScreenSize(outputSize_);
    if (options_.recorder && outputSize_ != recordedScreen_) {
        recordedScreen_ = outputSize_;
        options_.recorder->write(frame_, "screen " +
                                             std::to_string(static_cast<int>(outputSize_.x)) + " " +
                                             std::to_string(static_cast<int>(outputSize_.y)));
    }
}

engine::Vec2 WindowLoop::toScreen(float windowX, float windowY) const {
    // Mouse events come in window units with y going down, while the engine's screen is in pixels
    // with y going up. For a 1280x720 window with a 2560x1440 output, (640, 180) becomes (1280,
    // 1080). updateSizes keeps both divisors at 1 or more.
    const float sx = outputSize_.x / windowSize_.x;
    const float sy = outputSize_.y / windowSize_.y;
    return {windowX * sx, outputSize_.y - windowY * sy};
}

/// The options screen switches fullscreen in the settings; the window follows.
void WindowLoop::followFullscreenSetting() {
    const bool wanted = engine_.settings().fullscreen();
    const bool now = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (wanted != now) switchFullscreen(wanted);
}

void WindowLoop::toggleFullscreen() {
    switchFullscreen(!engine_.settings().fullscreen());
}

// Without a window manager nothing answers a fullscreen request, and SDL is told no size: it takes
// the window for as large as the screen while it stays as it was, and the picture is cropped. So
// the window is first placed over its display as a plain window, and put back by hand after
// fullscreen; with a window manager both agree with what it does anyway.
void WindowLoop::switchFullscreen(bool on) {
    const bool was = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (on && !was) {
        // This comes before the window is stretched over the display: rememberWindow stores the
        // place for the next start, and windowed_ keeps it for leaving fullscreen. Any later, both
        // would read the display's size.
        rememberWindow();
        SDL_GetWindowPosition(window_.get(), &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_.get(), &windowed_.w, &windowed_.h);
        SDL_Rect display;
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_.get()), &display) == 0) {
            SDL_SetWindowPosition(window_.get(), display.x, display.y);
            SDL_SetWindowSize(window_.get(), display.w, display.h);
        }
    }
    if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        engine_.log().warning(std::string("cannot switch fullscreen: ") + SDL_GetError());
        // The window's real state goes into the settings; otherwise followFullscreenSetting would
        // find the two different and try again after each frame.
        on = was;
    }
    engine_.settings().setFullscreen(on);
    // Also reached when switching on has failed, and then takes the window back from the display's
    // size to its former one.
    if (!on) placeWindowed();
    updateSizes();
}

void WindowLoop::placeWindowed() {
    if (windowed_.w <= 0 || windowed_.h <= 0) windowed_ = opened_;  // it started fullscreen
    SDL_SetWindowSize(window_.get(), windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_.get(), windowed_.x, windowed_.y);
}

void WindowLoop::handleKey(const SDL_KeyboardEvent& key, bool down) {
    const bool altEnter = key.keysym.scancode == SDL_SCANCODE_RETURN && (key.keysym.mod & KMOD_ALT);
    // Only the first press counts: a held key sends repeats, which would flip fullscreen back and
    // forth.
    if (down && !key.repeat && (key.keysym.scancode == SDL_SCANCODE_F11 || altEnter)) {
        toggleFullscreen();
        return;
    }
    const std::optional<Key> mapped = keyOf(key.keysym.scancode);
    if (!mapped) return;
    if (down)
        engine_.input().pressKey(*mapped);
    else
        engine_.input().releaseKey(*mapped);
}

void WindowLoop::handle(const SDL_Event& event) {
    engine::Input& input = engine_.input();
    switch (event.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_KEYMAPCHANGED:
            input.keyboardLayoutChanged();
            break;
        // The screen's texture is kept from frame to frame and sent only where it changed.
        case SDL_RENDER_TARGETS_RESET:
            if (renderer_) renderer_->redrawWhole();
            break;
        case SDL_RENDER_DEVICE_RESET:
            if (renderer_) renderer_->screenLost();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateSizes();
            // A key let go while another window has the focus may send no release here, so
            // everything held is released now.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.releaseAll();
            break;
        case SDL_KEYDOWN:
            handleKey(event.key, true);
            break;
        case SDL_KEYUP:
            handleKey(event.key, false);
            break;
        case SDL_MOUSEMOTION:
            // SDL also reports touches as events of a made-up mouse. They are dropped, because the
            // finger events below already feed the same touch.
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                input.moveMouse(toScreen(static_cast<float>(event.motion.x),
                                         static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            // The pointer moves first, so that the press lands where the button event says even
            // when no motion came before it. A button without a mapping still moves it.
            input.moveMouse(
                toScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            const auto button = mouseButtonOf(event.button.button);
            if (!button) break;
            if (event.type == SDL_MOUSEBUTTONDOWN)
                input.pressMouse(*button);
            else
                input.releaseMouse(*button);
            break;
        }
        case SDL_MOUSEWHEEL: {
            const float notches = event.wheel.preciseY;
            input.scroll(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // fingerId has 64 bits; the mask keeps the low 31, so the id is not negative as an
            // int.
            const int id = static_cast<int>(event.tfinger.fingerId & 0x7fffffff);
            // Finger positions run from 0 to 1 with y going down: (0.25, 0.25) on a 1280x720
            // output becomes (320, 540).
            const engine::Vec2 at{event.tfinger.x * outputSize_.x,
                                  (1.0f - event.tfinger.y) * outputSize_.y};
            if (event.type == SDL_FINGERDOWN)
                input.touchDown(id, at);
            else if (event.type == SDL_FINGERMOTION)
                input.touchMove(id, at);
            else
                input.touchUp(id);
            break;
        }
        default:
            gamepads_.handle(event, input);
            break;
    }
}

void WindowLoop::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // A replay takes no live input but can still be closed. The queue is emptied either way,
        // so that the desktop does not take the window for hung.
        if (!options_.replay)
            handle(event);
        else if (event.type == SDL_QUIT)
            closed_ = true;
    }
}

/// While recording, every feed of the engine's input is written with the frame it goes to.
void WindowLoop::listen(bool on) {
    if (!options_.recorder) return;
    if (on)
        engine_.input().setJournal(
            [this](const std::string& line) { options_.recorder->write(frame_, line); });
    else
        engine_.input().setJournal(nullptr);
}

void WindowLoop::recordClicks(std::uint64_t frame) {
    if (!options_.recorder) return;
    // Clicks in a script name a path rather than a position and are copied from the script's own
    // events. The search for the frame's first event needs them sorted by frame. The script must
    // be set, as it is in the only branch that calls this.
    const std::vector<InputEvent>& events = options_.script->events();
    auto it = std::lower_bound(events.begin(), events.end(), frame,
                               [](const InputEvent& e, std::uint64_t f) { return e.frame < f; });
    for (; it != events.end() && it->frame == frame; ++it)
        if (it->type == InputEvent::Type::Click)
            options_.recorder->write(frame_, "click " + it->path);
}

std::string WindowLoop::exactSeconds(float seconds) {
    char text[32];
    // Nine significant digits bring a float back exactly: 1/60 is written as 0.0166666675, and the
    // replay can run with the very same step.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(seconds));
    return text;
}

void WindowLoop::updateSystemCursor() {
    const int wanted = engine_.cursor().custom() ? SDL_DISABLE : SDL_ENABLE;
    if (wanted == systemCursorShown_) return;
    systemCursorShown_ = wanted;
    SDL_ShowCursor(wanted);
}

void WindowLoop::waitForFrameCap(Uint64 frameStart) const {
    // Zero or less means no cap. At 60 frames a second a frame has 16.67 ms; after 10 ms of work
    // 6.67 remain, and the cast to whole milliseconds asks for a delay of 6.
    if (options_.maxFramesPerSecond <= 0) return;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double least = 1.0 / options_.maxFramesPerSecond;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
    if (spent < least) SDL_Delay(static_cast<Uint32>((least - spent) * 1000.0));
}

int WindowLoop::run() {
    if (!open()) return 1;
    engine::Renderer renderer(sdlRenderer_.get(), engine_.drawSources());
    renderer_ = &renderer;
    engine::UiSystem ui;
    engine_.dispatchPointers = [&] { ui.dispatch(engine_.scene(), engine_.input()); };
    engine_.draw = [&] { renderer.draw(); };

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    DrawTally drawn;
    for (std::uint64_t frame = 0; !closed_ && !engine_.quitRequested() && wanted(frame); ++frame) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        listen(true);
        pollEvents();
        float dt = static_cast<float>(static_cast<double>(frameStart - last) / frequency);
        last = frameStart;
        updateSizes();
        updateSystemCursor();
        if (!options_.replay) gamepads_.aimPointer(engine_.input(), outputSize_);
        listen(false);
        if (closed_) break;
        if (options_.replay) {
            if (frame_ >= options_.replay->timedFrames()) break;
            options_.replay->apply(frame_, engine_);
            // The recorded time replaces the measured one, so that the game takes the same steps
            // on a faster or slower machine.
            dt = options_.replay->frameTime(frame_, dt);
        } else if (options_.script) {
            // A scripted session is recorded as it was played, its clicks too.
            listen(true);
            options_.script->apply(frame, engine_);
            listen(false);
            recordClicks(frame);
        }
        if (options_.recorder) options_.recorder->write(frame_, "dt " + exactSeconds(dt));
        engine_.frame(dt);
        ++frame_;  // what follows belongs to the next frame
        // Runs after frame_ has moved on, because a switch can write a screen line through
        // updateSizes: one made during frame 7 is recorded as the size for frame 8.
        followFullscreenSetting();
        // Presenting leaves SDL's back buffer undefined, so a picture is drawn even when there is
        // no scene.
        if (!engine_.scene()) renderer.draw();
        SDL_RenderPresent(sdlRenderer_.get());
        drawn.add(renderer.lastFrame());
        waitForFrameCap(frameStart);
    }
    rememberWindow();
    renderer_ = nullptr;
    if (options_.drawStats) std::printf("%s\n", drawn.summary().c_str());
    // Both callbacks refer to ui and renderer, which end with this method, while the engine lives
    // on: runWindowGame may still dump it.
    engine_.dispatchPointers = nullptr;
    engine_.draw = nullptr;
    return 0;
}

constexpr const char* kNoDisplay =
    "no display was found to open the window on (DISPLAY and WAYLAND_DISPLAY name none that "
    "answers); run with --headless to play without a window";

/// SDL falls back on a window no one sees when no display answers; that window is used only when
/// the player asked for it by name (SDL_VIDEODRIVER).
bool invisibleWithoutAsking() {
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

}  // namespace

int runWindow(engine::Engine& engine, const WindowOptions& options) {
    constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        engine.log().error(std::string("cannot start the window system: ") + SDL_GetError() + "; " +
                           kNoDisplay);
        return 1;
    }
    // Asked only after SDL has started, because no driver is current before that; the start is
    // undone before returning.
    if (invisibleWithoutAsking()) {
        SDL_QuitSubSystem(kSubsystems);
        engine.log().error(kNoDisplay);
        return 1;
    }
    int status = 0;
    {
        // The block destroys the loop, and with it the renderer and the window, before the video
        // subsystem shuts down.
        WindowLoop loop(engine, options);
        status = loop.run();
    }
    SDL_QuitSubSystem(kSubsystems);
    return status;
}

}  // namespace app

namespace app {

// Returns 2 when the replay, the script or the game cannot be loaded, and 1 when the window, the
// recording or the dump fails.
int runWindowGame(const RunOptions& given) {
    RunOptions options = given;
    std::optional<Replay> replay;
    std::optional<InputScript> script;
    std::string error;
    if (!given.replayFile.empty()) {
        replay = Replay::load(given.replayFile, error);
        if (!replay) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        // Done before startGame, so that the game starts with the session's scene, seed and
        // settings instead of those given.
        options = replay->runOptions(given);
    } else {
        script = loadInputScript(options);
        if (!script) return 2;
    }
    std::unique_ptr<engine::Engine> game = startGame(options, false);
    if (!game) return 2;
    WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    window.sizeGiven = options.sizeGiven;
    window.frames = options.frames;
    window.drawStats = options.drawStats;
    // These point into script and replay above, which must stay in place until runWindow has
    // returned. One of the two is set, the other is null.
    window.script = script ? &*script : nullptr;
    window.replay = replay ? &replay->script : nullptr;
    ReplayWriter recorder;
    if (!options.recordFile.empty()) {
        // Opened before the window, so that the header stands ahead of the screen line written
        // while the window opens. Scheme and scale come from the game's settings, since the
        // options may name no scheme.
        if (!recorder.open(options.recordFile, options, game->settings().inputScheme(), error,
                           game->settings().interfaceScale())) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        window.recorder = &recorder;
    }
    int status = runWindow(*game, window);
    // The last buffered lines are written only here, so a full disk may first show at this point,
    // after a game that ran to its end.
    if (recorder.isOpen() && !recorder.finish()) {
        std::fprintf(stderr, "the replay %s was not written whole\n", options.recordFile.c_str());
        status = 1;
    }
    // The dump holds the state after the last frame and is written even when the window or the
    // recording failed.
    if (!options.dumpFile.empty() && !writeDump(*game, options.dumpFile)) status = 1;
    return status;
}

}  // namespace app
