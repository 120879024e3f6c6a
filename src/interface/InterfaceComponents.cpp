/*
 * Adds two interface components, the outfit switcher and the tactical overlay, to the registry the
 * caller passes in.
 */
#include "interface/InterfaceComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "interface/Outfits.h"
#include "interface/Tactical_Overlay.h"

namespace Tarvolin {

void registerInterfaceComponents(engine::ComponentRegistry& registry) {
    registry.add<Outfits>();
    registry.add<Tactical_Overlay>();
}

}  // namespace Tarvolin
