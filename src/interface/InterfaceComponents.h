#pragma once
// Adds the component classes of this subsystem to the registry.

namespace engine {
class ComponentRegistry;
}

namespace Tarvolin {

void registerInterfaceComponents(engine::ComponentRegistry& registry);

}  // namespace Tarvolin
