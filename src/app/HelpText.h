#pragma once
// What --version and --help print.

#include <string>

namespace app {

struct AssetsSearch;

/// "tarvolin 0.1": the program and the project's version.
std::string versionText();

/// Every option on a line of its own, then the assets folder this start would use (or where it
/// was looked for) and the settings file, then the exit statuses. `settingsDir` empty: the
/// user's data folder.
std::string helpText(const AssetsSearch& assets, const std::string& settingsDir);

}  // namespace app
