/*
 * Moves the pointer, runs frames and measures how far the camera then stands from the player in
 * the x-y plane. That distance is the lean: a third of the pointer's world offset, reached
 * gradually, capped by `maxLean` and absent in touch play.
 */
#include <cmath>

#include "engine/core/Input.h"
#include "engine/draw/Camera.h"
#include "soldier/Camera_LookAhead.h"
#include "soldier/SoldierTestKit.h"

namespace {

/// The real camera template following the real player's soldier in the arena, 1280x720.
class CameraLookAheadTest : public soldier_testing::SoldierArena {
protected:
    engine::SceneObject& camera() { return *find("Camera"); }
    engine::Vec2 leanNow() { return camera().position().xy() - find("Player")->position().xy(); }
    Tarvolin::Camera_LookAhead& lookAhead() {
        return *camera().getComponent<Tarvolin::Camera_LookAhead>();
    }
};

TEST_F(CameraLookAheadTest, LeansAThirdOfTheWayTowardThePointerEased) {
    game->input().moveMouse({640, 360});
    frames(5);
    EXPECT_NEAR(leanNow().length(), 0.0f, 1e-3f) << "pointer in the middle: no lean";

    const engine::Camera& view = *camera().getComponent<engine::Camera>();
    // Subtracting two converted points cancels the camera's own position, leaving 600 pixels to
    // the right as a world distance.
    const engine::Vec2 pointerOffset =
        view.screenToWorld({1240, 360}).xy() - view.screenToWorld({640, 360}).xy();
    game->input().moveMouse({1240, 360});
    frames(1);
    const float first = leanNow().x;
    EXPECT_GT(first, 0.0f);
    // The first frame must cover less than a fifth of the final lean.
    EXPECT_LT(first, pointerOffset.x / 3.0f * 0.2f) << "eased, not a jump";
    frames(150);
    EXPECT_NEAR(leanNow().x, pointerOffset.x / 3.0f, 0.05f);
    EXPECT_NEAR(leanNow().y, 0.0f, 0.05f);

    game->input().moveMouse({640, 20});  // below the soldier, farther than the cap allows
    lookAhead().maxLean = 5.0f;
    // Long enough for the old sideways lean to ease back to 0 while the downward one settles at
    // the cap.
    frames(150);
    EXPECT_NEAR(leanNow().x, 0.0f, 0.05f);
    EXPECT_NEAR(leanNow().y, -5.0f, 0.05f);
}

TEST_F(CameraLookAheadTest, TouchPlayDoesNotLean) {
    soldier->MobileControl = true;  // before the camera's first frame
    game->input().moveMouse({1240, 700});
    frames(100);
    EXPECT_NEAR(leanNow().length(), 0.0f, 1e-3f);
}

}  // namespace
