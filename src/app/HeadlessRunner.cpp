/*
 * Plays a run without a window. The input script comes from a recorded session or from the
 * options; then each turn of the loop feeds one frame's events and advances the engine by that
 * frame's time. The screenshot and the dump are written afterwards, and a failure there turns the
 * exit status to 1.
 */
#include "app/HeadlessRunner.h"

#include <cstdio>

#include "app/GameStart.h"
#include "app/Replay.h"
#include "app/Screenshot.h"
#include "engine/Engine.h"
#include "engine/ui/UiSystem.h"

namespace app {

int runHeadless(const RunOptions& given) {
    RunOptions options = given;
    std::optional<InputScript> script;
    if (!given.replayFile.empty()) {
        std::string error;
        std::optional<Replay> replay = Replay::load(given.replayFile, error);
        if (!replay) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        // Read before the script is moved out of the replay on the next line, and used instead of
        // `given` from here on.
        options = replay->runOptions(given);
        script = std::move(replay->script);
    } else {
        script = loadInputScript(options);
        if (!script) return 2;
    }
    std::unique_ptr<engine::Engine> game = startGame(options, true);
    if (!game) return 2;
    engine::Engine& engine = *game;

    engine::UiSystem ui;
    engine.dispatchPointers = [&] { ui.dispatch(engine.scene(), engine.input()); };
    // Without a frame count one frame runs; a count of 0 runs none, yet the files asked for are
    // still written.
    const std::uint64_t frames = options.frames.value_or(1);
    for (std::uint64_t frame = 0; frame < frames && !engine.quitRequested(); ++frame) {
        script->apply(frame, engine);
        engine.frame(script->frameTime(frame, options.dt));
    }

    int status = 0;
    std::string screenshotError;
    if (!options.screenshotFile.empty() &&
        !saveScreenshot(engine, options.width, options.height, options.screenshotFile,
                        screenshotError)) {
        std::fprintf(stderr, "%s\n", screenshotError.c_str());
        status = 1;
    }
    if (!options.dumpFile.empty() && !writeDump(engine, options.dumpFile)) status = 1;
    // The progress of this run was not stored: the log said why when it happened.
    if (engine.settings().failedSaves() > 0) status = 1;
    return status;
}

}  // namespace app
