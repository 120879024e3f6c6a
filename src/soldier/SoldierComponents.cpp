#include "soldier/SoldierComponents.h"

#include "engine/ComponentRegistry.h"

namespace Tarvolin {

void registerSoldierComponents(engine::ComponentRegistry& registry) { (void)registry; }

}  // namespace Tarvolin
