#pragma once
// What the window and the headless runner share: an engine made from the command line, its first
// scene loaded and the --set values applied, and the dump written at the end.

#include <memory>
#include <string>

#include "app/RunOptions.h"

namespace engine {
class Engine;
}

namespace app {

/// The engine with its scene loaded, or nothing after the content problems have been printed.
std::unique_ptr<engine::Engine> startGame(const RunOptions& options, bool headless);

/// Writes the state dump; false (with a message) when the file cannot be written.
bool writeDump(engine::Engine& engine, const std::string& file);

}  // namespace app
