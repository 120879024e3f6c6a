#pragma once
// Where the game's assets are. An explicit choice (--assets, else $TARVOLIN_ASSETS) is the only
// place looked at, so that a mistyped folder is an error rather than another copy silently used.
// Otherwise, in this order: the installed copy (../share/tarvolin from the program's folder, or
// ../share/games/tarvolin for a program installed to games/ as distributions do), a
// copy beside the program (assets/, then ../assets, as a build folder inside the source tree
// has), and last, for developers, the source tree the program was built from.

#include <optional>
#include <string>
#include <vector>

namespace app {

/// What the search starts from; an empty entry is skipped.
struct AssetsHints {
    std::string given;        // --assets
    std::string environment;  // $TARVOLIN_ASSETS
    std::string programDir;   // the folder of the executable
    std::string sourceTree;   // the assets of the source tree, empty in a packaged build
    std::string installedFromProgram = "../share/tarvolin";  // the installed data from programDir
};

struct AssetsPlace {
    std::string folder;
    std::string origin;   // why it was looked at: "--assets", "installed with the program", ...
    std::string problem;  // why it was not taken; empty for the folder found
};

struct AssetsSearch {
    std::optional<AssetsPlace> found;
    std::vector<AssetsPlace> tried;  // in the order looked at, the folder found last

    /// The message for a failed search: every place looked at and what was wrong with it.
    std::string failure() const;
};

/// A usable assets folder is a folder with a project.json.
AssetsSearch findAssets(const AssetsHints& hints);

/// This process's hints: the option, the environment, the program's folder, where the install
/// puts the data from there (TARVOLIN_INSTALLED_ASSETS) and the source tree compiled in
/// (TARVOLIN_SOURCE_ASSETS_DIR, empty when the build left it out).
AssetsHints currentAssetsHints(const std::string& given);

}  // namespace app
