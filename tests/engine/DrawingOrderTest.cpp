/*
 * Checks which world pictures end up on top and where their pixels land. The fixture adds a camera
 * at 10 pixels a unit for a 40x40 canvas, so the view is 4 units across and the world's origin
 * falls on pixel (20, 20), with y counted upward. Tests add sprites, lines or filled images, draw,
 * and compare probed pixels with the colours that this scale leads to. Those about stacking probe
 * just the centre pixel, where the one-unit squares overlap; those about shape look on both sides
 * of an edge.
 */
#include "DrawingFixture.h"

#include "engine/draw/FilledImage.h"
#include "engine/draw/LineRenderer.h"
#include "engine/draw/SpriteRenderer.h"

using namespace testing_support;
using engine::SceneObject;
using engine::SpriteRenderer;
using engine::Vec3;

namespace {

class DrawingOrderTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        addCamera(10.0f, 40.0f);
    }
    SpriteRenderer* addSprite(const std::string& name, Rgb color, int order,
                              SceneObject* parent = nullptr) {
        SceneObject* o = scene->createObject(name, parent);
        auto* renderer = o->addComponent<SpriteRenderer>();
        renderer->setSprite(solidSprite(color, 10, 10, 10.0f));  // one unit square
        renderer->setSortingOrder(order);
        return renderer;
    }
    // Draws to a fresh canvas at each call, so a colour from an earlier draw cannot be mistaken
    // for the present one.
    Rgb centre() {
        Canvas canvas(40, 40);
        draw(canvas);
        return canvas.at(20, 20);
    }
};

struct OrderCase {
    int red, green, blue;  // sorting orders, in scene order red, green, blue
    Rgb seen;
};

class SortingOrderTest : public DrawingOrderTest,
                         public ::testing::WithParamInterface<OrderCase> {};

TEST_P(SortingOrderTest, HighestOrderIsOnTopAndTiesKeepSceneOrder) {
    const OrderCase c = GetParam();
    addSprite("red", kRed, c.red);
    addSprite("green", kGreen, c.green);
    addSprite("blue", kBlue, c.blue);
    EXPECT_EQ(centre(), c.seen);
}

// On a tie the later object covers the earlier: with 1, 0, 1 red and blue share the top order and
// blue is seen; with -1, -1, -2 green covers red, and blue lies below both.
INSTANTIATE_TEST_SUITE_P(Orders, SortingOrderTest,
                         ::testing::Values(OrderCase{0, 0, 0, kBlue}, OrderCase{2, 1, 0, kRed},
                                           OrderCase{0, 1, 0, kGreen}, OrderCase{1, 0, 1, kBlue},
                                           OrderCase{5, -3, -3, kRed},
                                           OrderCase{-1, -1, -2, kGreen}));

TEST_F(DrawingOrderTest, TiesFollowTheDepthFirstOrderOfTheTree) {
    SpriteRenderer* parent = addSprite("parent", kRed, 0);
    addSprite("child", kGreen, 0, &parent->object());
    EXPECT_EQ(centre(), kGreen);
    // The tree is walked parent, child, then the next root, so this one is drawn over the child.
    addSprite("later", kBlue, 0);
    EXPECT_EQ(centre(), kBlue);
}

TEST_F(DrawingOrderTest, DisabledRenderersAndInactiveObjectsAreNotDrawn) {
    addSprite("red", kRed, 0);
    SpriteRenderer* green = addSprite("green", kGreen, 1);
    green->setEnabled(false);
    EXPECT_EQ(centre(), kRed);
    green->setEnabled(true);
    EXPECT_EQ(centre(), kGreen);
    // The renderer itself is enabled at this point; the inactive object alone keeps it from being
    // drawn.
    green->object().setActive(false);
    EXPECT_EQ(centre(), kRed);
}

// Alone in its scene, so that its draw call is not shared with another picture of the atlas.
TEST_F(DrawingOrderTest, SpriteScaledToNothingIsNotDrawnNorCostsADrawCall) {
    SpriteRenderer* holstered = addSprite("green", kGreen, 1);
    Canvas canvas(40, 40);
    // Asserted first, since a count of 0 later would prove nothing if the sprite were not drawn to
    // begin with.
    ASSERT_EQ(draw(canvas).drawCalls, 1);
    ASSERT_EQ(canvas.at(20, 20), kGreen);
    // A zero on x or y alone is enough to leave no area; z has no part in it and stays 1.
    for (const Vec3 nothing : {Vec3(0, 0, 1), Vec3(0, 1, 1), Vec3(1, 0, 1)}) {
        holstered->object().setLocalScale(nothing);
        EXPECT_EQ(draw(canvas).drawCalls, 0);
        EXPECT_EQ(canvas.at(20, 20), kBlack);
    }
    holstered->object().setLocalScale(Vec3(1, 1, 1));
    SceneObject* sling = scene->createObject("sling");
    holstered->object().setParent(sling, false);
    sling->setLocalScale(Vec3(0, 0, 1));
    EXPECT_EQ(draw(canvas).drawCalls, 0) << "scaled to nothing by its parent";
    sling->setLocalScale(Vec3(1, 1, 1));
    EXPECT_EQ(draw(canvas).drawCalls, 1);
    EXPECT_EQ(canvas.at(20, 20), kGreen);
}

TEST_F(DrawingOrderTest, SpriteSwappedAtRunTimeIsDrawn) {
    SpriteRenderer* sprite = addSprite("swap", kRed, 0);
    EXPECT_EQ(centre(), kRed);
    // 4 pixels at 4 a unit make one unit again: the new picture covers the same place with another
    // pixel size.
    sprite->setSprite(solidSprite(kBlue, 4, 4, 4.0f));
    EXPECT_EQ(centre(), kBlue);
}

TEST_F(DrawingOrderTest, SpriteIsPlacedByItsPivotAndTheObjectsWorldPose) {
    SceneObject* holder = scene->createObject("holder");
    holder->setPosition(Vec3(-1.0f, 0.0f, 0.0f));
    SceneObject* o = scene->createObject("sprite", holder);
    // The x scale works from the pivot at the left edge, so the picture widens to the right only.
    o->setLocalScale({2.0f, 1.0f, 1.0f});
    auto* renderer = o->addComponent<SpriteRenderer>();
    renderer->setSprite(solidSprite(kRed, 10, 10, 10.0f, {0.0f, 0.0f}));  // pivot at bottom left
    Canvas canvas(40, 40);
    draw(canvas);
    // Covers world x -1..1, y 0..1: pixels x 10..30, y 20..30.
    EXPECT_EQ(canvas.at(11, 21), kRed);
    EXPECT_EQ(canvas.at(28, 28), kRed);
    EXPECT_EQ(canvas.at(8, 25), kBlack);
    EXPECT_EQ(canvas.at(32, 25), kBlack);
    EXPECT_EQ(canvas.at(20, 18), kBlack);
    EXPECT_EQ(canvas.at(20, 32), kBlack);
}

TEST_F(DrawingOrderTest, ColourTintsTheSprite) {
    SpriteRenderer* sprite = addSprite("white", {255, 255, 255}, 0);
    sprite->setColor({0.0f, 1.0f, 0.0f, 1.0f});
    EXPECT_EQ(centre(), kGreen);
}

/// A flipped sprite shows its picture mirrored and nothing of the pictures beside it in the
/// atlas, drawn pixel for pixel, scaled (from a copy) or turned.
TEST_F(DrawingOrderTest, FlippedSpriteShowsItsOwnPictureMirrored) {
    // Left and right are the colours expected on the canvas. Turning by 180 degrees swaps the
    // sides a second time, so the flipped picture reads red, blue again.
    const struct {
        const char* how;
        float scale, turn;
        bool flip;
        Rgb left, right;
    } cases[] = {
        {"as it is", 1.0f, 0.0f, false, kRed, kBlue},
        {"flipped", 1.0f, 0.0f, true, kBlue, kRed},
        {"flipped and scaled", 1.5f, 0.0f, true, kBlue, kRed},
        {"flipped and turned upside down", 1.0f, 180.0f, true, kRed, kBlue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // The new scene replaces the fixture's, camera included, so each case adds a camera of its
        // own.
        scene = &game->newEmptyScene();
        addCamera(10.0f, 40.0f);
        // Green pictures beside it in the atlas, drawn below it.
        addSprite("below", kGreen, -1)->object().setPosition(Vec3(5.0f, 0.0f, 0.0f));
        SceneObject* o = scene->createObject("sprite");
        o->setLocalScale({c.scale, c.scale, 1.0f});
        o->setLocalRotation(c.turn);
        auto* sprite = o->addComponent<SpriteRenderer>();
        sprite->setSprite(solidSprite(kRed, kBlue, 10, 10, 10.0f));
        sprite->setFlipX(c.flip);
        Canvas canvas(40, 40);
        draw(canvas);
        // At scale 1 the sprite spans x 15..25 with the colours meeting at 20; at 1.5 it spans
        // 12.5..27.5. The probes stay at least 3 pixels from the seam, and the second pair leaves
        // the middle row.
        EXPECT_EQ(canvas.at(17, 20), c.left);
        EXPECT_EQ(canvas.at(23, 20), c.right);
        EXPECT_EQ(canvas.at(16, 17), c.left);
        EXPECT_EQ(canvas.at(24, 23), c.right);
    }
}

/// A sprite turned by a quarter, its picture on the screen as an upright square still, shows the
/// picture turned, not upright.
TEST_F(DrawingOrderTest, SpriteTurnedAQuarterShowsItsPictureTurned) {
    // A positive turn runs counterclockwise: at 90 degrees the red left side comes to the bottom.
    // 270 must look the same as -90.
    const struct {
        float turn;
        Rgb bottom, top;
    } cases[] = {{90.0f, kRed, kBlue}, {-90.0f, kBlue, kRed}, {270.0f, kBlue, kRed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.turn);
        scene = &game->newEmptyScene();
        addCamera(10.0f, 40.0f);
        SceneObject* o = scene->createObject("sprite");
        o->setLocalRotation(c.turn);
        // Wider than high, so that the outline tells a turned picture from an upright one: turned,
        // it spans x 16..24 and y 15..25.
        o->addComponent<SpriteRenderer>()->setSprite(solidSprite(kRed, kBlue, 10, 8, 10.0f));
        Canvas canvas(40, 40);
        draw(canvas);
        EXPECT_EQ(canvas.at(20, 16), c.bottom);
        EXPECT_EQ(canvas.at(20, 24), c.top);
        EXPECT_EQ(canvas.at(15, 20), kBlack) << "8 pixels wide once turned";
        EXPECT_EQ(canvas.at(16, 17), c.bottom);
        EXPECT_EQ(canvas.at(20, 14), kBlack) << "10 pixels high once turned";
    }
}

TEST_F(DrawingOrderTest, TiledSpriteRepeatsThePictureOverItsSize) {
    SceneObject* o = scene->createObject("floor");
    auto* renderer = o->addComponent<SpriteRenderer>();
    renderer->setSprite(solidSprite(kRed, kBlue, 10, 10, 10.0f, {0.0f, 0.0f}));
    renderer->setDrawMode(engine::SpriteDrawMode::Tiled);
    // One and a half pictures wide, so the last tile is cut to its left half.
    renderer->setSize({1.5f, 1.0f});
    o->setPosition(Vec3(-1.0f, 0.0f, 0.0f));
    Canvas canvas(40, 40);
    draw(canvas);
    // Tiles start at pixel x 10: red 10..15, blue 15..20, red 20..25, then the area ends.
    EXPECT_EQ(canvas.at(12, 25), kRed);
    EXPECT_EQ(canvas.at(17, 25), kBlue);
    EXPECT_EQ(canvas.at(22, 25), kRed);
    EXPECT_EQ(canvas.at(27, 25), kBlack);
}

TEST_F(DrawingOrderTest, TiledSpriteFarAwayOrEnormousLeavesTheRestOfTheFrameDrawn) {
    struct Case {
        const char* what;
        engine::Vec2 position;
        engine::Vec2 size;
    };
    // Pixel positions and tile counts leave the range of whole numbers here: 1e30 units is 1e31
    // pixels, and 3e38 times 10 exceeds the largest float, about 3.4e38. The long strip would take
    // 1e12 tiles of one unit, far too many to draw one by one.
    const Case cases[] = {{"far to the left", {-1e30f, 0.0f}, {2.0f, 2.0f}},
                          {"far up and right", {3e38f, 3e38f}, {2.0f, 2.0f}},
                          {"larger than any count of tiles", {0.0f, 0.0f}, {1e30f, 1e30f}},
                          {"long and thin", {0.0f, 0.0f}, {1e12f, 0.5f}}};
    // Sorted above the tiles, so it must show whatever becomes of them, whether they miss the view
    // or fill it.
    addSprite("marker", kRed, 10);
    SceneObject* o = scene->createObject("floor");
    auto* tiled = o->addComponent<SpriteRenderer>();
    tiled->setSprite(solidSprite(kBlue, 10, 10, 10.0f));
    tiled->setDrawMode(engine::SpriteDrawMode::Tiled);
    for (const Case& c : cases) {
        tiled->setSize(c.size);
        o->setPosition(Vec3(c.position.x, c.position.y, 0.0f));
        EXPECT_EQ(centre(), kRed) << c.what;
    }
}

TEST_F(DrawingOrderTest, LineIsDrawnThroughItsWorldPointsWithItsWidth) {
    auto* line = scene->createObject("line")->addComponent<engine::LineRenderer>();
    line->setPositionCount(2);
    line->setPosition(0, engine::Vec2{-1.0f, 0.0f});
    line->setPosition(1, engine::Vec3{1.0f, 0.0f, 0.0f});
    line->setWidth(0.4f);
    line->setColor({1, 0, 0, 1});
    Canvas canvas(40, 40);
    draw(canvas);
    // The line covers x 10..30 and, being 4 pixels wide, y 18..22; two probes lie inside, one
    // above it and one past its end.
    EXPECT_EQ(canvas.at(15, 20), kRed);
    EXPECT_EQ(canvas.at(25, 21), kRed);
    EXPECT_EQ(canvas.at(20, 25), kBlack);
    EXPECT_EQ(canvas.at(35, 20), kBlack);
}

TEST_F(DrawingOrderTest, LineOutOfRangeIndicesAreIgnored) {
    engine::LineRenderer line;
    // A negative count becomes 0, and below, writes to index 5 or -1 of two points change neither.
    line.setPositionCount(-3);
    EXPECT_EQ(line.positionCount(), 0);
    line.setPositionCount(2);
    line.setPosition(5, engine::Vec2{1, 1});
    line.setPosition(-1, engine::Vec2{1, 1});
    EXPECT_EQ(line.position(0), (engine::Vec2{}));
    EXPECT_EQ(line.position(1), (engine::Vec2{}));
}

TEST_F(DrawingOrderTest, FilledImageShowsOnlyItsSector) {
    SceneObject* o = scene->createObject("cone");
    auto* cone = o->addComponent<engine::FilledImage>();
    cone->setSprite(solidSprite(kRed, 20, 20, 10.0f));  // two units across
    // From +x a clockwise sweep goes down first, so half a turn is the lower half.
    cone->setFillOrigin(engine::FillOrigin::Right);
    cone->setClockwise(true);
    cone->setFillAmount(0.5f);  // the lower half
    Canvas canvas(40, 40);
    draw(canvas);
    EXPECT_EQ(canvas.at(20, 14), kRed);
    EXPECT_EQ(canvas.at(20, 26), kBlack);

    o->setLocalRotation(90.0f);  // turned: the right half
    draw(canvas);
    EXPECT_EQ(canvas.at(26, 20), kRed);
    EXPECT_EQ(canvas.at(14, 20), kBlack);

    cone->setFillAmount(0.0f);
    draw(canvas);
    EXPECT_EQ(canvas.at(26, 20), kBlack);
}

TEST_F(DrawingOrderTest, FilledImageRimIsSolidOrDashed) {
    SceneObject* o = scene->createObject("disc");
    auto* disc = o->addComponent<engine::FilledImage>();
    disc->setSprite(solidSprite(kRed, 30, 30, 10.0f));  // three units: 30 pixels across
    disc->setColor({1, 1, 1, 0});                       // the rim alone shows
    disc->setRimColor({0, 1, 0, 1});
    disc->setRimWidth(2.0f);
    Canvas canvas(40, 40);
    // The bottom edge runs along y = 5 from x = 5 to 35.
    const auto greenAlongTheBottom = [&] {
        // Three columns at each corner are left out. A gap is counted where an unlit pixel follows
        // a lit one; x > 8 keeps the look back within the sampled run.
        int green = 0, gaps = 0;
        for (int x = 8; x < 32; ++x) {
            const bool lit = canvas.at(x, 5) == kGreen;
            green += lit;
            gaps += !lit && x > 8 && canvas.at(x - 1, 5) == kGreen;
        }
        return std::pair{green, gaps};
    };
    draw(canvas);
    EXPECT_EQ(greenAlongTheBottom(), (std::pair{24, 0})) << "solid";

    disc->setRimDash(3.0f);
    draw(canvas);
    const auto [green, gaps] = greenAlongTheBottom();
    // Dashes and gaps of 3 pixels repeat after 6, so 24 columns hold four repeats with 12 lit. The
    // margins allow for where the pattern starts.
    EXPECT_GE(gaps, 3) << "dashed";
    EXPECT_NEAR(green, 12, 3) << "as much line as gap";
}

TEST_F(DrawingOrderTest, FilledImageIsCutBackToItsReachInWorldDirections) {
    SceneObject* o = scene->createObject("cone");
    auto* cone = o->addComponent<engine::FilledImage>();
    cone->setSprite(solidSprite(kRed, 40, 40, 10.0f));  // four units across: the whole canvas
    cone->setFillAmount(1.0f);
    // 36 distances in world units, ten degrees apart, the first toward +x; entries 35, 0 and 1
    // make a wall from -10 to 10 degrees.
    std::vector<float> reach(36, 1.8f);
    reach[0] = reach[1] = reach[35] = 0.5f;  // a wall half a unit away toward +x
    cone->setReach(reach);
    EXPECT_FLOAT_EQ(cone->reachToward({1, 0}), 0.5f);
    EXPECT_FLOAT_EQ(cone->reachToward({0, -1}), 1.8f);
    // 15 degrees lies halfway between entries 1 (0.5) and 2 (1.8), so the distance is
    // interpolated: 0.5 + 1.3 * 0.5 = 1.15.
    EXPECT_NEAR(cone->reachToward(engine::rotate({1, 0}, 15.0f)), 0.5f + 1.3f * 0.5f, 1e-4f);
    Canvas canvas(40, 40);
    draw(canvas);
    // The wall stands 5 pixels from the centre, at x 25, and the general reach ends 18 pixels out,
    // at y 38.
    EXPECT_EQ(canvas.at(23, 20), kRed);
    EXPECT_EQ(canvas.at(28, 20), kBlack) << "beyond the wall";
    EXPECT_EQ(canvas.at(20, 35), kRed);
    EXPECT_EQ(canvas.at(20, 39), kBlack) << "beyond the reach";
    EXPECT_EQ(canvas.at(5, 20), kRed);

    o->setLocalRotation(90.0f);  // the picture turns, the walls stay where they are
    draw(canvas);
    EXPECT_EQ(canvas.at(28, 20), kBlack);
    // Had the wall turned with the picture, it would now stand toward +y and this pixel would be
    // black.
    EXPECT_EQ(canvas.at(20, 28), kRed);

    // An empty list means no limit, not a reach of zero.
    cone->setReach({});
    draw(canvas);
    EXPECT_EQ(canvas.at(28, 20), kRed) << "no reach cuts nothing";
}

TEST_F(DrawingOrderTest, RadialPictureIsCutBackToItsReachAsATurnedPictureWouldBe) {
    // A disc the same every way is drawn from an upright copy of itself on a software target.
    SceneObject* o = scene->createObject("disc");
    auto* disc = o->addComponent<engine::FilledImage>();
    disc->setSprite(discSprite(kRed, 40, 10.0f));  // 3.6 units across inside a clear square
    disc->setFillAmount(1.0f);
    std::vector<float> reach(36, 1.7f);
    reach[0] = reach[1] = reach[35] = 0.5f;  // a wall half a unit away toward +x
    disc->setReach(reach);
    Canvas canvas(40, 40);
    draw(canvas);
    EXPECT_EQ(canvas.at(23, 20), kRed);
    EXPECT_EQ(canvas.at(28, 20), kBlack) << "beyond the wall";
    EXPECT_EQ(canvas.at(20, 35), kRed);
    EXPECT_EQ(canvas.at(20, 38), kBlack) << "beyond the disc";
    EXPECT_EQ(canvas.at(5, 20), kRed);
    EXPECT_EQ(canvas.at(3, 3), kBlack) << "the clear corner";

    o->setLocalRotation(90.0f);
    disc->setFillAmount(0.5f);  // the lower half, turned a quarter: the right half
    draw(canvas);
    EXPECT_EQ(canvas.at(28, 20), kBlack) << "beyond the wall";
    EXPECT_EQ(canvas.at(12, 20), kBlack) << "the other half";
    // 8 pixels right and 8 down is about 11.3 from the centre, away from the wall's directions and
    // within the reach of 17 pixels.
    EXPECT_EQ(canvas.at(28, 12), kRed);

    // Red times green is zero in each channel, so an image still drawn in its former colour would
    // show up here as red.
    disc->setColor({0, 1, 0, 1});
    draw(canvas);
    EXPECT_EQ(canvas.at(28, 12), kBlack) << "a red picture tinted green shows nothing";
}

TEST_F(DrawingOrderTest, SceneWithoutCameraDrawsNoWorld) {
    // The camera stays in the scene but inactive, and that counts as having none.
    scene->findWithTag("MainCamera")->setActive(false);
    addSprite("red", kRed, 0);
    EXPECT_EQ(centre(), kBlack);
}

}  // namespace
