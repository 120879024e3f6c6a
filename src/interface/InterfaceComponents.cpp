#include "interface/InterfaceComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace Tarvolin {

void registerInterfaceComponents(engine::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace Tarvolin
