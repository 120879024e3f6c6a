#include "environment/EnvironmentComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "environment/Bullet.h"
#include "environment/Bullet_Tracer.h"
#include "environment/Impact_Effect.h"

namespace Tarvolin {

void registerEnvironmentComponents(engine::ComponentRegistry& registry) {
    registry.add<Bullet>();
    registry.add<Bullet_Tracer>();
    registry.add<Impact_Effect>();
}

}  // namespace Tarvolin
