/*
 * Keeps a bounded queue of recent lines and echoes new ones to standard error. Each write is first
 * checked against the newest line; a repeat only raises its count, so it is neither echoed nor
 * stored, and the line keeps its first time.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

bool Log::isRepeat(Level level, const std::string& text) const {
    return !lines_.empty() && lines_.back().level == level && lines_.back().text == text;
}

void Log::echo(Level level, const std::string& text) {
    if (!echo_ || level == Level::Trace || echoed_ > kEchoedLines) return;
    // The count stops at kEchoedLines + 1: the message that reaches it prints the notice instead,
    // once, and later ones return above.
    if (++echoed_ > kEchoedLines)
        std::fprintf(stderr, "[info] %zu messages shown; the rest are only kept in the log\n",
                     kEchoedLines);
    else
        std::fprintf(stderr, "[%s] %s\n", levelName(level), text.c_str());
}

void Log::write(Level level, std::string text) {
    if (isRepeat(level, text)) {
        ++lines_.back().repeats;
        return;
    }
    // Echo comes before the text is moved into the queue.
    echo(level, text);
    if (lines_.size() == kKeptLines) {
        lines_.pop_front();
        ++dropped_;
    }
    lines_.push_back({level, std::move(text), now_ ? *now_ : 0.0f});
}

void Log::clear() {
    lines_.clear();
    dropped_ = 0;
}

const char* Log::levelName(Level level) {
    switch (level) {
        case Level::Trace:
            return "trace";
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "info";
}

}  // namespace engine
