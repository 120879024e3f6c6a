#include "engine/ComponentRegistry.h"
#include "engine/EngineComponents.h"

namespace engine {

void registerPhysicsComponents(ComponentRegistry&) {}

}  // namespace engine
