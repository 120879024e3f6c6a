#pragma once
// What must hold of the assets folder before any scene of it means anything: the folder is
// there, and its project file and sprites table read without a problem. Checked before a
// level is checked or a game starts, so that their causes come first and alone.

#include <string>

namespace app {

/// 0 when all is well; otherwise, with the problems printed to standard error, 1 (no assets
/// folder) or 2 (a problem of the project file or the sprites table).
int checkAssetsFolder(const std::string& assetsDir);

}  // namespace app
