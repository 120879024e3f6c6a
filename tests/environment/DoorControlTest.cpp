/*
 * Drives the real door through its cycle of being pushed open, held and swinging back, and reads
 * the outcome from Door_Control's flags and the door's rotation. Each test gets a fresh arena and
 * door; some lean bodies on it through the helpers, others turn it directly with setRotation. Time
 * is counted in frames of 0.02 s, so the hold of 4 s is 200 frames.
 */
#include <cmath>

#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "environment/Door_Control.h"
#include "environment/EnvironmentArena.h"

using Tarvolin::Door_Control;

namespace {

/// The real door template hinged at the origin, its length along +y, pushed by bodies from +x.
class DoorControlTest : public EnvironmentArena {
protected:
    void SetUp() override {
        EnvironmentArena::SetUp();
        door = spawn("prefabs/door.json", {0, 0});
        // A failed assertion here only leaves SetUp, but GoogleTest then skips the test body, so
        // the tests can use door without checking it.
        ASSERT_TRUE(door);
        control = door->getComponent<Door_Control>();
        frames();
    }
    /// A soldier-like body: the circle of an outer soldier object, tagged as the level says.
    engine::Body* body(const char* tag, const char* layer) {
        auto object = std::make_unique<engine::SceneObject>(tag);
        object->setTag(tag);
        object->setLayer(*game->project().layerByName(layer));
        object->setPosition(engine::Vec2(4.0f, 9.0f));
        auto* b = object->addComponent<engine::Body>();
        b->setMass(1.0f);
        b->setLinearDrag(8.0f);
        b->setFixedRotation(true);
        object->addComponent<engine::CircleCollider>()->setRadius(2.6f);
        // The scene takes over the object, so the returned pointer does not own the body and must
        // not be used after remove.
        return scene().addObject(std::move(object))->getComponent<engine::Body>();
    }
    /// Pushes against the door's right face, across it, for `n` frames.
    void lean(engine::Body* pusher, int n) {
        for (int i = 0; i < n; ++i) {
            // The direction is read anew each frame, so the push stays square to the face while
            // the door turns.
            pusher->addForce(door->right() * -120.0f);
            frames();
        }
    }
    /// Puts the pusher against the door's right face, 9 units from the hinge.
    void setAgainstTheDoor(engine::Body* pusher) {
        pusher->setVelocity({0.0f, 0.0f});
        // The point is in the door's own space: dividing by 1.3 cancels the scale along its
        // length, so 6.92 local units become 9 in the world.
        pusher->object().setPosition(door->transformPoint({3.2f, 9.0f / 1.3f}));
    }
    void stepAway(engine::Body* pusher) {
        pusher->setVelocity({0.0f, 0.0f});
        pusher->object().setPosition(engine::Vec2(40.0f, 0.0f));
    }
    void remove(engine::Body* pusher) {
        scene().destroy(&pusher->object());
        frames();
    }
    // The wrapped difference makes a door at 350 degrees count as turned by 10, whichever way it
    // was pushed.
    float turned() const { return std::fabs(engine::deltaAngle(door->rotation(), 0.0f)); }
    /// Frames until the door swings back (Close); -1 beyond `limit`.
    int framesUntilSwingBack(int limit) {
        // A frame runs before each check, so the result is at least 1 even if the swing has
        // already begun.
        for (int n = 1; n <= limit; ++n) {
            frames();
            if (control->swingingBack()) return n;
        }
        return -1;
    }

    engine::SceneObject* door = nullptr;
    Door_Control* control = nullptr;
};

TEST_F(DoorControlTest, RotationsWithinAboutASixthOfADegreeAreTheSame) {
    EXPECT_TRUE(Door_Control::sameRotation(30.0f, 30.0f));
    EXPECT_TRUE(Door_Control::sameRotation(0.0f, 0.15f));
    EXPECT_FALSE(Door_Control::sameRotation(0.0f, 0.17f));
    EXPECT_TRUE(Door_Control::sameRotation(-0.1f, 0.05f));
    EXPECT_TRUE(Door_Control::sameRotation(0.0f, 360.0f)) << "a full turn is no turn";
}

TEST_F(DoorControlTest, SoldierLeaningOnItKeepsItOpenAndItSwingsBackFourSecondsAfter) {
    engine::Body* soldier = body("Blue team", "Player");
    lean(soldier, 60);
    ASSERT_GT(turned(), 10.0f) << "the soldier pushed it open";
    EXPECT_TRUE(control->heldOpen());
    // 500 frames are 10 s, far beyond the hold, so the door stays open only if contact keeps
    // restarting the timer.
    lean(soldier, 500);
    EXPECT_TRUE(control->heldOpen());
    EXPECT_FALSE(control->swingingBack()) << "ten seconds of leaning";
    remove(soldier);
    const int waited = framesUntilSwingBack(400);
    EXPECT_NEAR(waited, 200, 3) << "4 s after the last touch";
    // The cap of 3000 frames, 60 s, ends the loop even if the door never comes to rest.
    for (int i = 0; i < 3000 && control->heldOpen(); ++i) frames();
    EXPECT_FALSE(control->heldOpen());
    EXPECT_LT(turned(), 0.17f) << "back at rest";
}

TEST_F(DoorControlTest, TouchDuringTheSwingBackStopsItThereForFourSeconds) {
    engine::Body* soldier = body("Red team", "Enemy");
    lean(soldier, 60);
    stepAway(soldier);
    ASSERT_GT(framesUntilSwingBack(400), 0);
    frames(5);
    ASSERT_GT(turned(), 5.0f) << "still on its way back";
    setAgainstTheDoor(soldier);
    lean(soldier, 2);
    stepAway(soldier);
    frames();
    EXPECT_FALSE(control->swingingBack());
    const float held = turned();
    // 150 frames are 3 s, still within the new hold; the further 100 allowed below reach past its
    // end at 4 s.
    frames(150);
    EXPECT_NEAR(turned(), held, 3.0f) << "stays about there: only the touch's own push moves it";
    EXPECT_GT(framesUntilSwingBack(100), 0) << "then resumes";
}

TEST_F(DoorControlTest, UntaggedBodyTurnsItButNeverRestartsTheTimer) {
    // The crate shares the layer of the blue soldier above, so the tag alone makes the difference.
    engine::Body* crate = body("Untagged", "Player");
    lean(crate, 60);
    ASSERT_GT(turned(), 5.0f);
    EXPECT_TRUE(control->heldOpen()) << "the turn itself started the timer";
    lean(crate, 160);  // still touching 4 s after the first turn
    EXPECT_TRUE(control->swingingBack());
}

TEST_F(DoorControlTest, TurnBelowTheToleranceNeverStartsTheTimer) {
    door->setRotation(0.15f);
    frames(300);
    EXPECT_FALSE(control->heldOpen());
    door->setRotation(3.0f);
    frames();
    EXPECT_TRUE(control->heldOpen());
}

TEST_F(DoorControlTest, TimerStandsStillWhilePaused) {
    door->setRotation(20.0f);
    frames();
    ASSERT_TRUE(control->heldOpen());
    time().timeScale = 0.0f;
    frames(600);
    EXPECT_FALSE(control->swingingBack());
    time().timeScale = 1.0f;
    // Nearly the whole 200-frame hold must remain after the pause; the lower bound also rejects
    // the -1 of a door that never swings back.
    EXPECT_GT(framesUntilSwingBack(210), 150);
}

TEST_F(DoorControlTest, SwingBackShareGrowsWithTheGameClock) {
    door->setRotation(40.0f);
    ASSERT_GT(framesUntilSwingBack(300), 0);
    const float before = turned();
    frames();
    // The share is the part of the remaining angle closed in one frame: from 40 to 39 degrees it
    // would be 1 - 39/40 = 0.025. It is compared with the time since the game began, not since the
    // swing began.
    const float share = 1.0f - turned() / before;
    EXPECT_NEAR(share, time().now * control->rotationResetSpeed, 0.002f);
}

}  // namespace
