/*
 * Enters the enemy classes and their scene rule into a catalogue in one call.
 */
#include "enemy/EnemyCatalogue.h"

#include "enemy/EnemyLevelRules.h"
#include "enemy/Enemy_Alert_Marker.h"
#include "enemy/Enemy_Control.h"
#include "enemy/Enemy_FieldOfView.h"
#include "enemy/Enemy_Icon_Control.h"
#include "enemy/Enemy_Sight_Area.h"
#include "enemy/Folow_Point_Control.h"
#include "enemy/Foot_Icon.h"
#include "engine/content/Catalogue.h"

namespace Tarvolin {

// registerEnemyComponents lists the same seven classes and the same rule; a new class has to go
// into both to keep them alike.
void addEnemyClasses(engine::Catalogue& catalogue) {
    catalogue.add<Enemy_Control>();
    catalogue.add<Folow_Point_Control>();
    catalogue.add<Enemy_FieldOfView>();
    catalogue.add<Enemy_Icon_Control>();
    catalogue.add<Foot_Icon>();
    catalogue.add<Enemy_Alert_Marker>();
    catalogue.add<Enemy_Sight_Area>();
    catalogue.addSceneRule(checkEnemyObjects);
}

}  // namespace Tarvolin
