/*
 * Binds two named operations to the engine: Play loads the demo scene and Exit asks the engine to
 * quit.
 */
#include "interface/Menu.h"

#include "engine/Engine.h"
#include "engine/core/Reflection.h"

namespace Tarvolin {

void Menu::describe(engine::Describer& v) {
    v.operation("Play", &Menu::Play);
    v.operation("Exit", &Menu::Exit);
}

void Menu::Play() {
    engine().loadScene(kDemoScene);
}

void Menu::Exit() {
    engine().quit();
}

}  // namespace Tarvolin
