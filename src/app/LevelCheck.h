#pragma once
// "--check": validates scenes (by file or build-list name) and lists every problem.

#include <string>
#include <vector>

namespace app {

/// 0 when every target is valid, 2 when any has a problem.
int checkLevels(const std::string& assetsDir, const std::vector<std::string>& targets);

}  // namespace app
