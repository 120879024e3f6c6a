/*
 * Finds a corpse's sorting order by searching an included table from the top, so the first group
 * with the name wins.
 */
#include "world/WorldNames.h"

#include <array>

namespace Tarvolin {

namespace {

// A group with fewer than six names leaves null slots, which the search skips.
struct OrderGroup {
    int order;
    std::array<const char*, 6> names;
};

constexpr OrderGroup kCorpseOrders[] = {
#include "world/CorpseOrders.inc"
};

}  // namespace

std::optional<int> corpseSortingOrder(std::string_view spriteName) {
    for (const OrderGroup& group : kCorpseOrders)
        for (const char* name : group.names)
            if (name && spriteName == name) return group.order;
    return std::nullopt;
}

}  // namespace Tarvolin
