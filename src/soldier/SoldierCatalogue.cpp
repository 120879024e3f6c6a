/*
 * Adds the soldier folder's component classes to the engine's content catalogue, one call per
 * class, so a new component of this kind needs its own include and its own line here.
 */
#include "soldier/SoldierCatalogue.h"

#include "engine/content/Catalogue.h"
#include "soldier/Camera_LookAhead.h"
#include "soldier/Camera_zoom.h"
#include "soldier/Change_Cursor.h"
#include "soldier/InputSchemeSwitch.h"
#include "soldier/Joystick.h"
#include "soldier/Player_FieldOfView.h"
#include "soldier/Player_Sight_Area.h"
#include "soldier/Soldier_Control.h"
#include "soldier/Touch_Hints.h"

namespace Tarvolin {

void addSoldierClasses(engine::Catalogue& catalogue) {
    // The leading colons pick the class from the global namespace, outside Tarvolin.
    catalogue.add<::Joystick>();
    catalogue.add<Soldier_Control>();
    catalogue.add<Player_FieldOfView>();
    catalogue.add<InputSchemeSwitch>();
    catalogue.add<Camera_zoom>();
    catalogue.add<::Change_Cursor>();
    catalogue.add<Touch_Hints>();
    catalogue.add<Camera_LookAhead>();
    catalogue.add<Player_Sight_Area>();
}

}  // namespace Tarvolin
