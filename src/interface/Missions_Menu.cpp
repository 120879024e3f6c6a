#include "interface/Missions_Menu.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace Tarvolin {

void Missions_Menu::describe(engine::Describer& v) {
    v.operation("Open", &Missions_Menu::Open);
    v.operation("Close", &Missions_Menu::Close);
}

// The rows read the settings again as they show.
void Missions_Menu::Open() {
    object().setActive(true);
}

void Missions_Menu::Close() {
    object().setActive(false);
}

}  // namespace Tarvolin
