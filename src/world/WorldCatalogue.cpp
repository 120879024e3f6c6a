#include "world/WorldCatalogue.h"

#include "engine/content/Catalogue.h"
#include "world/Hit_Feedback.h"
#include "world/LevelRules.h"
#include "world/Scene_Control.h"
#include "world/Sounds_Control.h"

namespace Tarvolin {

void addWorldClasses(engine::Catalogue& catalogue) {
    catalogue.add<Scene_Control>();
    catalogue.add<Sounds_Control>();
    catalogue.add<Hit_Feedback>();
    catalogue.addSceneRule(checkWorldObjects);
}

}  // namespace Tarvolin
