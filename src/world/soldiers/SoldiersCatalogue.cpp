/*
 * Registers the shared Hit_Feedback component class and the checkWeaponParts scene rule with the
 * catalogue it is given.
 */
#include "world/soldiers/SoldiersCatalogue.h"

#include "engine/content/Catalogue.h"
#include "world/soldiers/Hit_Feedback.h"
#include "world/soldiers/WeaponParts.h"

namespace Tarvolin {

void addSharedSoldierClasses(engine::Catalogue& catalogue) {
    catalogue.add<Hit_Feedback>();
    catalogue.addSceneRule(checkWeaponParts);
}

}  // namespace Tarvolin
