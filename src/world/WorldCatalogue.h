#pragma once
// Adds the component classes and scene rules of this folder to the game's catalogue.

namespace engine {
class Catalogue;
}

namespace Tarvolin {

void addWorldClasses(engine::Catalogue& catalogue);

}  // namespace Tarvolin
