#pragma once
// The optional weapon parts below a soldier's own object, shared by the player's soldier and the
// enemies: the silencers and muzzle flashes of the two rifles and the pistol, inside the weapon's
// sprite, inside the holder object that the soldier's outfit shows. A missing part
// leaves its reference empty and every later use of it is skipped.

#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
}

namespace Tarvolin {

struct WeaponPartRefs {
    engine::Ref<engine::SceneObject>& mainSilencer1;
    engine::Ref<engine::SceneObject>& mainSilencer2;
    engine::Ref<engine::SceneObject>& mainFlash1;
    engine::Ref<engine::SceneObject>& mainFlash2;
    engine::Ref<engine::SceneObject>& secSilencer;
    engine::Ref<engine::SceneObject>& secFlash;
};

/// Looks the parts up by their paths below `soldier`.
void findWeaponParts(const engine::SceneObject& soldier, const WeaponPartRefs& parts);

/// Shows the silencers of a silenced weapon and the flashes of a plain one.
void showSilencersAndFlashes(const WeaponPartRefs& parts, bool mainSilenced,
                             bool secondarySilenced);

void setActiveIfPresent(const engine::Ref<engine::SceneObject>& part, bool active);

}  // namespace Tarvolin
