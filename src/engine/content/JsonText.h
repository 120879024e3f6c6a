#pragma once
// Parses the JSON of a content file (scenes, templates, graphs, the project, the sprites table,
// the settings). Documents nested deeper than kDeepestJson are refused before they are parsed:
// copying, comparing and writing a document recurse as deep as it nests.

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

/// Lists and objects inside one another. A level's objects sit two levels apart (an entry, its
/// "children"), so this leaves room for far more than the deepest tree of objects allowed.
inline constexpr std::size_t kDeepestJson = 512;

/// The document, or nothing with `error` saying why (malformed, or nested too deep).
std::optional<nlohmann::json> parseJson(const std::string& text, std::string& error);

}  // namespace engine
