/*
 * Checks how a camera maps world units to screen pixels and back. The fixture gives each test a
 * new engine, an empty scene and one tagged camera with a 60 degree field of view on a 1280 x 720
 * screen, so the expected numbers use a half angle of 30 degrees and a centre of (640, 360). Tests
 * place the camera object first and then query the component; the last two cover finding the
 * camera by its tag and following a target.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/draw/Camera.h"
#include "engine/draw/CameraFollow.h"
#include "support/TestEngine.h"

using namespace testing_support;
using engine::Camera;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = makeEngine();
        game->project().cameraFieldOfView = 60.0f;
        game->setScreenSize({1280.0f, 720.0f});
        scene = &game->newEmptyScene();
        cameraObject = scene->createObject("Main Camera");
        cameraObject->setTag("MainCamera");
        camera = cameraObject->addComponent<Camera>();
    }
    std::unique_ptr<engine::Engine> game;
    engine::Scene* scene = nullptr;
    SceneObject* cameraObject = nullptr;
    Camera* camera = nullptr;
};

struct DepthCase {
    Vec3 eye;
    Vec3 world;
};

class CameraDepthTest : public CameraTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(CameraDepthTest, WorldToScreenFollowsTheFormulaAndComesBack) {
    const DepthCase c = GetParam();
    cameraObject->setPosition(c.eye);
    // A plane at distance d shows 2 * d * tan(30°) units over the 720 pixels. With the eye at z =
    // -95 and the plane at 0 that is about 109.7 units, or 6.56 pixels per unit.
    const float ppu = 720.0f / (2.0f * (c.world.z - c.eye.z) * std::tan(30.0f * engine::kDegToRad));
    EXPECT_NEAR(camera->pixelsPerUnit(c.world.z), ppu, 1e-3f);

    const Vec2 screen = camera->worldToScreen(c.world);
    EXPECT_NEAR(screen.x, 640.0f + (c.world.x - c.eye.x) * ppu, 1e-2f);
    EXPECT_NEAR(screen.y, 360.0f + (c.world.y - c.eye.y) * ppu, 1e-2f);

    // A screen point carries no depth, so the plane is passed in. Its z must come back exactly,
    // while x and y may round.
    const Vec3 back = camera->screenToWorld(screen, c.world.z);
    EXPECT_NEAR(back.x, c.world.x, 1e-3f);
    EXPECT_NEAR(back.y, c.world.y, 1e-3f);
    EXPECT_EQ(back.z, c.world.z);
}

// The fourth case moves the eye off the axis and the fifth uses a plane other than z = 0, so a
// mapping that ignored either would fail.
INSTANTIATE_TEST_SUITE_P(Depths, CameraDepthTest,
                         ::testing::Values(DepthCase{{0, 0, -95}, {10, -5, 0}},
                                           DepthCase{{0, 0, -4}, {1, 1, 0}},
                                           DepthCase{{0, 0, -12}, {-3, 2, 0}},
                                           DepthCase{{50, -20, -95}, {60, -30, 0}},
                                           DepthCase{{0, 0, -95}, {5, 5, 2}}));

TEST_F(CameraTest, DefaultDepthShowsAboutOneHundredTenUnitsVertically) {
    cameraObject->setPosition(Vec3(0, 0, -95));
    const float visible = 720.0f / camera->pixelsPerUnit();
    EXPECT_NEAR(visible, 109.7f, 0.1f);
}

TEST_F(CameraTest, NoWindowShapeSeesWiderThanASixteenByNineWindowOfItsHeight) {
    struct Case {
        Vec2 window;
        float visibleWidth, visibleHeight;  // units, at the default depth
    };
    // Up to 16:9 the height stays at 109.7 units; beyond that the width stays at 195.0 and the
    // height shrinks. At 1280 x 300, keeping the height would show 468 units across, so the height
    // drops to 195.0 * 300 / 1280, about 45.7.
    const float tall = 2.0f * 95.0f * std::tan(30.0f * engine::kDegToRad);  // 109.7
    const Case cases[] = {
        {{1280, 720}, tall * 16 / 9, tall},   // 16:9 itself
        {{1920, 1080}, tall * 16 / 9, tall},  // larger, same shape: the same view
        {{1024, 768}, tall * 4 / 3, tall},    // narrower: the height is kept
        {{1280, 300}, tall * 16 / 9, tall * 16 / 9 * 300 / 1280},  // wide and short
        {{2560, 720}, tall * 16 / 9, tall / 2},                    // twice as wide as 16:9
    };
    cameraObject->setPosition(Vec3(0, 0, -95));
    for (const Case& c : cases) {
        game->setScreenSize(c.window);
        const float ppu = camera->pixelsPerUnit();
        EXPECT_NEAR(c.window.x / ppu, c.visibleWidth, 0.05f) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(c.window.y / ppu, c.visibleHeight, 0.05f) << c.window.x << "x" << c.window.y;
        const Vec3 back = camera->screenToWorld(camera->worldToScreen(Vec3(40, -20, 0)));
        EXPECT_NEAR(back.x, 40.0f, 1e-3f);
        EXPECT_NEAR(back.y, -20.0f, 1e-3f);
    }
}

TEST_F(CameraTest, ScreenCentreIsTheCameraAndBottomLeftIsTheOrigin) {
    cameraObject->setPosition(Vec3(7, 3, -10));
    const Vec3 centre = camera->screenToWorld({640, 360});
    EXPECT_NEAR(centre.x, 7.0f, 1e-4f);
    EXPECT_NEAR(centre.y, 3.0f, 1e-4f);
    const Vec3 corner = camera->screenToWorld({0, 0});
    EXPECT_LT(corner.x, 7.0f);
    EXPECT_LT(corner.y, 3.0f);
}

TEST_F(CameraTest, TurnedCameraShowsItsUpDirectionScreenUp) {
    cameraObject->setPosition(Vec3(0, 0, -10));
    cameraObject->setLocalRotation(90.0f);  // up is world -x
    // The point lies one unit along the camera's up direction, so it must land straight above the
    // screen centre.
    const Vec2 screen = camera->worldToScreen(Vec3(-1, 0, 0));
    EXPECT_NEAR(screen.x, 640.0f, 1e-3f);
    EXPECT_GT(screen.y, 360.0f);
    const Vec3 back = camera->screenToWorld(screen);
    EXPECT_NEAR(back.x, -1.0f, 1e-4f);
    EXPECT_NEAR(back.y, 0.0f, 1e-4f);
}

TEST_F(CameraTest, PlaneAtOrBehindTheCameraHasNoScale) {
    cameraObject->setPosition(Vec3(0, 0, -10));
    // Distance zero would divide by zero and a negative distance would give a negative scale; both
    // must give exactly 0.
    EXPECT_EQ(camera->pixelsPerUnit(-10.0f), 0.0f);
    EXPECT_EQ(camera->pixelsPerUnit(-20.0f), 0.0f);
}

TEST_F(CameraTest, MainCameraIsFoundByItsTag) {
    EXPECT_EQ(Camera::main(*scene), camera);
    cameraObject->setActive(false);
    EXPECT_EQ(Camera::main(*scene), nullptr);
}

TEST_F(CameraTest, FollowKeepsDepthAndDoesNotTurn) {
    cameraObject->setPosition(Vec3(0, 0, -95));
    SceneObject* player = scene->createObject("Player");
    player->setPosition(Vec3(12, -4, 0));
    player->setLocalRotation(70.0f);
    cameraObject->addComponent<engine::CameraFollow>()->setTarget(player);
    // One frame is enough to reach the target's x and y. The camera keeps its z of -95 and does
    // not take over the 70 degree turn.
    game->frame(0.02f);
    EXPECT_EQ(cameraObject->position(), Vec3(12, -4, -95));
    EXPECT_EQ(cameraObject->rotation(), 0.0f);
}

}  // namespace
