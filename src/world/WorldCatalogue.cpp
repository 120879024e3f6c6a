/*
 * Registers the component types one by one, then passes checkWorldObjects on as a function without
 * running it here.
 */
#include "world/WorldCatalogue.h"

#include "engine/content/Catalogue.h"
#include "world/Death_Test.h"
#include "world/Extraction_Enemy_Control.h"
#include "world/Extraction_Zone_Control.h"
#include "world/LevelRules.h"
#include "world/Mission_Record.h"
#include "world/Mission_Succes.h"
#include "world/Scene_Control.h"
#include "world/Sounds_Control.h"

namespace Tarvolin {

void addWorldClasses(engine::Catalogue& catalogue) {
    catalogue.add<Scene_Control>();
    catalogue.add<Sounds_Control>();
    catalogue.add<Extraction_Enemy_Control>();
    catalogue.add<Extraction_Zone_Control>();
    catalogue.add<Death_Test>();
    // The leading :: is needed because this class is taken from the global namespace, not from
    // Tarvolin.
    catalogue.add<::Mission_Succes>();
    catalogue.add<Mission_Record>();
    catalogue.addSceneRule(checkWorldObjects);
}

}  // namespace Tarvolin
