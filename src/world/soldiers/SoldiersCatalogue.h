#pragma once
// Adds the component classes that the player's soldier and the enemy soldiers share, and the
// rule that checks where their weapon parts are, to the game's catalogue.

namespace engine {
class Catalogue;
}

namespace Tarvolin {

void addSharedSoldierClasses(engine::Catalogue& catalogue);

}  // namespace Tarvolin
