// Replays: parsed as --replay reads them; a valid one gives its run options and is played on the
// demo level, whatever scene it names (loading each would take most of the time). The level plays
// on from one input to the next and starts again every few hundred inputs (and after a quit);
// each input's first frames run with the times the replay gives them.

#include <algorithm>

#include "FuzzHost.h"
#include "app/Replay.h"
#include "engine/content/Problems.h"

namespace {

constexpr int kInputsPerLevel = 256;
constexpr std::uint64_t kFramesPerInput = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const std::optional<app::Replay> replay =
        app::Replay::parse(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!replay) return 0;
    const app::RunOptions run = replay->runOptions({});
    if (!run.frames || *run.frames > app::kMostFrames) std::abort();  // replays stay bounded
    engine::Engine& game = fuzzing::demoLevel(kInputsPerLevel);
    const std::uint64_t frames = std::min(*run.frames, kFramesPerInput);
    for (std::uint64_t frame = 0; frame < frames && !game.quitRequested(); ++frame) {
        replay->script.apply(frame, game);
        game.frame(replay->script.frameTime(frame, run.dt));
    }
    return 0;
}
