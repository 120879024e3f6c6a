/*
 * Checks how shells and blood splashes leave the level: the collider goes off after one second,
 * and at the show time set on the hub the sprite fades and its object is removed. A test sets the
 * show time before it spawns anything, then steps 0.02 s frames and reads the fade, the sprite and
 * the collider. Removal is seen through a Ref that turns false.
 */
#include <cmath>

#include "engine/draw/SpriteRenderer.h"
#include "engine/physics/PolygonCollider.h"
#include "environment/EnvironmentArena.h"
#include "environment/Smooth_Sprite_Out.h"
#include "world/Scene_Control.h"

using Tarvolin::Smooth_Sprite_Out;

namespace {

// Takes the scene and the hub from EnvironmentArena; the hub's Scene_Control holds the show time.
class SmoothSpriteOutTest : public EnvironmentArena {
protected:
    /// Frames from now until the object is gone; -1 if it outlives `limit` frames.
    int framesUntilRemoved(const engine::Ref<engine::SceneObject>& object, int limit) {
        for (int n = 1; n <= limit; ++n) {
            frames();
            // Looks after each frame, so the result includes the frame in which the object went.
            if (!object) return n;
        }
        return -1;
    }
};

TEST_F(SmoothSpriteOutTest, ShellStopsCollidingAfterASecondFadesAtTheShowTimeInTwentyFiveTicks) {
    engine::Ref<engine::SceneObject> shell(spawn("prefabs/shell_big.json", {0, 0}));
    ASSERT_TRUE(shell);
    auto* collider = shell->getComponent<engine::PolygonCollider>();
    ASSERT_NE(collider, nullptr) << "the shell's collider is the one the fade switches off";
    auto* fade = shell->getComponent<Smooth_Sprite_Out>();
    auto* sprite = shell->getComponent<engine::SpriteRenderer>();

    frames(49);
    EXPECT_TRUE(collider->enabled()) << "0.98 s";
    frames(3);
    EXPECT_FALSE(collider->enabled()) << "1.04 s";

    frames(444);  // 9.92 s
    EXPECT_FALSE(fade->fading());
    EXPECT_FLOAT_EQ(sprite->color().a, 1.0f);
    int toFade = 0;
    // Stops in the first frame of the fade, so the count of 25 below starts there. The bound keeps
    // a fade that never begins from hanging the test.
    while (!fade->fading() && toFade < 10) {
        frames();
        ++toFade;
    }
    ASSERT_TRUE(fade->fading());
    EXPECT_NEAR(time().now, 10.0f, 0.05f);
    // An opacity of 1 falling by 0.04 a tick is used up after 25 ticks.
    EXPECT_EQ(framesUntilRemoved(shell, 40), 25);
}

TEST_F(SmoothSpriteOutTest, OpacityFallsByFourHundredthsPerTickInWhite) {
    hub->getComponent<Tarvolin::Scene_Control>()->decoliShowTime = 0.1f;
    engine::Ref<engine::SceneObject> splash(spawn("prefabs/blood_hit.json", {0, 0}));
    auto* sprite = splash->getComponent<engine::SpriteRenderer>();
    sprite->setColor({0.5f, 0.2f, 0.2f, 0.9f});
    // The show time of 0.1 s is five ticks, so after seven the fade has begun and the sprite has
    // taken its own colour.
    frames(7);
    ASSERT_TRUE(splash->getComponent<Smooth_Sprite_Out>()->fading());
    const float before = sprite->color().a;
    // Compares two ticks inside the fade, so the opacity of 0.9 set before it plays no part.
    frames();
    EXPECT_NEAR(before - sprite->color().a, 0.04f, 1e-6f);
    EXPECT_EQ(sprite->color().r, 1.0f) << "the tint is replaced by white";
    EXPECT_EQ(sprite->color().g, 1.0f);
}

TEST_F(SmoothSpriteOutTest, SpriteWithoutPolygonColliderFadesTheSameWay) {
    hub->getComponent<Tarvolin::Scene_Control>()->decoliShowTime = 2.0f;
    engine::Ref<engine::SceneObject> splash(spawn("prefabs/blood_hit.json", {0, 0}));
    ASSERT_EQ(splash->getComponent<engine::PolygonCollider>(), nullptr);
    // 1.98 s, just before the show time of 2 s. The fade may start up to two frames later, hence
    // 25 to 27 frames until removal.
    frames(99);
    ASSERT_TRUE(splash);
    const int gone = framesUntilRemoved(splash, 40);
    EXPECT_GE(gone, 25);
    EXPECT_LE(gone, 27);
}

TEST_F(SmoothSpriteOutTest, NothingAdvancesWhilePaused) {
    hub->getComponent<Tarvolin::Scene_Control>()->decoliShowTime = 1.5f;
    engine::Ref<engine::SceneObject> shell(spawn("prefabs/shell_small.json", {0, 0}));
    auto* collider = shell->getComponent<engine::PolygonCollider>();
    auto* fade = shell->getComponent<Smooth_Sprite_Out>();
    frames(20);
    time().timeScale = 0.0f;
    // Ten seconds of frames, which would pass both the collider's one second and the show time of
    // 1.5 s if paused frames counted. Only 0.4 s have really been played.
    frames(500);
    EXPECT_TRUE(collider->enabled());
    EXPECT_FALSE(fade->fading());
    time().timeScale = 1.0f;
    // 80 frames played make 1.6 s, so the collider's second is over now.
    frames(60);
    EXPECT_FALSE(collider->enabled());
    frames(20);
    ASSERT_TRUE(fade->fading());
    time().timeScale = 0.0f;
    // Taken in the middle of the fade; with time stopped it has to stay exactly equal, not just
    // close.
    const float opacity = fade->opacity();
    frames(100);
    EXPECT_EQ(fade->opacity(), opacity);
    EXPECT_TRUE(shell);
}

}  // namespace
