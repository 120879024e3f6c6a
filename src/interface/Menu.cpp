/*
 * Forwards the two menu buttons to the scene's requests; both are reachable by name through
 * describe, although private.
 */
#include "interface/Menu.h"

#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRequests.h"

namespace Tarvolin {

void Menu::describe(engine::Describer& v) {
    v.operation("Play", &Menu::Play);
    v.operation("Exit", &Menu::Exit);
}

void Menu::Play() {
    scene().requests().loadScene(kDemoScene);
}

void Menu::Exit() {
    scene().requests().quit();
}

}  // namespace Tarvolin
