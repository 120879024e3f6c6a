#pragma once
// The command line: the window, the headless runner and the level checker.

namespace app {

/// Exit status: 0 success, 2 a content error, 1 any other failure.
int runProgram(int argc, char** argv);

}  // namespace app
