/*
 * Fills a registry in two steps, physics classes first, then presentation classes.
 */
#include "engine/EngineComponents.h"

namespace engine {

void registerEngineComponents(ComponentRegistry& registry) {
    registerPhysicsComponents(registry);
    registerPresentationComponents(registry);
}

}  // namespace engine
