#pragma once
// The optional weapon parts below a soldier's own object, shared by the player's soldier and the
// enemies: the silencers and the muzzle-flash parts of the two rifles and the pistol, each a
// child of its weapon's sprite object under "Torso_Group". The set-up shows the silencers of a
// silenced weapon and the flash parts of a plain one; a missing part leaves its reference empty
// and every later use of it is skipped. A part that sits elsewhere below the soldier is never
// found: `checkWeaponParts` names it when the scene is loaded or checked.

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
struct Problems;
struct Project;
}  // namespace engine

namespace Tarvolin {

struct WeaponPartRefs {
    engine::Ref<engine::SceneObject>& mainSilencer1;
    engine::Ref<engine::SceneObject>& mainSilencer2;
    engine::Ref<engine::SceneObject>& mainFlash1;
    engine::Ref<engine::SceneObject>& mainFlash2;
    engine::Ref<engine::SceneObject>& secSilencer;
    engine::Ref<engine::SceneObject>& secFlash;
};

/// The paths of the six parts below the soldier's own object, in the order of `WeaponPartRefs`.
inline constexpr std::array<std::string_view, 6> kWeaponPartPaths = {
    "Torso_Group/Rifle1/Rifle1_Silencer", "Torso_Group/Rifle2/Rifle2_Silencer",
    "Torso_Group/Rifle1/Rifle1_flash",    "Torso_Group/Rifle2/Rifle2_flash",
    "Torso_Group/Pistol/Pistol_Silencer", "Torso_Group/Pistol/Pistol_flash"};

/// Looks the parts up by their paths below `soldier`.
void findWeaponParts(const engine::SceneObject& soldier, const WeaponPartRefs& parts);

/// Shows the silencers of a silenced weapon and the flashes of a plain one.
void showSilencersAndFlashes(const WeaponPartRefs& parts, bool mainSilenced,
                             bool secondarySilenced);

void setActiveIfPresent(const engine::Ref<engine::SceneObject>& part, bool active);

/// Scene rule: below every soldier's own object (an object with a "Torso_Group" child), an
/// object named like a weapon part but not at that part's path is a problem, named with the
/// path it is at and the path it is looked up by.
void checkWeaponParts(const engine::SceneObject& top, bool isLevel, const std::string& file,
                      const engine::Project& project, engine::Problems& problems);

}  // namespace Tarvolin
