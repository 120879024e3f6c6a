#pragma once
// Adds every component class of the engine and of the game to the registry, once.

namespace app {

void registerAllComponents();

}  // namespace app
