#include "interface/InterfaceComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "interface/UI_menu.h"

namespace Tarvolin {

void registerInterfaceComponents(engine::ComponentRegistry& registry) {
    registry.add<UI_menu>();
}

}  // namespace Tarvolin
