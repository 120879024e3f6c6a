/*
 * Checks where interface rects land on the screen and how large they are drawn. The tests build
 * rects in an empty scene, run UiSystem::layout for a given window size and compare the outcome
 * with places worked out by hand. Coordinates are in pixels with the origin at the bottom left and
 * y growing upwards. Sizes and offsets are given for a window 720 high and scaled from there.
 * Several tests lay the same scene out more than once, because a pass must act on a changed window
 * or interface scale and otherwise leave moved objects alone.
 */
#include <gtest/gtest.h>

#include "engine/ui/PointerWidget.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "support/TestEngine.h"

using namespace testing_support;
using engine::SceneObject;
using engine::UiAnchor;
using engine::UiRect;
using engine::Vec2;

namespace {

// One rect of 200x100 reference pixels and the lower left corner it must get. The expected corner
// is anchor point + offset * scale - pivot * size * scale.
struct AnchorCase {
    UiAnchor anchor;
    Vec2 offset;  // reference pixels
    // A fraction of the rect's own size: {0, 1} is its upper left corner, {0.5, 0.5} its middle.
    // This point is what the offset places.
    Vec2 pivot;
    Vec2 screen;   // window size
    Vec2 rectMin;  // expected, screen pixels
};

class UiAnchorTest : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(UiAnchorTest, RectIsAnchoredToTheScreenAndScaledWithItsHeight) {
    const AnchorCase c = GetParam();
    auto game = makeEngine();
    engine::Scene& scene = game->newEmptyScene();
    SceneObject* o = scene.createObject("widget");
    auto* rect = o->addComponent<UiRect>();
    rect->setAnchor(c.anchor);
    rect->setOffset(c.offset);
    rect->setSize({200, 100});
    rect->setPivot(c.pivot);
    engine::UiSystem::layout(scene, c.screen);
    const engine::ScreenRect placed = rect->screenRect(c.screen);
    // Only the height counts here, so a window of 2000x360 gives 0.5 however wide it is.
    const float scale = c.screen.y / 720.0f;
    EXPECT_NEAR(placed.min.x, c.rectMin.x, 1e-3f);
    EXPECT_NEAR(placed.min.y, c.rectMin.y, 1e-3f);
    EXPECT_NEAR(placed.size.x, 200 * scale, 1e-3f);
    EXPECT_NEAR(placed.size.y, 100 * scale, 1e-3f);
}

// Worked example for BottomRight at 1920x1080: the anchor is (1920, 0) and the offset grows to
// (-15, 15), which puts the pivot at (1905, 15). The pivot is the lower right corner and the width
// is 300, so the rect starts at (1605, 15).
INSTANTIATE_TEST_SUITE_P(
    TwoWindowSizes, UiAnchorTest,
    ::testing::Values(
        // 1280x720: the reference itself.
        AnchorCase{UiAnchor::TopLeft, {20, -20}, {0, 1}, {1280, 720}, {20, 600}},
        AnchorCase{UiAnchor::BottomRight, {-10, 10}, {1, 0}, {1280, 720}, {1070, 10}},
        AnchorCase{UiAnchor::Center, {0, 0}, {0.5f, 0.5f}, {1280, 720}, {540, 310}},
        AnchorCase{UiAnchor::Top, {0, -5}, {0.5f, 1}, {1280, 720}, {540, 615}},
        AnchorCase{UiAnchor::Left, {0, 0}, {0, 0.5f}, {1280, 720}, {0, 310}},
        // 1920x1080: everything grows by 1.5, anchors follow the new edges.
        AnchorCase{UiAnchor::TopLeft, {20, -20}, {0, 1}, {1920, 1080}, {30, 900}},
        AnchorCase{UiAnchor::BottomRight, {-10, 10}, {1, 0}, {1920, 1080}, {1605, 15}},
        AnchorCase{UiAnchor::Center, {0, 0}, {0.5f, 0.5f}, {1920, 1080}, {810, 465}},
        AnchorCase{UiAnchor::Right, {0, 0}, {1, 0.5f}, {1920, 1080}, {1620, 465}},
        // A wide, short window: the scale follows the height only.
        AnchorCase{UiAnchor::TopRight, {0, 0}, {1, 1}, {2000, 360}, {1900, 310}}));

class UiLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = makeEngine();
        scene = &game->newEmptyScene();
    }
    // Without a parent the rect is anchored to the screen, with one to the parent's rect. The
    // returned pointer does not own the component.
    UiRect* addRect(const std::string& name, UiAnchor anchor, Vec2 offset, Vec2 size, Vec2 pivot,
                    SceneObject* parent = nullptr) {
        auto* rect = scene->createObject(name, parent)->addComponent<UiRect>();
        rect->setAnchor(anchor);
        rect->setOffset(offset);
        rect->setSize(size);
        rect->setPivot(pivot);
        return rect;
    }
    std::unique_ptr<engine::Engine> game;
    engine::Scene* scene = nullptr;
};

// At scale 1 the panel spans 100 to 500 across and 100 to 300 upwards. The label hangs by its
// upper right corner, 10 inside the panel's, so that corner is at (490, 290), and at (245, 145) in
// the half-size window.
TEST_F(UiLayoutTest, NestedRectIsAnchoredInItsParentRect) {
    UiRect* panel = addRect("panel", UiAnchor::BottomLeft, {100, 100}, {400, 200}, {0, 0});
    UiRect* label =
        addRect("label", UiAnchor::TopRight, {-10, -10}, {50, 20}, {1, 1}, &panel->object());
    for (const Vec2 screen : {Vec2{1280, 720}, Vec2{640, 360}}) {
        engine::UiSystem::layout(*scene, screen);
        const float s = screen.y / 720.0f;
        const engine::ScreenRect placed = label->screenRect(screen);
        EXPECT_NEAR(placed.max().x, (100 + 400 - 10) * s, 1e-3f);
        EXPECT_NEAR(placed.max().y, (100 + 200 - 10) * s, 1e-3f);
    }
}

// The position is the pivot, here the middle of the rect, and not its lower left corner, which
// would be (100, 100).
TEST_F(UiLayoutTest, ObjectPositionIsThePivotInScreenPixels) {
    UiRect* stick = addRect("stick", UiAnchor::BottomLeft, {150, 150}, {100, 100}, {0.5f, 0.5f});
    engine::UiSystem::layout(*scene, {1280, 720});
    EXPECT_EQ(stick->object().position().xy(), (Vec2{150, 150}));
}

TEST_F(UiLayoutTest, CodeThatMovesAWidgetIsNotUndoneUntilTheLayoutChanges) {
    UiRect* handle = addRect("handle", UiAnchor::BottomLeft, {150, 150}, {50, 50}, {0.5f, 0.5f});
    engine::UiSystem::layout(*scene, {1280, 720});
    handle->object().setPosition(Vec2{180, 160});
    // Nothing the layout depends on has changed, so this pass must keep the position set by hand.
    // A widget that moves its own handle relies on that.
    engine::UiSystem::layout(*scene, {1280, 720});
    EXPECT_EQ(handle->object().position().xy(), (Vec2{180, 160}));
    // A new window size places the rect anew from its offset, 150 * 0.5 = 75, and the move by hand
    // is lost.
    engine::UiSystem::layout(*scene, {640, 360});
    EXPECT_EQ(handle->object().position().xy(), (Vec2{75, 75}));
}

/// Counts the times the layout put its object at a new place.
class LayoutWatcher final : public engine::PointerWidget {
    ENGINE_COMPONENT(LayoutWatcher)
public:
    template <class V>
    void describe(V&) {}
    void onLaidOut() override { ++laidOut; }
    int laidOut = 0;
};

TEST_F(UiLayoutTest, WidgetIsToldEachTimeTheLayoutPlacesIt) {
    UiRect* stick = addRect("stick", UiAnchor::BottomLeft, {150, 150}, {50, 50}, {0.5f, 0.5f});
    auto* watcher = stick->object().addComponent<LayoutWatcher>();
    engine::UiSystem::layout(*scene, {1280, 720});
    EXPECT_EQ(watcher->laidOut, 1);
    engine::UiSystem::layout(*scene, {1280, 720});
    EXPECT_EQ(watcher->laidOut, 1) << "nothing changed";
    engine::UiSystem::layout(*scene, {1920, 1080});
    EXPECT_EQ(watcher->laidOut, 2);
    EXPECT_EQ(stick->object().position().xy(), (Vec2{225, 225}));
}

TEST_F(UiLayoutTest, SpawnedCopyIsLaidOutAgain) {
    UiRect* original = addRect("icon", UiAnchor::Center, {0, 0}, {10, 10}, {0.5f, 0.5f});
    engine::UiSystem::layout(*scene, {1280, 720});
    // Copied after a layout pass on purpose: if the copy took over the knowledge of having been
    // placed, the next pass would skip it.
    UiRect copy(*original);
    EXPECT_EQ(copy.anchor(), UiAnchor::Center);
    SceneObject* other = scene->createObject("copy");
    auto* placed = static_cast<UiRect*>(other->attachComponent(copy.cloneComponent()));
    // A place the layout would not choose, so a skipped pass shows up as (1, 1) instead of the
    // middle of the screen.
    other->setPosition(Vec2{1, 1});
    engine::UiSystem::layout(*scene, {1280, 720});
    EXPECT_EQ(placed->object().position().xy(), (Vec2{640, 360}));
}

}  // namespace

namespace {

struct ScaleCase {
    Vec2 screen;
    float interfaceScale;
    float pixels;  // screen pixels per reference pixel
};

// The wanted scale is height / 720 times the interface scale, then held between two limits. For
// 1024x768 at 2.0 that is 2.133, cut to 1024 / 960 = 1.067 because the width runs out first. For
// 800x450 at 0.75 it is 0.469, raised to 0.5. For 400x400 at 2.0 the upper limit of 0.417 lies
// below the window's own 0.556, so the latter stands.
TEST(UiScaleTest, TheInterfaceScaleMultipliesTheWindowsScaleWithinItsLimits) {
    const ScaleCase cases[] = {
        {{1280, 720}, 1.0f, 1.0f},
        {{1920, 1080}, 1.0f, 1.5f},
        {{1920, 1080}, 1.25f, 1.875f},
        {{3840, 2160}, 0.75f, 2.25f},
        // Never so large that less than 960x540 reference pixels are left on the screen.
        {{1280, 720}, 2.0f, 1280.0f / 960.0f},
        {{1024, 768}, 2.0f, 1024.0f / 960.0f},
        {{844, 390}, 1.5f, 390.0f / 540.0f},
        // Never so small that the texts cannot be read.
        {{800, 450}, 0.75f, 0.5f},
        {{844, 390}, 0.75f, 0.5f},
        // Nor does a limit ever take the interface past the window's own scale.
        {{400, 225}, 0.75f, 225.0f / 720.0f},
        {{400, 400}, 2.0f, 400.0f / 720.0f},
    };
    for (const ScaleCase& c : cases)
        EXPECT_NEAR(UiRect::scaleFor(c.screen, c.interfaceScale), c.pixels, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " at " << c.interfaceScale;
}

TEST_F(UiLayoutTest, ChangingTheInterfaceScaleLaysTheScreenOutAgain) {
    UiRect* corner = addRect("corner", UiAnchor::TopRight, {-50, -50}, {80, 80}, {0.5f, 0.5f});
    engine::UiSystem::layout(*scene, {1920, 1080});
    EXPECT_NEAR(corner->screenRect({1920, 1080}).size.x, 120.0f, 1e-3f);
    scene->settings().setDefaultInterfaceScale(1.25f);
    // The window is the same as before, so only the new interface scale can cause this pass to
    // place the rect again: 80 * 1.5 * 1.25 = 150.
    engine::UiSystem::layout(*scene, {1920, 1080});
    const engine::ScreenRect grown = corner->screenRect({1920, 1080});
    EXPECT_NEAR(grown.size.x, 150.0f, 1e-3f);
    // Its place is anchored anew: the offset grew with it.
    EXPECT_NEAR(grown.centre().x, 1920.0f - 50.0f * 1.875f, 1e-3f);
}

TEST_F(UiLayoutTest, APageThatFitsShrinksWithWhatItHoldsAndNeverGrows) {
    UiRect* page = addRect("page", UiAnchor::Center, {0, 0}, {1200, 720}, {0.5f, 0.5f});
    page->setFit(true);
    UiRect* button =
        addRect("button", UiAnchor::TopLeft, {100, -50}, {200, 40}, {0.5f, 0.5f}, &page->object());
    // 4:3: the page is wider than the screen and shrinks to its width, the button with it.
    const Vec2 square{960, 720};
    // The scale is 1 here, so the page would be 1200 wide and shrinks by 960 / 1200 = 0.8. The
    // button's middle is then 80 from the page's left edge and half its width is also 80, which
    // puts its left edge at 0.
    engine::UiSystem::layout(*scene, square);
    const engine::ScreenRect shrunk = page->screenRect(square);
    EXPECT_NEAR(shrunk.size.x, 960.0f, 1e-3f);
    EXPECT_NEAR(shrunk.size.y, 720.0f * 0.8f, 1e-3f);
    EXPECT_NEAR(button->pixelScale(square), 0.8f, 1e-4f);
    EXPECT_NEAR(button->screenRect(square).min.x, 80.0f - 80.0f, 1e-3f);
    EXPECT_NEAR(button->screenRect(square).size.x, 160.0f, 1e-3f);
    // A larger interface: the page stays on the screen.
    scene->settings().setDefaultInterfaceScale(2.0f);
    const Vec2 wide{1920, 1080};
    // The interface scale is limited to 2 at this size, which would still make the page 2400x1440,
    // so it has to shrink in both directions.
    engine::UiSystem::layout(*scene, wide);
    const engine::ScreenRect fitted = page->screenRect(wide);
    EXPECT_LE(fitted.size.y, 1080.0f + 1e-3f);
    EXPECT_LE(fitted.size.x, 1920.0f + 1e-3f);
    // Room to spare: it is drawn as designed, not larger.
    scene->settings().setDefaultInterfaceScale(0.75f);
    // At 1.5 * 0.75 = 1.125 the page is 1350x810 and fits, so no further factor is applied.
    engine::UiSystem::layout(*scene, wide);
    EXPECT_NEAR(page->screenRect(wide).size.x, 1200.0f * 1.5f * 0.75f, 1e-3f);
}

}  // namespace
