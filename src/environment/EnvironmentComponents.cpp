#include "environment/EnvironmentComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "environment/Bullet.h"

namespace Tarvolin {

void registerEnvironmentComponents(engine::ComponentRegistry& registry) {
    registry.add<Bullet>();
}

}  // namespace Tarvolin
