#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "world/WorldNames.h"

namespace {

struct CorpseCase {
    const char* sprite;
    std::optional<int> order;
};

class CorpseSortingOrderTest : public ::testing::TestWithParam<CorpseCase> {};

TEST_P(CorpseSortingOrderTest, ComesFromTheCorpseTable) {
    const CorpseCase c = GetParam();
    EXPECT_EQ(Tarvolin::corpseSortingOrder(c.sprite), c.order) << c.sprite;
}

// The first and last names of the table, a name inside a full group, and names that are not
// body parts (an empty name must not match the unused slots of a group).
INSTANTIATE_TEST_SUITE_P(Sprites, CorpseSortingOrderTest,
                         ::testing::Values(CorpseCase{"Healm", -8}, CorpseCase{"Foots", -22},
                                           CorpseCase{"Police_Pants", -18},
                                           CorpseCase{"Pistol_Silencer", -12},
                                           CorpseCase{"Sound_wave", std::nullopt},
                                           CorpseCase{"", std::nullopt},
                                           CorpseCase{"healm", std::nullopt}));

}  // namespace
