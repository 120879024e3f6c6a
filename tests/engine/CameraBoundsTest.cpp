/*
 * Checks that CameraBounds::held moves a wanted view centre just far enough to keep the view
 * inside a box, and centres it on an axis where the view is larger, each axis by itself.
 */
#include <gtest/gtest.h>

#include "engine/draw/CameraBounds.h"

namespace {

using engine::CameraBounds;
using engine::Vec2;

// `half` is half the view's size: with 40 across, the centre may lie from -60 to 60, so -90
// becomes -60.
struct HeldCase {
    const char* what;
    Vec2 wanted, half;
    Vec2 expected;
};

TEST(CameraBoundsTest, HoldsTheViewInsideTheBoxOrCentresItWhereTheBoxIsSmaller) {
    // The box runs from (-100, -50) to (100, 50).
    const HeldCase cases[] = {
        {"inside, left alone", {10, -5}, {40, 20}, {10, -5}},
        {"past the left edge", {-90, 0}, {40, 20}, {-60, 0}},
        {"past the top right corner", {95, 49}, {40, 20}, {60, 30}},
        {"a view exactly as tall as the box", {0, 20}, {40, 50}, {0, 0}},
        {"a view wider than the box is centred across it", {70, 10}, {150, 20}, {0, 10}},
        {"a view larger both ways is centred on the box", {-80, 40}, {150, 80}, {0, 0}},
    };
    for (const HeldCase& c : cases) {
        const Vec2 got = CameraBounds::held(c.wanted, c.half, {-100, -50}, {100, 50});
        EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.what;
    }
}

}  // namespace
