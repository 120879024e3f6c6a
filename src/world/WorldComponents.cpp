#include "world/WorldComponents.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/ComponentRegistry.h"
#include "world/LevelRules.h"
#include "world/Scene_Control.h"
#include "world/Sounds_Control.h"

namespace Tarvolin {

void registerWorldComponents(engine::ComponentRegistry& registry) {
    registry.add<Scene_Control>();
    registry.add<Sounds_Control>();
    engine::ContentLoader::addSceneRule(checkWorldObjects);
}

}  // namespace Tarvolin
