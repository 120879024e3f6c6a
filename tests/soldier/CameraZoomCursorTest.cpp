/*
 * Checks how the wheel and the touch slider set the camera's depth, and when the game's own cursor
 * is shown. The zoom tests take the camera from the soldier arena, feed input, run frames and read
 * two values: the wanted depth, which input changes at once, and the camera's real depth, which
 * eases toward it in game time. The last test does without the arena and spawns the camera
 * template in an empty scene.
 */
#include <cmath>

#include "engine/content/ContentLoader.h"
#include "engine/content/Problems.h"
#include "engine/draw/CameraFollow.h"
#include "engine/ui/UiSlider.h"
#include "soldier/Camera_LookAhead.h"
#include "soldier/Camera_zoom.h"
#include "soldier/Change_Cursor.h"
#include "soldier/SoldierTestKit.h"

using Tarvolin::Camera_zoom;

namespace {

/// The real camera template of the arena, above the player's soldier.
class CameraZoomTest : public soldier_testing::SoldierArena {
protected:
    void SetUp() override {
        SoldierArena::SetUp();
        camera = game->scene()->find("Camera");
        ASSERT_NE(camera, nullptr);
        zoom = camera->getComponent<Camera_zoom>();
        ASSERT_NE(zoom, nullptr);
    }
    /// The class's own limits and sensitivity, the camera at `depth`, then the first frame.
    void startWithClassDefaultsAt(float depth) {
        // A freshly made component supplies the class's values in place of those the template set,
        // so the numbers expected in the tests do not change with the template. The depth is
        // placed before the first frame, because the wanted depth starts from it.
        const Camera_zoom defaults;
        zoom->zoomSensitivity = defaults.zoomSensitivity;
        zoom->zoomMin = defaults.zoomMin;
        zoom->zoomMax = defaults.zoomMax;
        zoom->zoomSpeed = defaults.zoomSpeed;
        placeAt(depth);
        frames();
    }
    void placeAt(float depth) {
        engine::Vec3 p = camera->localPosition();
        camera->setLocalPosition({p.x, p.y, depth});
    }
    float depth() const { return camera->localPosition().z; }

    engine::SceneObject* camera = nullptr;
    Camera_zoom* zoom = nullptr;
};

TEST_F(CameraZoomTest, WheelNotchMovesTheWantedDepthWithinTheLimits) {
    struct Case {
        float from;
        float notches;
        float wanted;
    };
    // One notch is worth 1.5 units: -8 becomes -6.5. From -4.5 it would reach -3 but is held at
    // -4, and from -11 one notch back would reach -12.5 but is held at -12.
    for (const Case c : {Case{-8.0f, 1, -6.5f}, Case{-4.5f, 1, -4.0f}, Case{-11.0f, -1, -12.0f},
                         Case{-8.0f, 0, -8.0f}}) {
        SCOPED_TRACE(c.from);
        // Builds the arena anew for each case, so no wanted depth carries over from the last one.
        SetUp();
        startWithClassDefaultsAt(c.from);
        game->input().scroll(c.notches);
        frames();
        EXPECT_FLOAT_EQ(zoom->wantedDepth(), c.wanted);
    }
}

TEST_F(CameraZoomTest, DepthEasesATenthOfTheWayEachFrameAndLeavesXAndYAlone) {
    startWithClassDefaultsAt(-8.0f);
    game->input().scroll(1);
    frames();  // wanted -6.5, depth a tenth of the way: -7.85
    EXPECT_NEAR(depth(), -7.85f, 1e-4f);
    // These two components are switched off so that they cannot move the camera, and a change in x
    // or y could only come from the zoom.
    camera->getComponent<engine::CameraFollow>()->setEnabled(false);
    camera->getComponent<Tarvolin::Camera_LookAhead>()->setEnabled(false);
    camera->setLocalPosition({12.0f, -3.0f, depth()});
    game->frame(0.02f);
    // The way left is 1.35, from -7.85 to -6.5, and a tenth of it brings the depth to -7.715.
    EXPECT_NEAR(depth(), -7.85f + 0.1f * 1.35f, 1e-4f);
    EXPECT_FLOAT_EQ(camera->localPosition().x, 12.0f);
    EXPECT_FLOAT_EQ(camera->localPosition().y, -3.0f);
}

TEST_F(CameraZoomTest, LongFrameJumpsStraightToTheWantedDepthAndPauseHoldsIt) {
    startWithClassDefaultsAt(-8.0f);
    game->input().scroll(1);
    game->time().timeScale = 0.0f;
    frames();
    EXPECT_FLOAT_EQ(zoom->wantedDepth(), -6.5f) << "the wheel still counts while paused";
    EXPECT_FLOAT_EQ(depth(), -8.0f) << "no easing while paused";
    // A frame of 0.02 s covers a tenth of the way, so 0.2 s covers all of it. The depth must land
    // on the wanted value and not overshoot.
    game->time().timeScale = 2.0f;
    game->frame(0.1f);  // a frame of 0.2 s of game time
    EXPECT_FLOAT_EQ(depth(), -6.5f);
}

TEST_F(CameraZoomTest, TemplateLimitsLieAroundTheStartViewSoTheFirstNotchEases) {
    // Runs with the template's own limits, unlike the tests that start from the class defaults.
    frames();
    const float start = depth();
    EXPECT_GT(start, zoom->zoomMin);
    EXPECT_LT(start, zoom->zoomMax);
    game->input().scroll(1);
    frames();
    EXPECT_GT(depth(), start);
    EXPECT_LT(depth(), zoom->wantedDepth()) << "eased, not jumped";
}

TEST_F(CameraZoomTest, MobileSliderSetsTheDepthEvenBeyondTheWheelLimits) {
    auto* slider = game->scene()->createObject("Zoom_Slider")->addComponent<engine::UiSlider>();
    // The range has to hold both the starting depth of -95 and the -180 set later.
    slider->setLimits(-200.0f, -2.0f);
    zoom->mobileZoomSlider = slider;
    soldier->MobileControl = true;
    frames();
    EXPECT_FLOAT_EQ(slider->value(), -95.0f) << "the slider starts at the camera's depth";
    slider->setValue(-180.0f);
    frames();
    EXPECT_FLOAT_EQ(zoom->wantedDepth(), -180.0f);
    game->input().scroll(3);
    frames();
    EXPECT_FLOAT_EQ(zoom->wantedDepth(), -180.0f) << "the wheel does nothing in mobile play";
}

TEST_F(CameraZoomTest, GameCursorIsShownWithItsTip) {
    EXPECT_FALSE(game->cursor().custom());
    frames();
    const auto* cursor = camera->getComponent<Change_Cursor>();
    ASSERT_NE(cursor, nullptr);
    ASSERT_TRUE(cursor->cursorTexture);
    EXPECT_EQ(game->cursor().picture, cursor->cursorTexture);
    // The hotspot is the middle of the picture: 16 for a width of 32.
    EXPECT_FLOAT_EQ(game->cursor().hotspot.x, cursor->cursorTexture->width / 2.0f);
    EXPECT_FLOAT_EQ(game->cursor().hotspot.y, cursor->cursorTexture->height / 2.0f);
}

}  // namespace

namespace {

TEST(ChangeCursorTest, TouchPlayHidesTheCrosshairAlsoWhereThereIsNoSoldier) {
    for (const auto& [scheme, crosshair] : {std::pair{"desktop", true}, {"touch", false}}) {
        SCOPED_TRACE(scheme);
        auto game = testing_support::makeEngine(std::string(TARVOLIN_TEST_DATA) + "/../../assets");
        // The scheme is stored before the camera is spawned, so it is already in place on the
        // camera's first frame.
        game->settings().setInputScheme(scheme);
        game->newEmptyScene("Menu-like");
        engine::Problems problems;
        engine::ContentLoader loader = game->contentLoader();
        const engine::Template camera = loader.loadTemplate("prefabs/camera.json", problems);
        ASSERT_TRUE(camera) << problems.describe();
        game->scene()->spawn(camera, engine::Vec3(), 0.0f);
        game->frame(0.02f);
        EXPECT_EQ(game->cursor().custom(), crosshair);
    }
}

}  // namespace
