#include "app/Program.h"

#include <cstdio>

namespace app {

int runProgram(int, char**) {
    std::fprintf(stderr, "tarvolin: not built yet\n");
    return 1;
}

}  // namespace app
