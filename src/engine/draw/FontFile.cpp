/*
 * Settles the font's path at run time by testing the build's choice on disk before falling back to
 * the assets folder.
 */
#include "engine/draw/FontFile.h"

#include <filesystem>

#ifndef TARVOLIN_SYSTEM_FONT
#define TARVOLIN_SYSTEM_FONT ""
#endif

namespace engine {

std::string chooseFontFile(const std::string& systemFont, const std::string& assetsDir) {
    std::error_code ec;
    // With the error code passed, a failed lookup counts as no file instead of throwing.
    if (!systemFont.empty() && std::filesystem::is_regular_file(systemFont, ec)) return systemFont;
    return (std::filesystem::path(assetsDir) / "fonts" / "DejaVuSans.ttf").string();
}

std::string gameFontFile(const std::string& assetsDir) {
    return chooseFontFile(TARVOLIN_SYSTEM_FONT, assetsDir);
}

}  // namespace engine
