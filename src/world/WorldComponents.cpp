#include "world/WorldComponents.h"

#include "engine/ComponentRegistry.h"

namespace Tarvolin {

void registerWorldComponents(engine::ComponentRegistry& registry) { (void)registry; }

}  // namespace Tarvolin
