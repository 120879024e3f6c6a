/*
 * Checks when a resting body falls asleep, what wakes it, and that triggers still report a body
 * that sleeps. The trigger tests let a ball fall asleep, empty the shared contact log, make one
 * change and run a single step, then read the log. Emptying the log just before the change
 * matters, since contacts made while the ball was settling would otherwise be taken for its
 * result.
 */
#include <functional>
#include "PhysicsTestKit.h"

#include "engine/Engine.h"

using namespace physics_kit;
using engine::Vec2;
using Lines = std::vector<std::string>;

namespace {

// The fixture's members are made public because the lambdas in the tests reach them through a
// PhysicsSleepingTest reference, which protected access would refuse even inside a TEST_F body.
class PhysicsSleepingTest : public PhysicsTest {
public:
    using PhysicsTest::scene;
    using PhysicsTest::tick;
    using PhysicsTest::zone;

protected:
    /// A ball left alone until it sleeps.
    engine::SceneObject* sleepingBall(Vec2 at, int layer = 0) {
        engine::SceneObject* o = ball("ball", at, 1.0f, false, layer);
        tick(kTicksToSleep);
        EXPECT_TRUE(o->getComponent<engine::Body>()->sleeping());
        // Drops whatever was logged on the way to sleep, so the next take holds only what the test
        // causes.
        ContactLog::take();
        return o;
    }
    // Enough steps for an untouched ball to be asleep; after a single step it must still be awake.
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
    // Stands in where a case needs no preparation, since calling an empty std::function throws.
    const Change nothing = [](PhysicsSleepingTest&, engine::SceneObject&) {};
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
             // The zone spans 5 to 7 at first, clear of the ball's edge at 1. With width 12 it
             // spans 0 to 12 and covers the ball's right half, though its centre has not moved.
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
             // The zone surrounds the ball from the start, but kGhostLayer does not touch
             // kWallLayer, so nothing is reported until the ball changes layer.
             t.zone("zone", {0, 0}, {6, 6}, kWallLayer);
         },
         [](PhysicsSleepingTest&, engine::SceneObject& ball) { ball.setLayer(0); }},
    };
    for (const auto& c : cases) {
        // Each case needs its own scene, because the changes look the zone up by name.
        SetUp();
        // The local variable hides the fixture's method of the same name, even in its own
        // initialiser, hence this->.
        engine::SceneObject* ball = this->ball("ball", {0, 0}, 1.0f, false, c.ballLayer);
        c.before(*this, *ball);
        tick(kTicksToSleep);
        ASSERT_TRUE(ball->getComponent<engine::Body>()->sleeping()) << c.what;
        ContactLog::take();
        c.change(*this, *ball);
        tick();
        const Lines seen = ContactLog::take();
        const Lines entered{"ball: trigger entered zone", "zone: trigger entered ball"};
        // Only the first two lines are compared, so the step may log more after them. The size is
        // tested first because begin() + 2 needs at least two entries.
        EXPECT_TRUE(seen.size() >= 2 && Lines(seen.begin(), seen.begin() + 2) == entered)
            << c.what << ": " << ::testing::PrintToString(seen);
    }
}

TEST_F(PhysicsSleepingTest, ATriggerThatLeavesASleepingBodyReportsTheExit) {
    // On leaving, the zone is told before the ball, the reverse of the order on entering.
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
             // Moved to 5 at width 12, the zone would still span -1 to 11 and hold the ball. Only
             // the new size, spanning 4.5 to 5.5, ends the contact.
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
        // The whole log must match, so any further line in that step fails the test.
        EXPECT_EQ(ContactLog::take(), exited) << c.what;
    }
}

}  // namespace
