// Tiled maps: read and validated as the game reads them; a valid one plays a few frames and draws.

#include "FuzzHost.h"
#include "engine/content/Problems.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Engine& game = fuzzing::engineForInput();
    const std::string file = fuzzing::writeAsset("maps/Fuzzed.tmj", data, size);
    engine::Problems problems;
    if (game.loadSceneNow(file, problems)) fuzzing::play(game, 3);
    return 0;
}
