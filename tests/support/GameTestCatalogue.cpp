// The game's tests load everything the game ships.

#include "app/GameCatalogue.h"
#include "support/TestEngine.h"

namespace testing_support {

engine::Catalogue testCatalogue() {
    engine::Catalogue catalogue = app::gameCatalogue();
    catalogue.add<Probe>();
    return catalogue;
}

}  // namespace testing_support
