/*
 * Makes the interface's component classes and its level check known to the engine's catalogue.
 * Each class goes in by type, and the check goes in as a function that the catalogue can run on a
 * scene. A new interface component needs its own line here beside its include.
 */
#include "interface/InterfaceCatalogue.h"

#include "engine/content/Catalogue.h"
#include "interface/Ana_Menu_Git.h"
#include "interface/Control_Binding.h"
#include "interface/Death_Beat.h"
#include "interface/InterfaceLevelRules.h"
#include "interface/Level_Kayit.h"
#include "interface/Menu.h"
#include "interface/Mission_Debrief.h"
#include "interface/Mission_Row.h"
#include "interface/Missions_Menu.h"
#include "interface/Objective_Card.h"
#include "interface/Objective_Marker.h"
#include "interface/Options_Menu.h"
#include "interface/Outfits.h"
#include "interface/Sound_Captions.h"
#include "interface/Tactical_Overlay.h"
#include "interface/UI_menu.h"
#include "interface/Weapon_Readiness.h"
#include "interface/sil.h"

namespace Tarvolin {

void addInterfaceClasses(engine::Catalogue& catalogue) {
    catalogue.add<UI_menu>();
    catalogue.add<Weapon_Readiness>();
    catalogue.add<Objective_Card>();
    catalogue.add<Objective_Marker>();
    catalogue.add<Menu>();
    // The leading :: marks classes that live in the global namespace, outside Tarvolin.
    catalogue.add<::Level_Kayit>();
    catalogue.add<::Ana_Menu_Git>();
    catalogue.add<::sil>();
    catalogue.add<Options_Menu>();
    catalogue.add<Control_Binding>();
    catalogue.add<Outfits>();
    catalogue.add<Tactical_Overlay>();
    catalogue.add<Death_Beat>();
    catalogue.add<Mission_Debrief>();
    catalogue.add<Missions_Menu>();
    catalogue.add<Mission_Row>();
    catalogue.add<Sound_Captions>();
    // Added once for the whole subsystem; the rule itself returns at once for a scene that is not
    // a level.
    catalogue.addSceneRule(checkInterfaceObjects);
}

}  // namespace Tarvolin
