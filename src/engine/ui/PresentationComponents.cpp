/*
 * Registers the presentation components by passing one registry through the drawing registration
 * and then the sound registration.
 */
#include "engine/EngineComponents.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

void registerDrawingComponents(ComponentRegistry& registry);
void registerSoundComponents(ComponentRegistry& registry);

void registerPresentationComponents(ComponentRegistry& registry) {
    registerDrawingComponents(registry);
    registerSoundComponents(registry);
}

}  // namespace engine
