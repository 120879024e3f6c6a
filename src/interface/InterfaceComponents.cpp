#include "interface/InterfaceComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "interface/Outfits.h"

namespace Tarvolin {

void registerInterfaceComponents(engine::ComponentRegistry& registry) {
    registry.add<Outfits>();
}

}  // namespace Tarvolin
