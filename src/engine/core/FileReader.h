#pragma once
// The one way the game reads a file that someone else may have written: levels, templates,
// graphs, the project, the sprites table, input scripts and the settings. Only regular files are
// read (never a folder, a device or a pipe), and only up to a size limit.

#include <cstddef>
#include <string>

namespace engine {

/// Content files (scenes, templates, animator graphs, the project, the sprites table) and the
/// settings file.
inline constexpr std::size_t kMaxContentFileBytes = std::size_t{64} << 20;
/// Headless input scripts.
inline constexpr std::size_t kMaxInputScriptBytes = std::size_t{16} << 20;

struct FileText {
    enum class Failure { None, Missing, NotAFile, TooLarge, Unreadable };
    std::string text;
    Failure failure = Failure::None;
    std::string error;  // what went wrong, without the file's name

    bool ok() const { return failure == Failure::None; }
};

/// The whole text of `path` when it is a regular file of at most `limit` bytes; otherwise the
/// failure and why.
FileText readFile(const std::string& path, std::size_t limit = kMaxContentFileBytes);

}  // namespace engine
