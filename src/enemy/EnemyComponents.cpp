/*
 * Makes the enemy classes known to a component registry and gives their scene rule to the content
 * loader.
 */
#include "enemy/EnemyComponents.h"

#include "enemy/EnemyLevelRules.h"
#include "enemy/Enemy_Alert_Marker.h"
#include "enemy/Enemy_Control.h"
#include "enemy/Enemy_FieldOfView.h"
#include "enemy/Enemy_Sight_Area.h"
#include "enemy/Enemy_Icon_Control.h"
#include "enemy/Folow_Point_Control.h"
#include "enemy/Foot_Icon.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/ComponentRegistry.h"

namespace Tarvolin {

void registerEnemyComponents(engine::ComponentRegistry& registry) {
    registry.add<Enemy_Control>();
    registry.add<Folow_Point_Control>();
    registry.add<Enemy_FieldOfView>();
    registry.add<Enemy_Alert_Marker>();
    registry.add<Enemy_Sight_Area>();
    registry.add<Enemy_Icon_Control>();
    registry.add<Foot_Icon>();
    // A static call: the rule goes to ContentLoader itself, not to the registry passed in, so a
    // call for a second registry hands it over again.
    engine::ContentLoader::addSceneRule(checkEnemyObjects);
}

}  // namespace Tarvolin
