#include "world/WorldComponents.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/ComponentRegistry.h"
#include "world/Death_Test.h"
#include "world/Extraction_Enemy_Control.h"
#include "world/Extraction_Zone_Control.h"
#include "world/LevelRules.h"
#include "world/Mission_Succes.h"
#include "world/Scene_Control.h"
#include "world/Sounds_Control.h"

namespace Tarvolin {

void registerWorldComponents(engine::ComponentRegistry& registry) {
    registry.add<Scene_Control>();
    registry.add<Sounds_Control>();
    registry.add<Extraction_Enemy_Control>();
    registry.add<Extraction_Zone_Control>();
    registry.add<Death_Test>();
    registry.add<::Mission_Succes>();
    engine::ContentLoader::addSceneRule(checkWorldObjects);
}

}  // namespace Tarvolin
