#include <gtest/gtest.h>

#include "app/DrawTally.h"

namespace {

TEST(DrawTallyTest, SumsUpTheFramesOnAverageAndAtMost) {
    app::DrawTally tally;
    EXPECT_EQ(tally.summary(), "no frames drawn");
    tally.add({3, 2});
    tally.add({6, 1});
    tally.add({0, 0});
    EXPECT_EQ(tally.summary(),
              "3 frames: 3.00 draw calls and 1.00 textures a frame (at most 6, 2)");
}

}  // namespace
