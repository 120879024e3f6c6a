/*
 * Exercises bodies that come to rest: when they fall asleep, what wakes them and whether triggers
 * still report them. A typical test lets a body settle for kTicksToSleep ticks, confirms that it
 * sleeps, makes one change, ticks again and checks positions, counts or the lines in ContactLog.
 * The trigger tests empty the log before the change, so that what they read comes from it. A body
 * without a collider also drops out of simulatedBodyCount() while bodyCount() still includes it,
 * until something touches it.
 */
#include <functional>
#include "PhysicsTestKit.h"

#include "engine/Engine.h"

using namespace physics_kit;
using engine::Vec2;
using Lines = std::vector<std::string>;

namespace {

// The members made public here are those the case tables call through a PhysicsSleepingTest&,
// which would not give access to protected ones.
class PhysicsSleepingTest : public PhysicsTest {
public:
    using PhysicsTest::object;
    using PhysicsTest::scene;
    using PhysicsTest::tick;
    using PhysicsTest::zone;

protected:
    /// A ball left alone until it sleeps.
    engine::SceneObject* sleepingBall(Vec2 at, int layer = 0) {
        engine::SceneObject* o = ball("ball", at, 1.0f, false, layer);
        tick(kTicksToSleep);
        // ASSERT_TRUE cannot be used in a function that returns a value, so a ball still awake is
        // reported and handed back all the same.
        EXPECT_TRUE(o->getComponent<engine::Body>()->sleeping());
        ContactLog::take();
        return o;
    }
    // Enough for a body at rest to fall asleep; one still moving needs longer, as it has to slow
    // down first.
    static constexpr int kTicksToSleep = 60;
};

TEST_F(PhysicsSleepingTest, ARestingBodySleepsAndAPushWakesIt) {
    engine::SceneObject* o = ball("ball", {0, 0});
    auto* body = o->getComponent<engine::Body>();
    tick();
    EXPECT_FALSE(body->sleeping());
    tick(kTicksToSleep);
    EXPECT_TRUE(body->sleeping());
    body->addImpulse({5, 0});
    tick();
    EXPECT_FALSE(body->sleeping());
    EXPECT_GT(o->position().x, 0.0f);
}

/// Whatever code does that puts a sleeping body inside a trigger, the trigger and the body are
/// told in the next step, as they are for a body awake.
TEST_F(PhysicsSleepingTest, ATriggerThatComesAroundASleepingBodyReportsIt) {
    using Change = std::function<void(PhysicsSleepingTest&, engine::SceneObject & ball)>;
    const Change nothing = [](PhysicsSleepingTest&, engine::SceneObject&) {};
    // The ball reaches 1 from the origin. A zone at 6 with width 2 starts at 5 and leaves it free;
    // grown to 12 it starts at 6 - 6 = 0 and overlaps it. In the last case the ball sleeps inside
    // the zone on a layer that does not touch it, and the change of layer starts the contact.
    const struct {
        const char* what;
        int ballLayer;
        Change before;  // while the ball falls asleep
        Change change;
    } cases[] = {
        {"a zone is made around it", 0, nothing,
         [](PhysicsSleepingTest& t, engine::SceneObject&) {
             t.zone("zone", {0, 0}, {6, 6});
         }},
        {"a switched-off zone around it is switched on", 0,
         [](PhysicsSleepingTest& t, engine::SceneObject&) {
             t.zone("zone", {0, 0}, {6, 6})->getComponent<engine::BoxCollider>()->setEnabled(false);
         },
         [](PhysicsSleepingTest& t, engine::SceneObject&) {
             t.scene->find("zone")->getComponent<engine::BoxCollider>()->setEnabled(true);
         }},
        {"an inactive zone around it is activated", 0,
         [](PhysicsSleepingTest& t, engine::SceneObject&) {
             t.zone("zone", {0, 0}, {6, 6})->setActive(false);
         },
         [](PhysicsSleepingTest& t, engine::SceneObject&) {
             t.scene->find("zone")->setActive(true);
         }},
        {"a zone beside it grows over it", 0,
         [](PhysicsSleepingTest& t, engine::SceneObject&) {
             t.zone("zone", {6, 0}, {2, 2});
         },
         [](PhysicsSleepingTest& t, engine::SceneObject&) {
             t.scene->find("zone")->getComponent<engine::BoxCollider>()->setSize({12, 2});
         }},
        {"a zone is moved onto it", 0,
         [](PhysicsSleepingTest& t, engine::SceneObject&) {
             t.zone("zone", {20, 0}, {4, 4});
         },
         [](PhysicsSleepingTest& t, engine::SceneObject&) {
             t.scene->find("zone")->setPosition(Vec2{0, 0});
         }},
        {"it is moved into a zone", 0,
         [](PhysicsSleepingTest& t, engine::SceneObject&) {
             t.zone("zone", {20, 0}, {4, 4});
         },
         [](PhysicsSleepingTest&, engine::SceneObject& ball) {
             ball.setPosition(Vec2{20, 0});
         }},
        {"it moves to a layer the zone touches", kGhostLayer,
         [](PhysicsSleepingTest& t, engine::SceneObject&) {
             t.zone("zone", {0, 0}, {6, 6}, kWallLayer);
         },
         [](PhysicsSleepingTest&, engine::SceneObject& ball) { ball.setLayer(0); }},
    };
    for (const auto& c : cases) {
        SetUp();
        // The new local variable already hides the fixture's ball() here, so the call needs
        // this->.
        engine::SceneObject* ball = this->ball("ball", {0, 0}, 1.0f, false, c.ballLayer);
        c.before(*this, *ball);
        tick(kTicksToSleep);
        // A ball still awake would get its report anyway, and the case would show nothing about
        // sleep.
        ASSERT_TRUE(ball->getComponent<engine::Body>()->sleeping()) << c.what;
        ContactLog::take();
        c.change(*this, *ball);
        tick();
        const Lines seen = ContactLog::take();
        const Lines entered{"ball: trigger entered zone", "zone: trigger entered ball"};
        // Both sides have to be told, the ball first. Further lines may follow, so the first two
        // are compared, after a size check that keeps begin() + 2 within the list.
        EXPECT_TRUE(seen.size() >= 2 && Lines(seen.begin(), seen.begin() + 2) == entered)
            << c.what << ": " << ::testing::PrintToString(seen);
    }
}

TEST_F(PhysicsSleepingTest, ATriggerThatLeavesASleepingBodyReportsTheExit) {
    const Lines exited{"zone: trigger exited ball", "ball: trigger exited zone"};
    const struct {
        const char* what;
        std::function<void(engine::SceneObject& zone)> apply;
    } cases[] = {
        {"the zone is moved away",
         [](engine::SceneObject& zone) {
             zone.setPosition(Vec2{30, 0});
         }},
        {"the zone shrinks off it",
         [](engine::SceneObject& zone) {
             // At 5 the zone, 12 wide, would still span -1 to 11 and cover the ball; shrunk to 1
             // it spans 4.5 to 5.5 and is off it.
             zone.setPosition(Vec2{5, 0});
             zone.getComponent<engine::BoxCollider>()->setSize({1, 1});
         }},
    };
    for (const auto& c : cases) {
        SetUp();
        engine::SceneObject* zone = this->zone("zone", {0, 0}, {12, 12});
        sleepingBall({0, 0});
        c.apply(*zone);
        tick();
        EXPECT_EQ(ContactLog::take(), exited) << c.what;
    }
}

/// A body with no collider, like a spent case whose collider went off: once it sleeps the steps
/// no longer pass over it, and it comes back exactly as a sleeping body would.
TEST_F(PhysicsSleepingTest, ABodyRestingAloneLeavesTheStepsAndComesBackAsItWas) {
    // The twin has a trigger on a layer that nothing around it touches: it sleeps, but stays.
    engine::SceneObject* alone = object("alone", {0, 0});
    engine::SceneObject* twin = ball("twin", {0, 0}, 1.0f, true, kGhostLayer);
    auto* aloneBody = alone->addComponent<engine::Body>();
    auto* twinBody = twin->getComponent<engine::Body>();
    // Both bodies get the same drag and push, so a later difference comes from the lone one having
    // left the steps.
    for (engine::Body* body : {aloneBody, twinBody}) {
        body->setLinearDrag(3.0f);
        body->addImpulse({4.0f, 2.0f});
    }
    const float inertia = aloneBody->inertia();
    // Three times the usual wait, since drag has to use up the push before the bodies can rest.
    tick(kTicksToSleep * 3);
    ASSERT_TRUE(aloneBody->sleeping());
    ASSERT_TRUE(twinBody->sleeping());
    EXPECT_EQ(physics().bodyCount(), 2u);
    EXPECT_EQ(physics().simulatedBodyCount(), 1u) << "the lone body is out of the steps";
    EXPECT_EQ(aloneBody->velocity(), Vec2{});
    EXPECT_EQ(aloneBody->inertia(), inertia);
    EXPECT_EQ(alone->position(), twin->position());
    const float restX = alone->position().x;

    for (engine::Body* body : {aloneBody, twinBody}) body->addImpulse({-3.0f, 1.0f});
    // Counted before any tick: the impulse itself has to bring the body back.
    EXPECT_EQ(physics().simulatedBodyCount(), 2u) << "the push put it back";
    for (int i = 0; i < 30; ++i) {
        tick();
        // Exact equality on each tick, so a body that came back with even slightly different state
        // would show.
        ASSERT_EQ(alone->position(), twin->position()) << "tick " << i;
        ASSERT_EQ(aloneBody->velocity(), twinBody->velocity()) << "tick " << i;
    }
    EXPECT_LT(alone->position().x, restX) << "it moved back west";
}

TEST_F(PhysicsSleepingTest, WhateverTouchesABodyRestingAloneFindsItInTheSimulation) {
    using Touch = std::function<void(PhysicsSleepingTest&, engine::SceneObject & alone)>;
    const struct {
        const char* what;
        Touch touch;
        Vec2 after;  // where the object is after a tick; pushed: past this along +x
        bool pushed = false;
    } cases[] = {
        {"its velocity is set",
         [](PhysicsSleepingTest&, engine::SceneObject& o) {
             o.getComponent<engine::Body>()->setVelocity({50, 0});
         },
         {0.5f, 0},
         true},
        {"code moves its object",
         [](PhysicsSleepingTest&, engine::SceneObject& o) {
             o.setPosition(Vec2{7, 3});
         },
         {7, 3}},
        {"its object is moved with its parent",
         [](PhysicsSleepingTest& t, engine::SceneObject& o) {
             // The holder starts where the object already is, so it is the holder's later move
             // that has to carry the resting body along.
             engine::SceneObject* holder = t.object("holder", {0, 0});
             o.setParent(holder);
             holder->setPosition(Vec2{0, -6});
         },
         {0, -6}},
        {"a collider is added on a layer that touches the zone",
         [](PhysicsSleepingTest& t, engine::SceneObject& o) {
             t.zone("zone", {0, 0}, {6, 6});
             o.addComponent<engine::CircleCollider>()->setRadius(1.0f);
             // Added so that the contact is also logged from this side; the check after the loop
             // expects both lines.
             o.addComponent<ContactLog>();
         },
         {0, 0}},
    };
    for (const auto& c : cases) {
        SetUp();
        engine::SceneObject* alone = object("alone", {0, 0});
        auto* body = alone->addComponent<engine::Body>();
        tick(kTicksToSleep);
        ASSERT_EQ(physics().simulatedBodyCount(), 0u) << c.what;
        c.touch(*this, *alone);
        tick();
        EXPECT_EQ(physics().simulatedBodyCount(), 1u) << c.what;
        // How far a pushed body gets depends on the step, so it is held to a lower bound; the
        // others have to be exactly where they were put.
        if (c.pushed)
            EXPECT_GT(alone->position().x, c.after.x) << c.what;
        else
            EXPECT_EQ(alone->position().xy(), c.after) << c.what;
        EXPECT_EQ(body->bodyType(), engine::BodyType::Dynamic);
    }
    // The zone case: the collider joined the body that came back, and its contact is told.
    const Lines seen = ContactLog::take();
    const Lines entered{"zone: trigger entered alone", "alone: trigger entered zone"};
    EXPECT_TRUE(seen.size() >= 2 && Lines(seen.begin(), seen.begin() + 2) == entered)
        << ::testing::PrintToString(seen);
}

TEST_F(PhysicsSleepingTest, ABodyRestingAloneCanBeSwitchedOffAndRemoved) {
    engine::SceneObject* alone = object("alone", {2, 2});
    auto* body = alone->addComponent<engine::Body>();
    tick(kTicksToSleep);
    ASSERT_EQ(physics().simulatedBodyCount(), 0u);
    // Switching off has to work on a body already out of the steps, and it ends the rest. Switched
    // on again, the body falls asleep and leaves the steps a second time.
    body->setEnabled(false);
    tick();
    EXPECT_FALSE(body->sleeping()) << "a body switched off does not rest in the simulation";
    body->setEnabled(true);
    tick(kTicksToSleep);
    EXPECT_EQ(physics().simulatedBodyCount(), 0u);
    // Destroyed while out of the steps, the body still has to disappear from bodyCount().
    scene->destroy(alone);
    tick();
    EXPECT_EQ(physics().bodyCount(), 0u);
}

}  // namespace
