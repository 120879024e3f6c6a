#pragma once
// The game's log: every line is kept (for the dump); all but traces are echoed to standard error.
// Traces record what happened in play (who hit whom) for tests and bots reading the dump.

#include <string>
#include <vector>

namespace engine {

class Log {
public:
    enum class Level { Trace, Info, Warning, Error };
    struct Line {
        Level level;
        std::string text;
        float time;
    };

    void trace(std::string text) { write(Level::Trace, std::move(text)); }
    void info(std::string text) { write(Level::Info, std::move(text)); }
    void warning(std::string text) { write(Level::Warning, std::move(text)); }
    void error(std::string text) { write(Level::Error, std::move(text)); }
    void write(Level level, std::string text);

    void setClock(const float* now) { now_ = now; }
    void setEcho(bool echo) { echo_ = echo; }
    const std::vector<Line>& lines() const { return lines_; }
    static const char* levelName(Level level);

private:
    std::vector<Line> lines_;
    const float* now_ = nullptr;
    bool echo_ = true;
};

}  // namespace engine
