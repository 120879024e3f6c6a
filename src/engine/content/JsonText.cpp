/*
 * Parses JSON text in two steps: a flat scan of the brackets refuses deep nesting, then nlohmann
 * parses what passed. Both failures come back as nothing plus a message, without an exception.
 */
#include "engine/content/JsonText.h"

#include <algorithm>

namespace engine {

namespace {

/// How deep lists and objects nest in `text`, counted outside strings; stops past `limit`.
std::size_t nesting(const std::string& text, std::size_t limit) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // One level past the limit settles the answer, so the rest needn't be read.
            if (deepest > limit) break;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The depth is unsigned; a stray closing bracket at 0 would wrap it round.
            --depth;
        }
    }
    return deepest;
}

}  // namespace

std::optional<nlohmann::json> parseJson(const std::string& text, std::string& error) {
    if (nesting(text, kDeepestJson) > kDeepestJson) {
        error = "lists and objects nest deeper than " + std::to_string(kDeepestJson) + " levels";
        return std::nullopt;
    }
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON (truncated or malformed)";
        return std::nullopt;
    }
    return doc;
}

}  // namespace engine
