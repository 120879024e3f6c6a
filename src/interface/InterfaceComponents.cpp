#include "interface/InterfaceComponents.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/ComponentRegistry.h"
#include "interface/Ana_Menu_Git.h"
#include "interface/Control_Binding.h"
#include "interface/InterfaceLevelRules.h"
#include "interface/Level_Kayit.h"
#include "interface/Menu.h"
#include "interface/Options_Menu.h"
#include "interface/UI_menu.h"
#include "interface/sil.h"

namespace Tarvolin {

void registerInterfaceComponents(engine::ComponentRegistry& registry) {
    registry.add<UI_menu>();
    registry.add<Menu>();
    registry.add<::Level_Kayit>();
    registry.add<::Ana_Menu_Git>();
    registry.add<::sil>();
    registry.add<Options_Menu>();
    registry.add<Control_Binding>();
    engine::ContentLoader::addSceneRule(checkInterfaceObjects);
}

}  // namespace Tarvolin
