#pragma once
// Dresses a soldier: every frame each piece of clothing, gear and weapon shows exactly when its
// switch is on. A soldier's death disables the component, which keeps the outfit as it was.
// A frame in which no switch changed and no object below the soldier was switched on or off,
// added or taken away finds every piece as the last frame left it, and touches none. The pieces
// themselves are the level's to set, before the soldier starts.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace Tarvolin {

enum class OutfitsType { Head = 0, Torso = 1, Legs = 2, Boots = 3, Weapons = 4 };

class Outfits final : public engine::Component {
    ENGINE_COMPONENT(Outfits)
public:
    void describe(engine::Describer& v);

    void onStart() override;
    void onFrameTick() override;

    OutfitsType outfitsType = OutfitsType::Torso;
    // The switches lie together, apart from the pieces, so that the look at them each frame
    // reads one run of memory.
    bool HelmON = false, Hat2ON = false, Hat1ON = false, Police_HatON = false;
    bool BalaclavaON = false, HeadON = false, Rifle2ON = false, Rifle1ON = false;
    bool PistolON = false, ShieldON = false, Tactical_VestON = false, Police_textON = false;
    bool Bulletproof_VestON = false, Blue_ShirtON = false, Camo_ShirtON = false, ShirtON = false;
    bool SuitON = false, Police_ShirtON = false, Gloves2ON = false, Gloves1ON = false;
    bool TorsoON = false, HolsterON = false, Blue_pantsON = false, Camo_pantsON = false;
    bool Sand_pantsON = false, TrousersON = false, ShortsON = false, Police_PantsON = false;
    bool Sand_bootsON = false, Blue_bootsON = false, Black_bootsON = false, LegsON = false;
    bool Sneakers2ON = false, Sneakers1ON = false, Police_BootsON = false, FootsON = false;
    engine::Ref<engine::SceneObject> Helm, Hat2, Hat1, Police_Hat, Balaclava, Head, Rifle2, Rifle1,
        Pistol, Shield, Tactical_Vest, Police_text, Bulletproof_Vest, Blue_Shirt, Camo_Shirt, Shirt,
        Suit, Police_Shirt, Gloves2, Gloves2_Dop, Gloves1, Gloves1_Dop, Torso, Holster,
        Holster_empty, Blue_pants, Camo_pants, Sand_pants, Trousers, Shorts, Police_Pants,
        Sand_boots, Blue_boots, Black_boots, Legs, Sneakers2, Sneakers1, Police_Boots, Foots;

private:
    std::uint64_t switches() const;  // one bit per piece, in table order
    bool piecesBelow() const;

    bool dressed_ = false;  // the last pass left every piece, all below the soldier, as wanted
    std::uint64_t dressedSwitches_ = 0;
    unsigned dressedActivity_ = 0;  // the soldier's activity version after that pass
};

}  // namespace Tarvolin
