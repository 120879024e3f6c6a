/*
 * Matches the soldier's piece objects to their switches, driven by one table that pairs each
 * switch with an object. Every frame the switches are packed into a bit mask and compared,
 * together with the soldier's activity version, with those of the last pass. If both agree the
 * frame ends there; otherwise the whole table is applied and the new state remembered. That
 * shortcut holds only while each piece set is the soldier or lies below it, which is checked after
 * each pass.
 */
#include "interface/Outfits.h"

#include <iterator>

#include "engine/core/Reflection.h"

namespace Tarvolin {

namespace {

// One table row, held as pointers to members: the same constant table serves every soldier, and
// this->* picks the switch and the object of the one being dressed.
struct Piece {
    bool Outfits::*shown;
    engine::Ref<engine::SceneObject> Outfits::*object;
};

// Every piece in table order; the second objects of the gloves and the holster follow the same
// switch as the first.
constexpr Piece kPieces[] = {
    {&Outfits::HelmON, &Outfits::Helm},
    {&Outfits::Hat2ON, &Outfits::Hat2},
    {&Outfits::Hat1ON, &Outfits::Hat1},
    {&Outfits::Police_HatON, &Outfits::Police_Hat},
    {&Outfits::BalaclavaON, &Outfits::Balaclava},
    {&Outfits::HeadON, &Outfits::Head},
    {&Outfits::Rifle2ON, &Outfits::Rifle2},
    {&Outfits::Rifle1ON, &Outfits::Rifle1},
    {&Outfits::PistolON, &Outfits::Pistol},
    {&Outfits::ShieldON, &Outfits::Shield},
    {&Outfits::Tactical_VestON, &Outfits::Tactical_Vest},
    {&Outfits::Police_textON, &Outfits::Police_text},
    {&Outfits::Bulletproof_VestON, &Outfits::Bulletproof_Vest},
    {&Outfits::Blue_ShirtON, &Outfits::Blue_Shirt},
    {&Outfits::Camo_ShirtON, &Outfits::Camo_Shirt},
    {&Outfits::ShirtON, &Outfits::Shirt},
    {&Outfits::SuitON, &Outfits::Suit},
    {&Outfits::Police_ShirtON, &Outfits::Police_Shirt},
    {&Outfits::Gloves2ON, &Outfits::Gloves2},
    {&Outfits::Gloves2ON, &Outfits::Gloves2_Dop},
    {&Outfits::Gloves1ON, &Outfits::Gloves1},
    {&Outfits::Gloves1ON, &Outfits::Gloves1_Dop},
    {&Outfits::TorsoON, &Outfits::Torso},
    {&Outfits::HolsterON, &Outfits::Holster},
    {&Outfits::HolsterON, &Outfits::Holster_empty},
    {&Outfits::Blue_pantsON, &Outfits::Blue_pants},
    {&Outfits::Camo_pantsON, &Outfits::Camo_pants},
    {&Outfits::Sand_pantsON, &Outfits::Sand_pants},
    {&Outfits::TrousersON, &Outfits::Trousers},
    {&Outfits::ShortsON, &Outfits::Shorts},
    {&Outfits::Police_PantsON, &Outfits::Police_Pants},
    {&Outfits::Sand_bootsON, &Outfits::Sand_boots},
    {&Outfits::Blue_bootsON, &Outfits::Blue_boots},
    {&Outfits::Black_bootsON, &Outfits::Black_boots},
    {&Outfits::LegsON, &Outfits::Legs},
    {&Outfits::Sneakers2ON, &Outfits::Sneakers2},
    {&Outfits::Sneakers1ON, &Outfits::Sneakers1},
    {&Outfits::Police_BootsON, &Outfits::Police_Boots},
    {&Outfits::FootsON, &Outfits::Foots},
};

}  // namespace

void Outfits::describe(engine::Describer& v) {
    // The names stand in the order of the OutfitsType values, from 0 for Head to 4 for Weapons.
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

// switches() shifts by the table index into a 64-bit mask, so a 65th row would have no bit. The
// build stops here before that can happen.
static_assert(std::size(kPieces) <= 64, "one bit per piece");

void Outfits::onStart() {
    // With the flag down the next frame applies the whole table, whatever mask and version were
    // copied along.
    dressed_ = false;  // a copy of a dressed soldier has its own pieces to look at
}

void Outfits::onFrameTick() {
    const std::uint64_t wanted = switches();
    // All three must hold. The mask catches a changed switch, and the version catches a piece that
    // something else turned on or off while the switches stayed the same.
    if (dressed_ && wanted == dressedSwitches_ && object().activityVersion() == dressedActivity_)
        return;
    // An empty reference is passed over, so a soldier need not have every piece.
    for (const Piece& piece : kPieces)
        if (engine::SceneObject* part = (this->*piece.object).get())
            part->setActive(this->*piece.shown);
    dressedSwitches_ = wanted;
    // Read after the loop, because the setActive calls above may themselves raise the version. A
    // value taken before them would differ next frame and cause a needless second pass.
    dressedActivity_ = object().activityVersion();
    // If a piece lies outside the soldier this stays false, and the table is applied again every
    // frame, since changes to that piece would not show in the version.
    dressed_ = piecesBelow();
}

std::uint64_t Outfits::switches() const {
    std::uint64_t bits = 0;
    // Bits follow the table index, so a switch with two rows sets two bits. With only HelmON and
    // Gloves2ON on, bits 0, 18 and 19 are set, which gives 0xC0001. The one is made 64 bits wide
    // before the shift because the table runs past index 31.
    for (std::size_t i = 0; i < std::size(kPieces); ++i)
        if (this->*kPieces[i].shown) bits |= std::uint64_t{1} << i;
    return bits;
}

/// Only pieces on the soldier or below it are watched by its activity version.
bool Outfits::piecesBelow() const {
    for (const Piece& piece : kPieces) {
        const engine::SceneObject* part = (this->*piece.object).get();
        // The soldier's own object counts as watched too, and empty references do not matter.
        if (part && part != &object() && !part->isDescendantOf(&object())) return false;
    }
    return true;
}

}  // namespace Tarvolin
