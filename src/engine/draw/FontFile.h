#pragma once
// The font that texts are drawn with: the system's copy of DejaVu Sans where the build names one
// and it is there (a distribution's package depends on it), else the copy in the assets folder.

#include <string>

namespace engine {

/// `systemFont` is the build's choice (empty for none); `assetsDir` holds fonts/DejaVuSans.ttf.
std::string chooseFontFile(const std::string& systemFont, const std::string& assetsDir);

/// The choice for this build (TARVOLIN_SYSTEM_FONT).
std::string gameFontFile(const std::string& assetsDir);

}  // namespace engine
