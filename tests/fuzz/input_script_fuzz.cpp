// Input scripts: parsed as the headless runner reads them; a valid one plays its first second
// on the demo level.

#include <algorithm>

#include "FuzzHost.h"
#include "app/InputScript.h"
#include "engine/content/Problems.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::uint64_t kFrames = 50;
    std::string error;
    const std::optional<app::InputScript> script =
        app::InputScript::parse(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!script) return 0;
    engine::Engine& game = fuzzing::engineForInput();
    engine::Problems problems;
    if (!game.loadSceneNow("Demo_Scen", problems)) std::abort();  // the shipped level loads
    const std::uint64_t last = script->events().empty() ? 0 : script->events().back().frame;
    for (std::uint64_t frame = 0; frame <= std::min(last, kFrames) && !game.quitRequested();
         ++frame) {
        script->apply(frame, game);
        game.frame(0.02f);
    }
    fuzzing::drawFrame(game);
    return 0;
}
