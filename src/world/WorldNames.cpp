#include "world/WorldNames.h"

namespace Tarvolin {

namespace {

struct OrderGroup {
    int order;
    std::array<const char*, 6> names;
};

constexpr OrderGroup kCorpseOrders[] = {
    {-8, {"Healm", "Hat2", "Hat1", "Police_Hat"}},
    {-9, {"Balaclava"}},
    {-10, {"Head"}},
    {-11, {"Rifle2", "Rifle1", "Pistol", "Police_text"}},
    {-12, {"Rifle2_Silencer", "Rifle1_Silencer", "Pistol_Silencer", "Tactical_Vest"}},
    {-13, {"Shield", "Bulletproof_Vest"}},
    {-14, {"Blue_Shirt", "Camo_Shirt", "Shirt", "Suit", "Police_Shirt"}},
    {-15, {"Gloves2", "Gloves2_Dop", "Gloves1", "Gloves1_Dop"}},
    {-16, {"Torso"}},
    {-17, {"Holster", "Holster_empty"}},
    {-18, {"Blue_pants", "Camo_pants", "Sand_pants", "Trousers", "Shorts", "Police_Pants"}},
    {-19, {"Sand_boots", "Blue_boots", "Black_boots"}},
    {-20, {"Legs"}},
    {-21, {"Sneakers2", "Sneakers1", "Police_Boots"}},
    {-22, {"Foots"}},
};

}  // namespace

std::optional<int> corpseSortingOrder(std::string_view spriteName) {
    for (const OrderGroup& group : kCorpseOrders)
        for (const char* name : group.names)
            if (name && spriteName == name) return group.order;
    return std::nullopt;
}

}  // namespace Tarvolin
