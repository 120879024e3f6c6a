/*
 * Hands the registry on to registerDrawingComponents, declared here because EngineComponents.h
 * does not list it.
 */
#include "engine/ComponentRegistry.h"
#include "engine/EngineComponents.h"

namespace engine {

void registerDrawingComponents(ComponentRegistry& registry);

void registerPresentationComponents(ComponentRegistry& registry) {
    registerDrawingComponents(registry);
}

}  // namespace engine
