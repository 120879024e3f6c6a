/*
 * Reads commands a line at a time and plays the game as they ask. An event line only adds to the
 * script; a run line plays frames, applying the script to each before engine.frame, and then
 * answers with the state. `played` is both the number of frames run and the index of the next one,
 * so an event may still be given for frame `played` but not for one below it.
 */
#include "app/ControlSession.h"

#include <charconv>
#include <istream>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/InputScript.h"
#include "engine/Engine.h"
#include "engine/StateDump.h"

namespace app {

namespace {

enum class LineRead { Line, End, TooLong };

/// The next line of `in`, without its newline, at most `limit` bytes.
LineRead readLine(std::istream& in, std::size_t limit, std::string& line) {
    line.clear();
    // Read byte by byte so that a line with no newline cannot fill the memory, as it could with
    // std::getline.
    for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
        if (c == '\n') return LineRead::Line;
        // Tested after the newline and before the byte is stored, so a line of exactly `limit`
        // bytes still passes.
        if (line.size() == limit) return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
    }
    // A last line without a newline counts as a line; the next call then finds nothing and gives
    // End.
    return line.empty() ? LineRead::End : LineRead::Line;
}

/// The frame of "run N": a whole number from `low` to `high`, else nothing.
std::optional<std::uint64_t> runTarget(const std::string& text, std::uint64_t low,
                                       std::uint64_t high) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no spaces and takes no sign for an unsigned value, and `stop` must reach
    // the end, so " 5", "+5" and "5x" are all refused.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < low || value > high)
        return std::nullopt;
    return value;
}

void answerState(engine::Engine& engine, std::uint64_t frames, std::ostream& out) {
    // Indent -1 keeps the JSON on one line, and `replace` puts a replacement character for invalid
    // UTF-8 where the default would throw.
    const std::string dump =
        engine::dumpState(engine).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    out << "state " << frames << ' ' << dump.size() << '\n' << dump << '\n';
    // The other program waits for this answer; left in a buffer, it would have both sides waiting
    // for each other.
    out.flush();
}

}  // namespace

std::optional<std::uint64_t> ControlSession::run(std::istream& in, std::ostream& out) {
    std::uint64_t played = 0;
    std::size_t events = 0;
    const auto refuse = [&](const std::string& why) -> std::optional<std::uint64_t> {
        out << "error " << why << '\n';
        out.flush();
        return std::nullopt;
    };
    std::string line;
    for (int number = 1;; ++number) {
        const LineRead read = readLine(in, kLongestLine, line);
        const std::string where = "line " + std::to_string(number) + ": ";
        if (read == LineRead::End) return played;
        if (read == LineRead::TooLong)
            return refuse(where + "longer than " + std::to_string(kLongestLine) + " bytes");
        if (line == "end") return played;
        if (line.rfind("run ", 0) == 0) {
            // The lower bound is included: after 10 frames "run 10" plays nothing and just answers
            // the state again.
            const std::optional<std::uint64_t> target =
                runTarget(line.substr(4), played, lastFrame);
            if (!target)
                return refuse(where + "run takes a frame from " + std::to_string(played) +
                              " (the frames run) to " + std::to_string(lastFrame) +
                              " (the budget)");
            for (; played < *target && !engine.quitRequested(); ++played) {
                script.apply(played, engine);
                engine.frame(script.frameTime(played, dt));
            }
            answerState(engine, played, out);
            continue;
        }
        InputEvent event;
        event.line = number;
        bool isEvent = false;
        std::string problem;
        if (!InputScript::parseLine(line, event, isEvent, problem)) return refuse(where + problem);
        // Lines that hold no event are passed over here, before the count, so they do not use up
        // kMostEvents.
        if (!isEvent) continue;
        if (event.frame < played)
            return refuse(where + "frame " + std::to_string(event.frame) + " has run already (" +
                          std::to_string(played) + " frames run)");
        if (++events > kMostEvents)
            return refuse(where + "more than " + std::to_string(kMostEvents) + " events");
        script.add(event);
    }
}

}  // namespace app
