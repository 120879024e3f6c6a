/*
 * Adds three component classes to the registry passed in; the scene rule checkWorldObjects goes to
 * ContentLoader without an object, so it is not bound to that registry.
 */
#include "world/WorldComponents.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/ComponentRegistry.h"
#include "world/Hit_Feedback.h"
#include "world/LevelRules.h"
#include "world/Scene_Control.h"
#include "world/Sounds_Control.h"

namespace Tarvolin {

void registerWorldComponents(engine::ComponentRegistry& registry) {
    registry.add<Scene_Control>();
    registry.add<Sounds_Control>();
    registry.add<Hit_Feedback>();
    engine::ContentLoader::addSceneRule(checkWorldObjects);
}

}  // namespace Tarvolin
