#include "world/soldiers/WeaponParts.h"

#include "engine/core/SceneObject.h"

namespace Tarvolin {

namespace {

constexpr const char* kMainSilencer1 = "Torso_Group/Rifle1/Rifle1/Rifle1_Silencer";
constexpr const char* kMainSilencer2 = "Torso_Group/Rifle2/Rifle2/Rifle2_Silencer";
constexpr const char* kMainFlash1 = "Torso_Group/Rifle1/Rifle1/Rifle1_flash";
constexpr const char* kMainFlash2 = "Torso_Group/Rifle2/Rifle2/Rifle2_flash";
constexpr const char* kSecSilencer = "Torso_Group/Pistol/Pistol/Pistol_Silencer";
constexpr const char* kSecFlash = "Torso_Group/Pistol/Pistol/Pistol_flash";

}  // namespace

void setActiveIfPresent(const engine::Ref<engine::SceneObject>& part, bool active) {
    if (part) part->setActive(active);
}

void findWeaponParts(const engine::SceneObject& soldier, const WeaponPartRefs& parts) {
    parts.mainSilencer1 = soldier.find(kMainSilencer1);
    parts.mainSilencer2 = soldier.find(kMainSilencer2);
    parts.mainFlash1 = soldier.find(kMainFlash1);
    parts.mainFlash2 = soldier.find(kMainFlash2);
    parts.secSilencer = soldier.find(kSecSilencer);
    parts.secFlash = soldier.find(kSecFlash);
}

void showSilencersAndFlashes(const WeaponPartRefs& parts, bool mainSilenced,
                             bool secondarySilenced) {
    setActiveIfPresent(parts.mainSilencer1, mainSilenced);
    setActiveIfPresent(parts.mainSilencer2, mainSilenced);
    setActiveIfPresent(parts.mainFlash1, !mainSilenced);
    setActiveIfPresent(parts.mainFlash2, !mainSilenced);
    setActiveIfPresent(parts.secSilencer, secondarySilenced);
    setActiveIfPresent(parts.secFlash, !secondarySilenced);
}

}  // namespace Tarvolin
