#include "interface/Outfits.h"

#include "engine/core/Reflection.h"

namespace Tarvolin {

void Outfits::describe(engine::Describer& v) {
    v.field("outfitsType", outfitsType, {"Head", "Torso", "Legs", "Boots", "Weapons"});
    v.field("HelmON", HelmON);
    v.field("Helm", Helm);
    v.field("Hat2ON", Hat2ON);
    v.field("Hat2", Hat2);
    v.field("Hat1ON", Hat1ON);
    v.field("Hat1", Hat1);
    v.field("Police_HatON", Police_HatON);
    v.field("Police_Hat", Police_Hat);
    v.field("BalaclavaON", BalaclavaON);
    v.field("Balaclava", Balaclava);
    v.field("HeadON", HeadON);
    v.field("Head", Head);
    v.field("Rifle2ON", Rifle2ON);
    v.field("Rifle2", Rifle2);
    v.field("Rifle1ON", Rifle1ON);
    v.field("Rifle1", Rifle1);
    v.field("PistolON", PistolON);
    v.field("Pistol", Pistol);
    v.field("ShieldON", ShieldON);
    v.field("Shield", Shield);
    v.field("Tactical_VestON", Tactical_VestON);
    v.field("Tactical_Vest", Tactical_Vest);
    v.field("Police_textON", Police_textON);
    v.field("Police_text", Police_text);
    v.field("Bulletproof_VestON", Bulletproof_VestON);
    v.field("Bulletproof_Vest", Bulletproof_Vest);
    v.field("Blue_ShirtON", Blue_ShirtON);
    v.field("Blue_Shirt", Blue_Shirt);
    v.field("Camo_ShirtON", Camo_ShirtON);
    v.field("Camo_Shirt", Camo_Shirt);
    v.field("ShirtON", ShirtON);
    v.field("Shirt", Shirt);
    v.field("SuitON", SuitON);
    v.field("Suit", Suit);
    v.field("Police_ShirtON", Police_ShirtON);
    v.field("Police_Shirt", Police_Shirt);
    v.field("Gloves2ON", Gloves2ON);
    v.field("Gloves2", Gloves2);
    v.field("Gloves2_Dop", Gloves2_Dop);
    v.field("Gloves1ON", Gloves1ON);
    v.field("Gloves1", Gloves1);
    v.field("Gloves1_Dop", Gloves1_Dop);
    v.field("TorsoON", TorsoON);
    v.field("Torso", Torso);
    v.field("HolsterON", HolsterON);
    v.field("Holster", Holster);
    v.field("Holster_empty", Holster_empty);
    v.field("Blue_pantsON", Blue_pantsON);
    v.field("Blue_pants", Blue_pants);
    v.field("Camo_pantsON", Camo_pantsON);
    v.field("Camo_pants", Camo_pants);
    v.field("Sand_pantsON", Sand_pantsON);
    v.field("Sand_pants", Sand_pants);
    v.field("TrousersON", TrousersON);
    v.field("Trousers", Trousers);
    v.field("ShortsON", ShortsON);
    v.field("Shorts", Shorts);
    v.field("Police_PantsON", Police_PantsON);
    v.field("Police_Pants", Police_Pants);
    v.field("Sand_bootsON", Sand_bootsON);
    v.field("Sand_boots", Sand_boots);
    v.field("Blue_bootsON", Blue_bootsON);
    v.field("Blue_boots", Blue_boots);
    v.field("Black_bootsON", Black_bootsON);
    v.field("Black_boots", Black_boots);
    v.field("LegsON", LegsON);
    v.field("Legs", Legs);
    v.field("Sneakers2ON", Sneakers2ON);
    v.field("Sneakers2", Sneakers2);
    v.field("Sneakers1ON", Sneakers1ON);
    v.field("Sneakers1", Sneakers1);
    v.field("Police_BootsON", Police_BootsON);
    v.field("Police_Boots", Police_Boots);
    v.field("FootsON", FootsON);
    v.field("Foots", Foots);
}

}  // namespace Tarvolin
