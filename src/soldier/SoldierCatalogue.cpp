#include "soldier/SoldierCatalogue.h"

#include "engine/content/Catalogue.h"
#include "soldier/InputSchemeSwitch.h"
#include "soldier/Joystick.h"
#include "soldier/Soldier_Control.h"

namespace Tarvolin {

void addSoldierClasses(engine::Catalogue& catalogue) {
    catalogue.add<::Joystick>();
    catalogue.add<Soldier_Control>();
    catalogue.add<InputSchemeSwitch>();
}

}  // namespace Tarvolin
