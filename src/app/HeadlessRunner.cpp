#include "app/HeadlessRunner.h"

#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/FieldOverride.h"
#include "app/InputScript.h"
#include "app/Screenshot.h"
#include "engine/Engine.h"
#include "engine/Problems.h"
#include "engine/Scene.h"
#include "engine/StateDump.h"
#include "engine/UiSystem.h"

namespace app {

namespace {

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

void printProblems(const engine::Problems& problems) {
    for (const engine::Problem& p : problems.list) std::fprintf(stderr, "%s\n", p.describe().c_str());
}

}  // namespace

int runHeadless(const HeadlessOptions& options) {
    engine::EngineOptions engineOptions;
    engineOptions.assetsDir = options.assetsDir;
    engineOptions.settingsDir = options.settingsDir;
    engineOptions.seed = options.seed;
    engineOptions.headless = true;
    engine::Engine engine(engineOptions);
    engine.setScreenSize({static_cast<float>(options.width), static_cast<float>(options.height)});

    std::optional<InputScript> script = InputScript();
    if (!options.inputFile.empty()) {
        std::string error;
        script = InputScript::load(options.inputFile, error);
        if (!script) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }

    const std::string sceneName =
        options.scene.empty() && !engine.project().scenes.empty() ? engine.project().scenes.front() : options.scene;
    engine::Problems problems;
    if (!engine.loadSceneNow(sceneName, problems)) {
        std::fprintf(stderr, "scene '%s' was not loaded:\n", sceneName.c_str());
        printProblems(problems);
        return 2;
    }
    for (const std::string& set : options.sets)
        applyFieldOverride(engine, set, problems);
    if (!problems.empty()) {
        printProblems(problems);
        return 2;
    }

    engine::UiSystem ui;
    engine.dispatchPointers = [&] { ui.dispatch(engine); };
    for (std::uint64_t frame = 0; frame < options.frames && !engine.quitRequested(); ++frame) {
        script->apply(frame, engine);
        engine.frame(options.dt);
    }

    int status = 0;
    std::string screenshotError;
    if (!options.screenshotFile.empty() &&
        !saveScreenshot(engine, options.width, options.height, options.screenshotFile, screenshotError)) {
        std::fprintf(stderr, "%s\n", screenshotError.c_str());
        status = 1;
    }
    if (!options.dumpFile.empty() && !writeFile(options.dumpFile, engine::dumpState(engine).dump(1) + "\n")) {
        std::fprintf(stderr, "cannot write dump %s\n", options.dumpFile.c_str());
        status = 1;
    }
    return status;
}

}  // namespace app
