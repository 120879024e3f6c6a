#pragma once
// A headless game driven by another program over a pipe (`--headless --control`): it reads
// commands on standard input, one a line, and answers on standard output, so that a playing
// program (tools/bot.py) plays a level in one run of the game, deciding from the state as it goes.
//
//   FRAME event args   an input event as in an input script (app/InputScript.h), for a frame
//                      not yet run; '#' starts a comment
//   run N              runs the game until N frames have run in all (fewer when it quits), then
//                      answers "state FRAMES BYTES", a newline, the state dump (BYTES bytes of
//                      JSON, as --dump writes it) and a newline
//   end                ends the session, as does the end of the input
//
// Everything read is checked: a line longer than kLongestLine bytes, a malformed event, an event
// for a frame already run, more than kMostEvents events, a run to a frame already passed or past
// the frame budget is answered "error MESSAGE" and ends the session.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>

namespace engine {
class Engine;
}

namespace app {

class InputScript;

struct ControlSession {
    static constexpr std::size_t kLongestLine = 4096;
    static constexpr std::size_t kMostEvents = 1000000;

    engine::Engine& engine;
    InputScript& script;      // events given before the session (--input) and those read
    float dt;                 // the time of a frame the script gives no time
    std::uint64_t lastFrame;  // the frame budget: no run goes past it

    /// Plays the commands of `in`, answering on `out`; the frames run, or nothing after an
    /// "error" answer.
    std::optional<std::uint64_t> run(std::istream& in, std::ostream& out);
};

}  // namespace app
