#include "interface/InterfaceCatalogue.h"

#include "engine/content/Catalogue.h"

namespace Tarvolin {

void addInterfaceClasses(engine::Catalogue& catalogue) {
    (void)catalogue;
}

}  // namespace Tarvolin
