// Input scripts: parsed as the headless runner reads them; a valid one is played on the demo
// level. For speed the level plays on from one input to the next and starts again every few
// hundred inputs (and after a quit); each input's frames are fed in their order, one game
// frame each, at most a few of them. A kept input replays on a fresh level.

#include "FuzzHost.h"
#include "app/InputScript.h"
#include "engine/content/Problems.h"

namespace {

constexpr int kInputsPerLevel = 256;
constexpr std::uint64_t kFramesPerInput = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const std::optional<app::InputScript> script =
        app::InputScript::parse(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!script) return 0;
    engine::Engine& game = fuzzing::demoLevel(kInputsPerLevel);
    const std::vector<app::InputEvent>& events = script->events();
    std::uint64_t played = 0;
    for (std::size_t i = 0; i < events.size();) {
        const std::uint64_t frame = events[i].frame;
        script->apply(frame, game);
        while (i < events.size() && events[i].frame == frame) ++i;
        if (played + 1 < kFramesPerInput) {
            game.frame(0.02f);
            ++played;
        }
    }
    game.frame(0.02f);
    return 0;
}
