#pragma once
// What must hold of an assets folder before any scene of it means anything: its project file
// and sprites table read without a problem. Checked before a level is checked or a game
// starts, so that their problems come first and alone rather than as the many problems of
// every scene that follow from them.

#include <string>

namespace app {

/// 0 when all is well; otherwise 2, with the problems printed to standard error.
int checkAssetsFolder(const std::string& assetsDir);
/// 0 when the game's font draws text; otherwise 2, with the problem printed. The game runs
/// without text when it does not, so only --check refuses it.
int checkFont(const std::string& assetsDir);

}  // namespace app
