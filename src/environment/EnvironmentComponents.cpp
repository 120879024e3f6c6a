#include "environment/EnvironmentComponents.h"

#include "engine/ComponentRegistry.h"
#include "environment/Bullet.h"

namespace Tarvolin {

void registerEnvironmentComponents(engine::ComponentRegistry& registry) {
    registry.add<Bullet>();
}

}  // namespace Tarvolin
