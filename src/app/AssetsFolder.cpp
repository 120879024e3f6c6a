/*
 * currentAssetsHints collects what the process knows, and findAssets turns such hints into
 * candidate folders and tests them in order until one has no problem. The search itself reads only
 * its hints and the file system, so it can be run with other hints without touching the
 * environment or SDL.
 */
#include "app/AssetsFolder.h"

#include <cstdlib>
#include <filesystem>

#include <SDL.h>

namespace app {

namespace fs = std::filesystem;

namespace {

/// Empty when `folder` holds the assets, else what is wrong with it.
std::string problemWith(const std::string& folder) {
    // With an error_code these tests answer false instead of throwing, so a path that cannot be
    // examined counts as missing.
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return "no such folder";
    if (!fs::is_regular_file(fs::path(folder) / "project.json", ec)) return "no project.json";
    return "";
}

std::vector<AssetsPlace> placesToLook(const AssetsHints& hints) {
    if (!hints.given.empty()) return {{hints.given, "--assets", ""}};
    if (!hints.environment.empty()) return {{hints.environment, "$TARVOLIN_ASSETS", ""}};
    std::vector<AssetsPlace> places;
    if (!hints.programDir.empty()) {
        const fs::path program(hints.programDir);
        // The ".." is folded by text alone, without following links: "/opt/t/bin/" and "../assets"
        // give "/opt/t/assets".
        const auto near = [&](const fs::path& relative, const char* origin) {
            places.push_back({(program / relative).lexically_normal().string(), origin, ""});
        };
        near(hints.installedFromProgram, "installed with the program");
        near("assets", "beside the program");
        near("../assets", "beside the program");
    }
    if (!hints.sourceTree.empty()) places.push_back({hints.sourceTree, "the source tree", ""});
    return places;
}

std::string programFolder() {
    // SDL allocates this text, so it is copied and then freed with SDL_free. Null becomes an empty
    // folder, for which placesToLook skips the places near the program.
    char* base = SDL_GetBasePath();
    if (!base) return "";
    std::string folder = base;
    SDL_free(base);
    return folder;
}

}  // namespace

AssetsSearch findAssets(const AssetsHints& hints) {
    AssetsSearch search;
    for (AssetsPlace& place : placesToLook(hints)) {
        // Set before the push, since `tried` keeps a copy and failure() reads the problem from it.
        place.problem = problemWith(place.folder);
        search.tried.push_back(place);
        if (place.problem.empty()) {
            search.found = place;
            break;
        }
    }
    return search;
}

std::string AssetsSearch::failure() const {
    std::string text = "tarvolin: the game's assets were not found; looked in:\n";
    for (const AssetsPlace& place : tried)
        text += "  " + place.folder + " (" + place.origin + "): " + place.problem + "\n";
    if (tried.empty()) text += "  nowhere: the program's folder is unknown\n";
    text += "Give the assets folder (the one with project.json) with --assets DIR.\n";
    return text;
}

AssetsHints currentAssetsHints(const std::string& given) {
    AssetsHints hints;
    hints.given = given;
    // getenv gives null for an unset variable, which a std::string must not be assigned from.
    if (const char* env = std::getenv("TARVOLIN_ASSETS"); env) hints.environment = env;
    hints.programDir = programFolder();
    hints.installedFromProgram = TARVOLIN_INSTALLED_ASSETS;
    hints.sourceTree = TARVOLIN_SOURCE_ASSETS_DIR;
    return hints;
}

}  // namespace app
