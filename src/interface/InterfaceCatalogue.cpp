#include "interface/InterfaceCatalogue.h"

#include "engine/content/Catalogue.h"
#include "interface/Outfits.h"

namespace Tarvolin {

void addInterfaceClasses(engine::Catalogue& catalogue) {
    catalogue.add<Outfits>();
}

}  // namespace Tarvolin
