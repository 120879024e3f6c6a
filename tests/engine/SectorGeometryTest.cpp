/*
 * Checks the geometry of sectors, which are given by a centre, edge vectors around it and the
 * share shown in each direction: the pixel runs that fill them, the coloured rings that draw them
 * and the thinning of their round edges. The helpers build shapes and turn them into plain
 * polygons, on which a point test and an area formula give reference results that do not depend on
 * the engine's run and mesh code. Three shapes go through the run and ring checks as parameters;
 * the remaining tests take extreme positions, thinning and a sector that shows nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/draw/SectorGeometry.h"

using engine::Color;
using engine::RadialProfile;
using engine::SectorShape;
using engine::Vec2;

namespace {

/// A sector of a picture 2 * `radius` pixels across centred at `centre`, from `from` degrees
/// counter-clockwise through `sweep`, showing `shown(degrees)` of the radius each way.
template <class Shown>
SectorShape sector(Vec2 centre, float radius, float from, float sweep, Shown shown) {
    SectorShape shape;
    shape.centre = centre;
    // Directions lie at most 5 degrees apart: a sweep of 120 gives 24 steps and so 25 edges. The
    // sweep must be above zero, since steps is divided by below.
    const int steps = static_cast<int>(std::ceil(sweep / 5.0f));
    for (int i = 0; i <= steps; ++i) {
        const float degrees = from + sweep * static_cast<float>(i) / static_cast<float>(steps);
        const float rad = degrees * engine::kDegToRad;
        // Edges are offsets from the centre at full radius, and the cut is kept apart in shown.
        // The two lists run in parallel and must stay the same length.
        shape.edges.push_back(Vec2{std::cos(rad), std::sin(rad)} * radius);
        shape.shown.push_back(shown(degrees));
    }
    return shape;
}

// The centre comes first and the last edge closes back to it. For a full circle the first and last
// edge practically coincide, so the line in to the centre and out again encloses next to nothing.
std::vector<Vec2> outline(const SectorShape& shape) {
    std::vector<Vec2> points{shape.centre};
    for (std::size_t i = 0; i < shape.edges.size(); ++i)
        points.push_back(shape.centre + shape.edges[i] * shape.shown[i]);
    return points;
}

// Even-odd rule: counts the sides that a ray from p towards larger x crosses, flipping the answer
// at each.
bool inside(const std::vector<Vec2>& polygon, Vec2 p) {
    bool in = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec2 a = polygon[i], b = polygon[j];
        // A side counts if just one of its ends has y <= p.y, so a corner exactly at p.y is not
        // counted twice. Level sides drop out as well, which keeps the division from a zero
        // height.
        if ((a.y <= p.y) != (b.y <= p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            in = !in;
    }
    return in;
}

// Shoelace formula: half the sum of the cross products of neighbouring corners. The absolute value
// makes the direction of the outline irrelevant.
float area(const std::vector<Vec2>& polygon) {
    float twice = 0.0f;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
        twice += engine::cross(polygon[j], polygon[i]);
    return std::fabs(twice) * 0.5f;
}

RadialProfile twoBands() {
    RadialProfile profile;
    // Alpha falls from 0.2 to 0.1 at half the radius and rises to 0.4 at the rim. Triangles shaded
    // straight from centre to rim would have 0.3 at the half, so the middle stop must get a ring
    // of its own.
    profile.stops = {{0.0f, {1, 0, 0, 0.2f}}, {0.5f, {1, 0, 0, 0.1f}}, {1.0f, {1, 0, 0, 0.4f}}};
    return profile;
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct ShapeCase {
    const char* name;
    SectorShape shape;
};

SectorShape wholeDisc() {
    return sector({40, 30}, 20, 0, 360, [](float) { return 1.0f; });
}
SectorShape cutCone() {
    // With directions every 5 degrees, the five from -10 to 10 show 0.3 of the radius, 7.2 pixels,
    // and the others 21.6, which makes a notch in the cone.
    return sector({40, 30}, 24, -60, 120, [](float d) { return std::fabs(d) < 12 ? 0.3f : 0.9f; });
}
SectorShape offTheEdge() {
    // Reaches from x = -25 and to y = 85, so runs have to be clipped at two sides of the 80 by 60
    // screen.
    return sector({5, 55}, 30, 0, 360, [](float) { return 1.0f; });
}

class SectorShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(SectorShapeTest, RunsHoldEveryPixelWhoseCentreIsInsideOnceAndNoOther) {
    const SectorShape& shape = GetParam().shape;
    const Vec2 screen{80, 60};
    std::vector<engine::PixelRun> runs;
    engine::RunCrossings scratch;
    engine::sectorRuns(shape, screen, runs, scratch);
    // Counts how often a pixel is filled, so overlapping runs show up as 2 and not just as
    // covered.
    std::vector<int> covered(80 * 60, 0);
    for (const engine::PixelRun& run : runs) {
        // These assertions also guard the index into covered below. A run's right end is
        // exclusive, hence 80 is allowed there.
        ASSERT_GE(run.row, 0);
        ASSERT_LT(run.row, 60);
        ASSERT_GE(run.left, 0);
        ASSERT_LE(run.right, 80);
        for (int x = run.left; x < run.right; ++x) ++covered[run.row * 80 + x];
    }
    const std::vector<Vec2> polygon = outline(shape);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x)
            EXPECT_EQ(covered[y * 80 + x], inside(polygon, {x + 0.5f, y + 0.5f}) ? 1 : 0)
                << "pixel " << x << ", " << y;
}

TEST_P(SectorShapeTest, RingsCoverTheSectorAndAreColouredByTheProfile) {
    const SectorShape& shape = GetParam().shape;
    const RadialProfile profile = twoBands();
    engine::ColouredMesh mesh;
    engine::appendRings(shape, profile, {1, 1, 1, 0.5f}, mesh);
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    float covered = 0.0f;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vec2 a = mesh.points[mesh.indices[i]].at, b = mesh.points[mesh.indices[i + 1]].at,
                   c = mesh.points[mesh.indices[i + 2]].at;
        // Half the cross product of two sides is a triangle's area. Overlaps push the sum above
        // the polygon's area and gaps pull it below, so one comparison catches both.
        covered += std::fabs(engine::cross(b - a, c - a)) * 0.5f;
    }
    EXPECT_NEAR(covered, area(outline(shape)), 0.01f * area(outline(shape)));
    for (const engine::ColouredPoint& p : mesh.points) {
        // The edges of these shapes have the same length, so the first serves as the radius. The
        // minimum keeps a rim point that rounding put just outside within the profile.
        const float r = std::min(profile.outer(),
                                 (p.at - shape.centre).length() / shape.edges.front().length());
        const Color expected = profile.at(r);
        // Half the profile's alpha, because the tint passed to appendRings() has an alpha of 0.5.
        EXPECT_NEAR(p.colour.a, expected.a * 0.5f, 1e-3f) << "at radius " << r;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, SectorShapeTest,
                         ::testing::Values(ShapeCase{"WholeDisc", wholeDisc()},
                                           ShapeCase{"CutCone", cutCone()},
                                           ShapeCase{"OffTheEdge", offTheEdge()}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(SectorRunsTest, ASectorFarBeyondTheScreenHasNoRuns) {
    // Starts with an old run in the list, so an empty result also shows that sectorRuns() clears
    // what it is given.
    std::vector<engine::PixelRun> runs{{0, 0, 1}};
    engine::RunCrossings scratch;
    // 1e12 is far beyond the range of an int, so these positions must be limited before they can
    // become pixel numbers.
    for (const Vec2 centre : {Vec2{1e12f, 30}, Vec2{40, -1e12f}, Vec2{40, 1e12f}}) {
        engine::sectorRuns(sector(centre, 20, 0, 360, [](float) { return 1.0f; }), {80, 60}, runs,
                           scratch);
        EXPECT_TRUE(runs.empty());
    }
    SectorShape huge = sector({40, 30}, 1e12f, 0, 360, [](float) { return 1.0f; });
    engine::sectorRuns(huge, {80, 60}, runs, scratch);
    EXPECT_EQ(runs.size(), 60u) << "every row of the screen, whole";
}

TEST(SectorThinningTest, ARoundEdgeKeepsStepsOfFiveDegreesAndACutEdgeEveryDirection) {
    // Steps of one degree; a wall cuts the view from 40 to 60 degrees.
    SectorShape shape;
    // With the centre at the origin, an outline point shown in full equals its edge vector. The
    // comparisons of the first and last edge rely on that.
    shape.centre = {0, 0};
    for (int d = 0; d <= 180; ++d) {
        const float rad = static_cast<float>(d) * engine::kDegToRad;
        shape.edges.push_back(Vec2{std::cos(rad), std::sin(rad)} * 100.0f);
        shape.shown.push_back(d >= 40 && d <= 60 ? 0.5f : 1.0f);
    }
    const std::vector<Vec2> before = outline(shape);
    engine::thinRoundEdge(shape, 1.0f, 5.0f);
    ASSERT_EQ(shape.edges.size(), shape.shown.size());
    // The bound works out at 21 + 56 + 6 = 83, less than half of the 181 directions put in.
    EXPECT_LT(shape.edges.size(), 21u + 2u * (140u / 5u) + 6u);
    // before[0] is the centre, so before[1] is the first edge.
    EXPECT_EQ(shape.edges.front(), before[1]);
    EXPECT_EQ(shape.edges.back(), before.back());
    int cut = 0;
    for (std::size_t i = 0; i < shape.edges.size(); ++i) {
        if (shape.shown[i] < 1.0f) ++cut;
        if (i == 0) continue;
        const Vec2 a = shape.edges[i - 1], b = shape.edges[i];
        // The angle between neighbouring edges, from their dot product over their lengths; the
        // small allowance below is for rounding.
        const float degrees =
            std::acos(engine::dot(a, b) / (a.length() * b.length())) * engine::kRadToDeg;
        EXPECT_LE(degrees, 5.0f + 1e-3f) << "step " << i;
    }
    // 40 to 60 degrees inclusive are 21 directions of one degree.
    EXPECT_EQ(cut, 21) << "every direction of the cut";
    EXPECT_NEAR(area(outline(shape)), area(before), 0.01f * area(before));
}

TEST(SectorRingsTest, ADirectionShownNotAtAllLeavesItsWedgesEmpty) {
    SectorShape shape = sector({0, 0}, 10, 0, 90, [](float) { return 0.0f; });
    engine::ColouredMesh mesh;
    engine::appendRings(shape, twoBands(), {1, 1, 1, 1}, mesh);
    // With nothing shown, the triangles would have no area, so none may be added to the mesh.
    EXPECT_TRUE(mesh.indices.empty());
}

}  // namespace
