#include "interface/InterfaceCatalogue.h"

#include "engine/content/Catalogue.h"
#include "interface/Death_Beat.h"
#include "interface/Outfits.h"
#include "interface/Tactical_Overlay.h"

namespace Tarvolin {

void addInterfaceClasses(engine::Catalogue& catalogue) {
    catalogue.add<Outfits>();
    catalogue.add<Tactical_Overlay>();
    catalogue.add<Death_Beat>();
}

}  // namespace Tarvolin
