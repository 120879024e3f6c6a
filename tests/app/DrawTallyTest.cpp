/*
 * Checks how per-frame drawing figures are summed up into one line of text.
 */
#include <gtest/gtest.h>

#include "app/DrawTally.h"

namespace {

TEST(DrawTallyTest, SumsUpTheFramesOnAverageAndAtMost) {
    app::DrawTally tally;
    EXPECT_EQ(tally.summary(), "no frames drawn");
    // Drawn whole, a quarter anew, unchanged.
    tally.add({.drawCalls = 3, .textures = 2, .redrawnPixels = 400, .screenPixels = 400});
    tally.add({.drawCalls = 6, .textures = 1, .redrawnPixels = 100, .screenPixels = 400});
    tally.add({.drawCalls = 0, .textures = 0, .redrawnPixels = 0, .screenPixels = 400});
    // Draw calls are (3 + 6 + 0) / 3 = 3.00, textures (2 + 1 + 0) / 3 = 1.00, and pixels 500 of
    // 1200, or 41.7 %.
    EXPECT_EQ(tally.summary(),
              "3 frames: 3.00 draw calls and 1.00 textures a frame (at most 6, 2); 41.7 % of the "
              "screen drawn anew a frame, 1 unchanged");
}

}  // namespace
