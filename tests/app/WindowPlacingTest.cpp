#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "app/WindowPlacing.h"

namespace {

using app::Display;
using app::placeWindow;
using engine::WindowPlacement;

// A 1920x1080 display with a task bar at the bottom, and a 2560x1440 one to its right.
const Display kLeft{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}};
const Display kRight{{1920, 0, 2560, 1440}, {1920, 0, 2560, 1440}};

TEST(WindowPlacingTest, TheFirstWindowTakesThreeQuartersOfItsDisplayIn16By9) {
    const struct {
        Display display;
        int width, height;
    } cases[] = {
        {kLeft, 1387, 780},                                      // the usable height decides
        {kRight, 1920, 1080},                                    // 3/4 of 2560x1440
        {{{0, 0, 2560, 1600}, {0, 0, 2560, 1600}}, 1920, 1080},  // 16:10: the width decides
        {{{0, 0, 1024, 600}, {0, 0, 1024, 600}}, 800, 450},      // never below 800x450
        {{{0, 0, 844, 390}, {0, 0, 844, 390}}, 800, 390},        // nor beyond a small display
    };
    for (const auto& c : cases) {
        const app::WindowPlace place = placeWindow(std::nullopt, {c.display});
        EXPECT_EQ(place.width, c.width) << c.display.usable.width;
        EXPECT_EQ(place.height, c.height) << c.display.usable.width;
        EXPECT_TRUE(place.centred);
        EXPECT_TRUE(place.problem.empty());
    }
}

TEST(WindowPlacingTest, AStoredWindowOpensWhereItWasLeftOnAnyDisplay) {
    const WindowPlacement onRight{2100, 200, 1600, 900};
    const app::WindowPlace place = placeWindow(onRight, {kLeft, kRight});
    EXPECT_FALSE(place.centred);
    EXPECT_EQ(place.display, 1);
    EXPECT_EQ(place.x, 2100);
    EXPECT_EQ(place.y, 200);
    EXPECT_EQ(place.width, 1600);
    EXPECT_EQ(place.height, 900);
    EXPECT_TRUE(place.problem.empty());
    // Half off the display, but its title bar can be reached: it stays.
    EXPECT_FALSE(placeWindow(WindowPlacement{1500, 800, 1000, 600}, {kLeft}).centred);
}

TEST(WindowPlacingTest, AStoredWindowThatNoLongerSuitsTheDisplaysOpensFittedToOne) {
    const struct {
        const char* what;
        WindowPlacement stored;
        const char* field;
    } cases[] = {
        {"off every display", {5000, 3000, 1280, 720}, "window.x, window.y"},
        {"above the desktop", {100, -2000, 1280, 720}, "window.x, window.y"},
        {"larger than its display", {0, 0, 2560, 1440}, "window.width, window.height"},
    };
    for (const auto& c : cases) {
        const app::WindowPlace place = placeWindow(c.stored, {kLeft});
        EXPECT_TRUE(place.centred) << c.what;
        EXPECT_EQ(place.width, 1387) << c.what;
        EXPECT_EQ(place.height, 780) << c.what;
        EXPECT_EQ(place.problem.rfind(c.field, 0), 0u) << c.what << ": " << place.problem;
    }
}

TEST(WindowPlacingTest, SmallDisplaysStartWithALargerInterface) {
    const struct {
        int height;
        float dpi;
        float scale;
    } cases[] = {
        {1080, 96.0f, 1.0f},    // a desktop monitor
        {2160, 160.0f, 1.0f},   // a 4K monitor
        {1080, 460.0f, 1.5f},   // a phone held sideways
        {1200, 240.0f, 1.25f},  // a small tablet
        {1080, 0.0f, 1.0f},     // the density is unknown
        {1080, NAN, 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(app::startingInterfaceScale(c.height, c.dpi), c.scale)
            << c.height << " at " << c.dpi;
}

}  // namespace
