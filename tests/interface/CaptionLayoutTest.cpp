/*
 * Checks where a caption's box is put for a sound's source on a 1280x720 screen. Each test calls
 * placeCaption with a source, whether it has a place at all, the caption's size, the frame's
 * distances and the rects to keep clear, then inspects the returned box. The tests go from free
 * placement, through sliding off obstacles, to cases where no good place exists. Coordinates grow
 * upward, so a larger y is nearer the top.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interface/CaptionLayout.h"

namespace {

using engine::ScreenRect;
using engine::Vec2;
using Tarvolin::CaptionFrame;
using Tarvolin::placeCaption;

// As the cases below show, 16 is the margin to the screen's edges, 40 the rise above a visible
// source, and 190 the distance from the top for a sound without a place.
const CaptionFrame kFrame{{1280, 720}, 16, 40, 190, 6};
const Vec2 kSize{200, 38};

TEST(CaptionLayoutTest, ACaptionGoesTowardItsSource) {
    // Half a caption is 100 by 19, so an edge position is the margin plus that half. For the
    // source at (-1000, -1000) the ray from the middle (640, 360) runs (-1640, -1360). The bottom
    // leaves 360 - 16 - 19 = 325 of height, reached at 325 / 1360 = 0.24 of the ray, before the
    // left edge at 524 / 1640 = 0.32. That gives x = 640 - 392 = 248.
    const struct {
        const char* name;
        Vec2 source;
        bool placed;
        Vec2 centre;  // where the caption's middle is expected
        bool offScreen;
        std::string arrow;
    } cases[] = {
        {"on screen: just above the source", {900, 300}, true, {900, 340}, false, ""},
        {"on screen near the top: kept on screen",
         {640, 715},
         true,
         {640, 720 - 16 - 19},
         false,
         ""},
        {"off to the right: at the right edge, level with it",
         {2000, 360},
         true,
         {1280 - 16 - 100, 360},
         true,
         "\u2192"},
        // The ray from the middle toward it meets the bottom edge first.
        {"off to the left and below",
         {-1000, -1000},
         true,
         {640 - 1640 * 325.0f / 1360, 16 + 19},
         true,
         "\u2199"},
        {"far above: at the top edge", {640, 5000}, true, {640, 720 - 16 - 19}, true, "\u2191"},
        {"heard everywhere: top middle", {0, 0}, false, {640, 720 - 190}, false, ""},
    };
    for (const auto& c : cases) {
        const Tarvolin::CaptionPlace place = placeCaption(c.source, c.placed, kSize, kFrame, {});
        EXPECT_NEAR(place.box.centre().x, c.centre.x, 0.5f) << c.name;
        EXPECT_NEAR(place.box.centre().y, c.centre.y, 0.5f) << c.name;
        EXPECT_EQ(place.offScreen, c.offScreen) << c.name;
        // The arrow is compared only for sources off screen; the other cases carry an empty one.
        if (c.offScreen) {
            EXPECT_EQ(Tarvolin::arrowToward(place.toward), c.arrow) << c.name;
        }
    }
}

TEST(CaptionLayoutTest, ACaptionSlidesOffWhatItMustKeepClearAndStaysNear) {
    // The crosshair sits right where the caption of a shot beside it would go.
    const std::vector<ScreenRect> keepOut = {{{850, 290}, {100, 100}}};
    // Unhindered, the caption would be centred at y 340, inside the rect's 290 to 390. Clearing it
    // takes a centre of at least 409 or at most 271, a shift of 69 either way, well within the 114
    // allowed below.
    const Tarvolin::CaptionPlace place = placeCaption({900, 300}, true, kSize, kFrame, keepOut);
    EXPECT_FALSE(Tarvolin::overlaps(place.box, keepOut[0]));
    EXPECT_NEAR(place.box.centre().x, 900, 0.5f) << "slides up or down, not across";
    EXPECT_LT(std::abs(place.box.centre().y - 340), 3 * kSize.y);

    // On the top edge a caption slides along the edge.
    const std::vector<ScreenRect> panel = {{{540, 600}, {200, 120}}};
    // The caption would cover x 540 to 740, exactly the panel's width, so it must move sideways
    // while its y stays at the edge.
    const Tarvolin::CaptionPlace top = placeCaption({640, 5000}, true, kSize, kFrame, panel);
    EXPECT_FALSE(Tarvolin::overlaps(top.box, panel[0]));
    EXPECT_NEAR(top.box.centre().y, 720 - 16 - 19, 0.5f);
}

TEST(CaptionLayoutTest, AFullScreenStillGetsItsCaptionOnScreen) {
    const std::vector<ScreenRect> everything = {{{0, 0}, {1280, 720}}};
    const Tarvolin::CaptionPlace place = placeCaption({-500, 360}, true, kSize, kFrame, everything);
    EXPECT_GE(place.box.min.x, 0);
    EXPECT_LE(place.box.max().x, 1280);
    EXPECT_NEAR(place.box.centre().y, 360, 0.5f) << "where it belongs, since nowhere is clear";
}

TEST(CaptionLayoutTest, ACaptionWiderThanTheScreenIsCentred) {
    // Within the margins only 1248 is left for a width of 1400, so no position fits and the middle
    // is the fair choice.
    const Tarvolin::CaptionPlace place = placeCaption({2000, 360}, true, {1400, 38}, kFrame, {});
    EXPECT_FLOAT_EQ(place.box.centre().x, 640);
}

}  // namespace
