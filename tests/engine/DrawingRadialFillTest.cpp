/*
 * Checks the geometry behind radial fills as plain points, without drawing. A fill becomes a
 * triangle fan in the unit square: the centre first, then points along the square's border from
 * the start of the sweep to its end. The tests compare the fan's area and end points with known
 * values, then check that splitting it into finer steps changes neither.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/RadialFill.h"

using engine::FillOrigin;
using engine::Vec2;

namespace {

// Adds up the triangles between point 0 and each neighbouring pair. Taking the absolute value
// gives the same area for both directions, and a sweep that overlaps itself counts twice instead
// of cancelling out. Fewer than three points give 0.
float fanArea(const std::vector<Vec2>& fan) {
    float area = 0.0f;
    for (std::size_t i = 1; i + 1 < fan.size(); ++i)
        area += std::fabs(engine::cross(fan[i] - fan[0], fan[i + 1] - fan[0])) * 0.5f;
    return area;
}

struct FillCase {
    float amount;
    FillOrigin origin;
    bool clockwise;
    float area;  // of the unit square
    Vec2 first;  // where the sweep starts
    Vec2 last;   // where it ends
};

class RadialFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(RadialFillTest, SweepsTheSquareFromItsOrigin) {
    const FillCase c = GetParam();
    std::vector<Vec2> fan;
    engine::radialFillFan(c.amount, c.origin, c.clockwise, fan);
    // Stops the test here if the fan is too short, because fan[1] is read below.
    ASSERT_GE(fan.size(), 3u);
    EXPECT_EQ(fan.front(), (Vec2{0.5f, 0.5f}));
    EXPECT_NEAR(fanArea(fan), c.area, 1e-4f);
    EXPECT_NEAR(fan[1].x, c.first.x, 1e-4f);
    EXPECT_NEAR(fan[1].y, c.first.y, 1e-4f);
    EXPECT_NEAR(fan.back().x, c.last.x, 1e-4f);
    EXPECT_NEAR(fan.back().y, c.last.y, 1e-4f);
}

// A quarter from the right, clockwise, runs from (1, 0.5) round the corner (1, 0) to (0.5, 0), an
// area of 0.25. An amount of 3 is treated as 1: the area stays 1 and the sweep ends where it
// began.
INSTANTIATE_TEST_SUITE_P(
    Amounts, RadialFillTest,
    ::testing::Values(FillCase{0.25f, FillOrigin::Right, true, 0.25f, {1.0f, 0.5f}, {0.5f, 0.0f}},
                      FillCase{0.25f, FillOrigin::Right, false, 0.25f, {1.0f, 0.5f}, {0.5f, 1.0f}},
                      FillCase{0.5f, FillOrigin::Bottom, true, 0.5f, {0.5f, 0.0f}, {0.5f, 1.0f}},
                      FillCase{0.5f, FillOrigin::Top, false, 0.5f, {0.5f, 1.0f}, {0.5f, 0.0f}},
                      FillCase{0.25f, FillOrigin::Left, true, 0.25f, {0.0f, 0.5f}, {0.5f, 1.0f}},
                      FillCase{1.0f, FillOrigin::Top, true, 1.0f, {0.5f, 1.0f}, {0.5f, 1.0f}},
                      FillCase{1.0f, FillOrigin::Right, false, 1.0f, {1.0f, 0.5f}, {1.0f, 0.5f}},
                      FillCase{3.0f, FillOrigin::Bottom, false, 1.0f, {0.5f, 0.0f}, {0.5f, 0.0f}}));

TEST(RadialFillEmptyTest, NothingIsFilledAtZeroOrBelow) {
    // The list starts with a leftover point to show that the old content is cleared even when
    // there is nothing to fill.
    std::vector<Vec2> fan{{1, 1}};
    engine::radialFillFan(0.0f, FillOrigin::Right, true, fan);
    EXPECT_TRUE(fan.empty());
    engine::radialFillFan(-0.5f, FillOrigin::Top, false, fan);
    EXPECT_TRUE(fan.empty());
}

TEST(RadialFillHalfTest, HalfFromTheRightClockwiseCoversTheLowerHalfOnly) {
    std::vector<Vec2> fan;
    engine::radialFillFan(0.5f, FillOrigin::Right, true, fan);
    for (const Vec2 p : fan) EXPECT_LE(p.y, 0.5f + 1e-5f);
    // The two corners are (1, 0) and (0, 0), and the sweep ends at (0, 0.5).
    EXPECT_EQ(fan.size(), 5u);  // centre, start, two corners, end
}

TEST(RadialFillSubdivideTest, FinerEdgeKeepsTheShapeAndItsEnds) {
    std::vector<Vec2> fan, scratch;
    engine::radialFillFan(0.3f, FillOrigin::Top, true, fan);
    const std::vector<Vec2> coarse = fan;
    engine::subdivideFan(fan, 3.0f, scratch);
    // 0.3 of a turn is 108 degrees, or 36 steps of 3 degrees. Those need 37 border points, and the
    // centre makes 38.
    EXPECT_GE(fan.size(), static_cast<std::size_t>(0.3f * 360.0f / 3.0f) + 2);
    EXPECT_NEAR(fanArea(fan), fanArea(coarse), 1e-4f);
    EXPECT_EQ(fan[1], coarse[1]);
    EXPECT_EQ(fan.back(), coarse.back());
    // Starts at 2 because point 0 is the centre and a step needs two border points. The atan2 of
    // cross and dot gives the angle between them without normalising either.
    for (std::size_t i = 2; i < fan.size(); ++i) {
        const Vec2 a = fan[i - 1] - fan[0], b = fan[i] - fan[0];
        EXPECT_LE(std::atan2(std::fabs(engine::cross(a, b)), engine::dot(a, b)) * engine::kRadToDeg,
                  3.0f + 1e-3f);
    }
}

}  // namespace
