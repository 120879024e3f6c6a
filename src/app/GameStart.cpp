/*
 * startGame makes the engine, applies the command line's choices to it and only then loads the
 * scene, so the load already finds them in place. The --set values go in as a scene edit,
 * installed before loadSceneNow so that the first load gets them too. loadInputScript and
 * writeDump handle the files for a run's input and its final state, and both print their own error
 * messages.
 */
#include "app/GameStart.h"

#include <cstdio>
#include <fstream>

#include "app/FieldOverride.h"
#include "app/GameCatalogue.h"
#include "engine/Engine.h"
#include "engine/StateDump.h"
#include "engine/content/Problems.h"
#include "engine/core/KeyboardLayout.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "interface/Tactical_Overlay.h"

namespace app {

namespace {

void printProblems(const std::string& heading, const engine::Problems& problems) {
    if (!heading.empty()) std::fprintf(stderr, "%s\n", heading.c_str());
    for (const engine::Problem& p : problems.list)
        std::fprintf(stderr, "%s\n", p.describe().c_str());
}

void showTacticalView(engine::Engine& game) {
    std::vector<Tarvolin::Tactical_Overlay*> views;
    game.scene()->root().getComponentsInChildren(views, true);
    for (Tarvolin::Tactical_Overlay* view : views) view->shown = true;
}

}  // namespace

std::unique_ptr<engine::Engine> startGame(const RunOptions& options, bool headless) {
    engine::EngineOptions engineOptions;
    engineOptions.assetsDir = options.assetsDir;
    engineOptions.settingsDir = options.settingsDir;
    engineOptions.seed = options.seed;
    engineOptions.headless = headless;
    auto game = std::make_unique<engine::Engine>(engineOptions, gameCatalogue());
    // A headless run that takes no picture draws nothing: its pictures are never decoded.
    if (headless && options.screenshotFile.empty() && !options.control)
        game->assets().setPictureDecoding(engine::AssetStore::PictureDecoding::OnUse);
    // An empty option leaves the scheme the settings already hold.
    if (!options.inputScheme.empty()) game->settings().setInputScheme(options.inputScheme);
    // A null layout leaves the input's own in place.
    if (const engine::KeyboardLayout* layout =
            engine::KeyboardLayout::fixed(options.keyboardLayout))
        game->input().setKeyboardLayout(*layout);
    game->setScreenSize({static_cast<float>(options.width), static_cast<float>(options.height)});

    // The overrides act as if the scene said them: before set-up copies or derives anything,
    // and again whenever the scene is loaded anew.
    engine::Engine* host = game.get();
    game->setSceneEdit(options.scene, [host, sets = options.sets](engine::SceneObject& top,
                                                                  engine::Problems& problems) {
        // The result is not needed here: a failed override leaves its problem in the list, and
        // going on lets one run report all the bad ones.
        for (const std::string& set : sets) applyFieldOverride(*host, top, set, problems);
    });
    engine::Problems problems;
    if (!game->loadSceneNow(options.scene, problems)) {
        printProblems("scene '" + options.scene + "' was not loaded:", problems);
        // Returning here also destroys the engine, as `game` still owns it.
        return nullptr;
    }
    // Done after the load, because the views are components of the scene's objects.
    if (options.overlay) showTacticalView(*game);
    return game;
}

std::optional<InputScript> loadInputScript(const RunOptions& options) {
    // No file means an empty script, while nothing is returned only when a named file failed to
    // load, so a caller can tell the two apart.
    if (options.inputFile.empty()) return InputScript();
    std::string error;
    std::optional<InputScript> script = InputScript::load(options.inputFile, error);
    if (!script) std::fprintf(stderr, "%s\n", error.c_str());
    return script;
}

bool writeDump(engine::Engine& engine, const std::string& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // Invalid UTF-8 in the state is replaced, since the default handler would throw and leave the
    // file without its dump.
    out << engine::dumpState(engine).dump(1, ' ', false, nlohmann::json::error_handler_t::replace)
        << "\n";
    // Closing flushes: a full disk shows only then.
    out.close();
    // One test covers opening, writing and closing: a stream that failed to open or write stays
    // failed.
    if (!out) std::fprintf(stderr, "cannot write dump %s\n", file.c_str());
    return static_cast<bool>(out);
}

}  // namespace app
