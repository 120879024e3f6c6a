/*
 * Stores log lines with the time read from the clock pointer, or 0 without one, and echoes them to
 * standard error.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

void Log::write(Level level, std::string text) {
    // Echoing comes first because the text is moved away below.
    if (echo_ && level != Level::Trace)
        std::fprintf(stderr, "[%s] %s\n", levelName(level), text.c_str());
    lines_.push_back({level, std::move(text), now_ ? *now_ : 0.0f});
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
