#pragma once
// The game's log: the last kKeptLines lines are kept (for the dump); all but traces are echoed to
// standard error, the first kEchoedLines of them. A line the same as the one before it is not
// kept again: the kept one counts its repeats. Traces record what happened in play (who hit whom)
// for tests and bots reading the dump.

#include <cstddef>
#include <deque>
#include <string>

namespace engine {

class Log {
public:
    enum class Level { Trace, Info, Warning, Error };
    struct Line {
        Level level;
        std::string text;
        float time;
        std::size_t repeats = 0;  // how many times it followed itself
    };
    static constexpr std::size_t kKeptLines = 10000;
    static constexpr std::size_t kEchoedLines = 1000;

    void trace(std::string text) { write(Level::Trace, std::move(text)); }
    void info(std::string text) { write(Level::Info, std::move(text)); }
    void warning(std::string text) { write(Level::Warning, std::move(text)); }
    void error(std::string text) { write(Level::Error, std::move(text)); }
    void write(Level level, std::string text);

    void setClock(const float* now) { now_ = now; }
    void setEcho(bool echo) { echo_ = echo; }
    const std::deque<Line>& lines() const { return lines_; }
    /// Lines no longer kept, the oldest first to go.
    std::size_t dropped() const { return dropped_; }
    void clear();
    static const char* levelName(Level level);

private:
    bool isRepeat(Level level, const std::string& text) const;
    void echo(Level level, const std::string& text);

    std::deque<Line> lines_;
    std::size_t dropped_ = 0;
    std::size_t echoed_ = 0;
    const float* now_ = nullptr;
    bool echo_ = true;
};

}  // namespace engine
