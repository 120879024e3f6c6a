/*
 * Checks coveringRects on a 200 by 100 screen. A table of cases runs through one loop that tests
 * the size limit, the screen bounds and, through the pixel-by-pixel helper covered(), that no
 * on-screen part of a changed place is left out. Two direct calls then pin results that the table
 * checks only loosely.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/draw/DrawList.h"

namespace {

using engine::coveringRects;
using engine::PixelRect;

// Holds trivially when r is empty or wholly off the screen, even with an empty `by`; the
// off-screen case relies on that.
bool covered(const PixelRect& r, const std::vector<PixelRect>& by) {
    // Every pixel of r within the screen lies in one of `by`.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            // These limits repeat the 200 by 100 passed to coveringRects below, so the two must
            // change together.
            if (x < 0 || y < 0 || x >= 200 || y >= 100) continue;
            bool in = false;
            for (const PixelRect& b : by)
                in = in || (x >= b.left && x < b.right && y >= b.top && y < b.bottom);
            if (!in) return false;
        }
    return true;
}

/// The rectangles drawn again cover every place that changed, stay on the screen, are no more
/// than asked for, and are the whole screen once the places cover most of it.
TEST(DrawListTest, CoveringRectsCoverEveryChangedPlaceInAFew) {
    const struct {
        const char* name;
        std::vector<PixelRect> places;
        std::size_t most;
        std::size_t expectedCount;  // 0: any up to `most`
    } cases[] = {
        {"none", {}, 8, 0},
        {"one", {{10, 10, 20, 30}}, 8, 1},
        {"overlapping ones join", {{10, 10, 20, 30}, {15, 20, 25, 35}}, 8, 1},
        {"far apart stay apart", {{0, 0, 10, 10}, {150, 80, 160, 90}}, 8, 2},
        {"rows of a shape join", {{40, 10, 60, 11}, {38, 11, 62, 12}, {36, 12, 64, 13}}, 8, 1},
        {"beyond the screen is cut", {{-50, -50, 5, 5}, {195, 95, 400, 400}}, 8, 2},
        {"nothing on the screen", {{-50, -50, -10, -10}, {300, 0, 310, 10}}, 8, 0},
        {"many far apart, few kept",
         {{0, 0, 4, 4},
          {50, 0, 54, 4},
          {100, 0, 104, 4},
          {150, 0, 154, 4},
          {0, 90, 4, 94},
          {50, 90, 54, 94}},
         3,
         0},
        {"most of the screen", {{0, 0, 150, 90}, {160, 0, 200, 100}}, 8, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<PixelRect> rects = coveringRects(c.places, 200, 100, c.most);
        EXPECT_LE(rects.size(), c.most);
        if (c.expectedCount > 0) {
            EXPECT_EQ(rects.size(), c.expectedCount);
        }
        for (const PixelRect& r : rects) {
            EXPECT_FALSE(r.empty());
            EXPECT_GE(r.left, 0);
            EXPECT_GE(r.top, 0);
            EXPECT_LE(r.right, 200);
            EXPECT_LE(r.bottom, 100);
        }
        for (const PixelRect& place : c.places) EXPECT_TRUE(covered(place, rects));
    }
    // The places fill 150 * 90 + 40 * 100 = 17500 of 20000 pixels. The table row only counts one
    // rectangle; this checks that it is the whole screen.
    EXPECT_EQ(coveringRects({{0, 0, 150, 90}, {160, 0, 200, 100}}, 200, 100, 8),
              (std::vector<PixelRect>{{0, 0, 200, 100}}));
    // An expected count of 0 skips the count check in the loop, so emptiness is asserted here.
    EXPECT_TRUE(coveringRects({{-50, -50, -10, -10}}, 200, 100, 8).empty());
}

}  // namespace
