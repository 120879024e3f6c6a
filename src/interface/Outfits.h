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
    // clang-format off
    bool HelmON = false;             engine::Ref<engine::SceneObject> Helm;
    bool Hat2ON = false;             engine::Ref<engine::SceneObject> Hat2;
    bool Hat1ON = false;             engine::Ref<engine::SceneObject> Hat1;
    bool Police_HatON = false;       engine::Ref<engine::SceneObject> Police_Hat;
    bool BalaclavaON = false;        engine::Ref<engine::SceneObject> Balaclava;
    bool HeadON = false;             engine::Ref<engine::SceneObject> Head;
    bool Rifle2ON = false;           engine::Ref<engine::SceneObject> Rifle2;
    bool Rifle1ON = false;           engine::Ref<engine::SceneObject> Rifle1;
    bool PistolON = false;           engine::Ref<engine::SceneObject> Pistol;
    bool ShieldON = false;           engine::Ref<engine::SceneObject> Shield;
    bool Tactical_VestON = false;    engine::Ref<engine::SceneObject> Tactical_Vest;
    bool Police_textON = false;      engine::Ref<engine::SceneObject> Police_text;
    bool Bulletproof_VestON = false; engine::Ref<engine::SceneObject> Bulletproof_Vest;
    bool Blue_ShirtON = false;       engine::Ref<engine::SceneObject> Blue_Shirt;
    bool Camo_ShirtON = false;       engine::Ref<engine::SceneObject> Camo_Shirt;
    bool ShirtON = false;            engine::Ref<engine::SceneObject> Shirt;
    bool SuitON = false;             engine::Ref<engine::SceneObject> Suit;
    bool Police_ShirtON = false;     engine::Ref<engine::SceneObject> Police_Shirt;
    bool Gloves2ON = false;          engine::Ref<engine::SceneObject> Gloves2, Gloves2_Dop;
    bool Gloves1ON = false;          engine::Ref<engine::SceneObject> Gloves1, Gloves1_Dop;
    bool TorsoON = false;            engine::Ref<engine::SceneObject> Torso;
    bool HolsterON = false;          engine::Ref<engine::SceneObject> Holster, Holster_empty;
    bool Blue_pantsON = false;       engine::Ref<engine::SceneObject> Blue_pants;
    bool Camo_pantsON = false;       engine::Ref<engine::SceneObject> Camo_pants;
    bool Sand_pantsON = false;       engine::Ref<engine::SceneObject> Sand_pants;
    bool TrousersON = false;         engine::Ref<engine::SceneObject> Trousers;
    bool ShortsON = false;           engine::Ref<engine::SceneObject> Shorts;
    bool Police_PantsON = false;     engine::Ref<engine::SceneObject> Police_Pants;
    bool Sand_bootsON = false;       engine::Ref<engine::SceneObject> Sand_boots;
    bool Blue_bootsON = false;       engine::Ref<engine::SceneObject> Blue_boots;
    bool Black_bootsON = false;      engine::Ref<engine::SceneObject> Black_boots;
    bool LegsON = false;             engine::Ref<engine::SceneObject> Legs;
    bool Sneakers2ON = false;        engine::Ref<engine::SceneObject> Sneakers2;
    bool Sneakers1ON = false;        engine::Ref<engine::SceneObject> Sneakers1;
    bool Police_BootsON = false;     engine::Ref<engine::SceneObject> Police_Boots;
    bool FootsON = false;            engine::Ref<engine::SceneObject> Foots;
    // clang-format on

private:
    std::uint64_t switches() const;  // one bit per piece, in table order
    bool piecesBelow() const;

    bool dressed_ = false;  // the last pass left every piece, all below the soldier, as wanted
    std::uint64_t dressedSwitches_ = 0;
    unsigned dressedActivity_ = 0;  // the soldier's activity version after that pass
};

}  // namespace Tarvolin
