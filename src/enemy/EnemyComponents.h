#pragma once
// Adds the component classes of this subsystem to the registry.

namespace engine {
class ComponentRegistry;
}

namespace Tarvolin {

void registerEnemyComponents(engine::ComponentRegistry& registry);

}  // namespace Tarvolin
