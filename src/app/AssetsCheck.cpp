/*
 * Both checks gather engine::Problems and pass them to report, which prints one line for each and
 * gives the 2 they return. The folder check goes in stages: the sprite table is not asked for its
 * problems until project.json has loaded with none.
 */
#include "app/AssetsCheck.h"

#include <cstdio>
#include <filesystem>

#include "engine/content/AssetStore.h"
#include "engine/content/Problems.h"
#include "engine/content/Project.h"
#include "engine/draw/FontFile.h"
#include "engine/draw/TextureCache.h"

namespace app {

namespace fs = std::filesystem;

namespace {

int report(const engine::Problems& problems) {
    for (const engine::Problem& p : problems.list)
        std::fprintf(stderr, "%s\n", p.describe().c_str());
    return 2;
}

}  // namespace

int checkAssetsFolder(const std::string& assetsDir) {
    engine::Problems problems;
    engine::Project project;
    project.load((fs::path(assetsDir) / "project.json").string(), problems);
    if (!problems.empty()) return report(problems);
    engine::AssetStore assets;
    assets.setRoot(assetsDir);
    if (const engine::Problems& table = assets.spriteTableProblems(); !table.empty())
        return report(table);
    return 0;
}

int checkFont(const std::string& assetsDir) {
    const std::string file = engine::gameFontFile(assetsDir);
    const std::string problem = engine::fontProblem(file);
    if (problem.empty()) return 0;
    engine::Problems problems;
    // fontProblem gives a bare text, so it is wrapped in a Problem that names the file, to print
    // the way content problems do.
    problems.add(file, "", "", problem);
    return report(problems);
}

}  // namespace app
