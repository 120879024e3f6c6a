#pragma once
// What a level must hold for the HUD and the level's end, checked before the level starts.

#include <string>

namespace engine {
class SceneObject;
struct Problems;
struct Project;
}  // namespace engine

namespace Tarvolin {

/// One HUD tagged "GameController" with its UI_menu; the soldier tagged "Player" starting with
/// positive HP, mainBullets and secBullets (the HUD divides by them); every end-of-level
/// count-down kept inactive until the level is finished.
void checkInterfaceObjects(const engine::SceneObject& top, bool isLevel, const std::string& file,
                           const engine::Project& project, engine::Problems& problems);

}  // namespace Tarvolin
