/*
 * Draws many values from generators with fixed seeds and checks the bounds of integer and real
 * ranges, and that a seed settles the sequence.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

namespace {

TEST(RandomTest, IntegerRangeExcludesItsUpperBound) {
    engine::Random random(3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(random.range(-3, 3));
    EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2}));
    // Nothing lies between the bounds of an empty or reversed range, so the first argument comes
    // back.
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(5, 2), 5);
}

TEST(RandomTest, RealRangeStaysWithinBothEnds) {
    engine::Random random(3);
    float lowest = 10, highest = -10;
    for (int i = 0; i < 5000; ++i) {
        const float v = random.range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_LT(lowest, -0.99f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(random.range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, SameSeedSameSequence) {
    engine::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        const int x = a.range(0, 1000);
        EXPECT_EQ(x, b.range(0, 1000));
        // One unequal draw in 50 is enough, since different seeds may agree now and then.
        differs = differs || x != c.range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

}  // namespace
