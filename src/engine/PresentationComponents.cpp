#include "engine/ComponentRegistry.h"
#include "engine/EngineComponents.h"

namespace engine {

void registerPresentationComponents(ComponentRegistry&) {}

}  // namespace engine
