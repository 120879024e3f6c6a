/*
 * Checks where UiSystem::layout puts rectangles for a given window size, and when it places them
 * again. Sizes and offsets are in reference pixels of a window 720 high, y points up, and the
 * scale is the window height divided by 720. The anchor picks a point of the parent or the screen,
 * the offset moves away from it, and the pivot says which point of the rectangle lands there.
 * Later tests cover what happens between layouts: moved objects, the notice to widgets, and
 * copies.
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

// One widget of 200 x 100 reference pixels, with the lower left corner it should get in a given
// window.
struct AnchorCase {
    UiAnchor anchor;
    Vec2 offset;  // reference pixels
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
    // The width plays no part in the scale; it only moves the right and middle anchors.
    const float scale = c.screen.y / 720.0f;
    EXPECT_NEAR(placed.min.x, c.rectMin.x, 1e-3f);
    EXPECT_NEAR(placed.min.y, c.rectMin.y, 1e-3f);
    EXPECT_NEAR(placed.size.x, 200 * scale, 1e-3f);
    EXPECT_NEAR(placed.size.y, 100 * scale, 1e-3f);
}

// For TopLeft at 1280x720 the anchor is (0, 720), the offset leads to (20, 700), and the pivot (0,
// 1) makes that the upper left corner, so the lower one is at 700 - 100 = 600. At 1920x1080 the
// same case gives (30, 1050) and a height of 150, hence 900.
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
    // Without a parent the rectangle is anchored to the screen.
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

TEST_F(UiLayoutTest, NestedRectIsAnchoredInItsParentRect) {
    UiRect* panel = addRect("panel", UiAnchor::BottomLeft, {100, 100}, {400, 200}, {0, 0});
    UiRect* label =
        addRect("label", UiAnchor::TopRight, {-10, -10}, {50, 20}, {1, 1}, &panel->object());
    // The panel's upper right corner is at (500, 300), so the label's corner is at (490, 290) in
    // the reference window and at (245, 145) in the one half as large.
    for (const Vec2 screen : {Vec2{1280, 720}, Vec2{640, 360}}) {
        engine::UiSystem::layout(*scene, screen);
        const float s = screen.y / 720.0f;
        const engine::ScreenRect placed = label->screenRect(screen);
        EXPECT_NEAR(placed.max().x, (100 + 400 - 10) * s, 1e-3f);
        EXPECT_NEAR(placed.max().y, (100 + 200 - 10) * s, 1e-3f);
    }
}

TEST_F(UiLayoutTest, ObjectPositionIsThePivotInScreenPixels) {
    UiRect* stick = addRect("stick", UiAnchor::BottomLeft, {150, 150}, {100, 100}, {0.5f, 0.5f});
    engine::UiSystem::layout(*scene, {1280, 720});
    EXPECT_EQ(stick->object().position().xy(), (Vec2{150, 150}));
}

TEST_F(UiLayoutTest, CodeThatMovesAWidgetIsNotUndoneUntilTheLayoutChanges) {
    UiRect* handle = addRect("handle", UiAnchor::BottomLeft, {150, 150}, {50, 50}, {0.5f, 0.5f});
    engine::UiSystem::layout(*scene, {1280, 720});
    handle->object().setPosition(Vec2{180, 160});
    // Same window, same settings: the layout has nothing new to place, so the position set by hand
    // stays.
    engine::UiSystem::layout(*scene, {1280, 720});
    EXPECT_EQ(handle->object().position().xy(), (Vec2{180, 160}));
    engine::UiSystem::layout(*scene, {640, 360});
    // The new size is worked out from the offset, 150 x 0.5 = 75, and not from the place the
    // handle was moved to. The move by hand is lost here.
    EXPECT_EQ(handle->object().position().xy(), (Vec2{75, 75}));
}

/// Counts the times the layout put its object at a new place.
class LayoutWatcher final : public engine::PointerWidget {
    ENGINE_COMPONENT(LayoutWatcher)
public:
    template <class V>
    void describe(V&) {}
    // Called when the layout places the object, not on each run of the layout.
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
    // The notice comes with the new place: 150 x 1.5 = 225.
    EXPECT_EQ(stick->object().position().xy(), (Vec2{225, 225}));
}

TEST_F(UiLayoutTest, SpawnedCopyIsLaidOutAgain) {
    UiRect* original = addRect("icon", UiAnchor::Center, {0, 0}, {10, 10}, {0.5f, 0.5f});
    engine::UiSystem::layout(*scene, {1280, 720});
    // Copied after the original was laid out, so the copy must not take over the knowledge that it
    // is already in place.
    UiRect copy(*original);
    EXPECT_EQ(copy.anchor(), UiAnchor::Center);
    SceneObject* other = scene->createObject("copy");
    auto* placed = static_cast<UiRect*>(other->attachComponent(copy.cloneComponent()));
    // A wrong place on purpose. The window size does not change, so the object would stay here if
    // the copy counted as laid out.
    other->setPosition(Vec2{1, 1});
    engine::UiSystem::layout(*scene, {1280, 720});
    EXPECT_EQ(placed->object().position().xy(), (Vec2{640, 360}));
}

}  // namespace
