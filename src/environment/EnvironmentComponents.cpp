#include "environment/EnvironmentComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "environment/Bullet.h"
#include "environment/Grenade.h"

namespace Tarvolin {

void registerEnvironmentComponents(engine::ComponentRegistry& registry) {
    registry.add<Bullet>();
    registry.add<Grenade>();
}

}  // namespace Tarvolin
