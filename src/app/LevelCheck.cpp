/*
 * Builds each scene named, or the whole build list when none is, and prints either "ok" or its
 * problems. A bad scene does not stop the loop, so one run reports on all of them.
 */
#include "app/LevelCheck.h"

#include <cstdio>

#include "app/GameCatalogue.h"

#include "engine/Engine.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Problems.h"

namespace app {

int checkLevels(const std::string& assetsDir, const std::vector<std::string>& targets) {
    engine::EngineOptions options;
    options.assetsDir = assetsDir;
    // Keeps the check away from the player's own settings folder, which an empty name could lead
    // to.
    options.settingsDir = "/nonexistent-tarvolin-check";
    engine::Engine engine(options, gameCatalogue());
    std::vector<std::string> list = targets;
    if (list.empty()) list = engine.project().scenes;
    int status = 0;
    for (const std::string& target : list) {
        // Fresh for each target, so the count and the list below belong to it alone.
        engine::Problems problems;
        engine::ContentLoader loader = engine.contentLoader();
        if (loader.buildScene(target, problems)) {
            std::printf("%s: ok\n", target.c_str());
            continue;
        }
        status = 2;
        std::printf("%s: %zu problem%s\n", target.c_str(), problems.size(),
                    problems.size() == 1 ? "" : "s");
        for (const engine::Problem& p : problems.list) std::printf("  %s\n", p.describe().c_str());
    }
    return status;
}

}  // namespace app
