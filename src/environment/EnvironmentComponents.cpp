#include "environment/EnvironmentComponents.h"

#include "engine/ComponentRegistry.h"

namespace Tarvolin {

void registerEnvironmentComponents(engine::ComponentRegistry& registry) { (void)registry; }

}  // namespace Tarvolin
