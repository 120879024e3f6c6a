/*
 * Registers soldier component classes with the engine's component registry, one call per class;
 * each call names the class as a template argument, so its header must be included above.
 */
#include "soldier/SoldierComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "soldier/Camera_LookAhead.h"
#include "soldier/Camera_zoom.h"
#include "soldier/Change_Cursor.h"
#include "soldier/InputSchemeSwitch.h"
#include "soldier/Joystick.h"
#include "soldier/Player_FieldOfView.h"
#include "soldier/Soldier_Control.h"
#include "soldier/Touch_Hints.h"

namespace Tarvolin {

void registerSoldierComponents(engine::ComponentRegistry& registry) {
    // Joystick is declared outside Tarvolin, hence the leading colons.
    registry.add<::Joystick>();
    registry.add<Soldier_Control>();
    registry.add<Player_FieldOfView>();
    registry.add<InputSchemeSwitch>();
    registry.add<Camera_zoom>();
    registry.add<::Change_Cursor>();
    registry.add<Touch_Hints>();
    registry.add<Camera_LookAhead>();
}

}  // namespace Tarvolin
