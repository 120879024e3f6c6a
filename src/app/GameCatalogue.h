#pragma once
// Every component class and scene rule of the engine and of the game.

#include "engine/content/Catalogue.h"

namespace app {

engine::Catalogue gameCatalogue();

}  // namespace app
