/*
 * Checks which contact events colliders deliver, to whom and in what order. Objects from zone()
 * and ball() carry a ContactLog, which writes a line per event into one list shared by all of
 * them; take() hands that list over and leaves it empty. The usual course is to tick until the
 * contact exists, drop those lines with take(), change something and compare what comes next.
 * Where order matters the whole list is compared; elsewhere single lines are counted. Two
 * parametrised suites run through the ways in which a contact can end or begin without movement.
 */
#include "PhysicsTestKit.h"
#include "engine/Engine.h"
#include "engine/physics/HingeJoint.h"

using namespace physics_kit;
using engine::Vec2;
using Lines = std::vector<std::string>;

namespace {

class PhysicsContactsTest : public PhysicsTest {};

TEST_F(PhysicsContactsTest, TriggerReportsEnteredStaysEveryStepAndExited) {
    zone("zone", {0, 0}, {4, 4});
    engine::SceneObject* walker = ball("walker", {10, 0});
    struct Step {
        Vec2 at;
        Lines expected;
    };
    // The first step inside yields entered and stays together, moving within the zone yields only
    // stays, and the step that leaves yields exited without a last stays. The last row keeps the
    // walker outside to show that the exit isn't repeated. In each pair of lines the zone, created
    // first, is told first.
    const Step steps[] = {
        {{10, 0}, {}},
        {{1, 0},
         {"zone: trigger entered walker", "walker: trigger entered zone",
          "zone: trigger stays walker", "walker: trigger stays zone"}},
        {{0, 1}, {"zone: trigger stays walker", "walker: trigger stays zone"}},
        {{-1, 0}, {"zone: trigger stays walker", "walker: trigger stays zone"}},
        {{-10, 0}, {"zone: trigger exited walker", "walker: trigger exited zone"}},
        {{-10, 0}, {}},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        walker->setPosition(steps[i].at);
        tick();
        EXPECT_EQ(ContactLog::take(), steps[i].expected) << "step " << i;
    }
}

TEST_F(PhysicsContactsTest, SolidBodiesReportCollisionEnteredThenStaysWhileTouching) {
    ball("left", {-1.5f, 0});
    engine::SceneObject* right = ball("right", {1.5f, 0});
    // 20 units per second are 0.4 per step, so ten steps would carry the ball 4 units, more than
    // the 3 between the two centres: they must meet within the loop.
    right->getComponent<engine::Body>()->setVelocity({-20, 0});
    Lines all;
    for (int i = 0; i < 10; ++i) {
        tick();
        for (std::string& line : ContactLog::take()) all.push_back(std::move(line));
    }
    // Guards begin() + 4 below. Only the first four lines are compared in full, because how long
    // the balls stay in touch is up to the solver.
    ASSERT_GE(all.size(), 4u);
    EXPECT_EQ(Lines(all.begin(), all.begin() + 4),
              (Lines{"left: collision entered right", "right: collision entered left",
                     "left: collision stays right", "right: collision stays left"}));
    EXPECT_EQ(std::count(all.begin(), all.end(), "left: collision entered right"), 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), "left: trigger entered right"), 0);
}

TEST_F(PhysicsContactsTest, SolidCollidersOnTwoStaticBodiesNeverReport) {
    // Neither object has a Body, so both colliders are fixed in place. The boxes are 4 wide and 1
    // apart, so they overlap the whole time and the silence isn't for want of contact.
    engine::SceneObject* a = object("a", {0, 0});
    a->addComponent<engine::BoxCollider>()->setSize({4, 4});
    a->addComponent<ContactLog>();
    engine::SceneObject* b = object("b", {1, 0});
    b->addComponent<engine::BoxCollider>()->setSize({4, 4});
    b->addComponent<ContactLog>();
    tick(3);
    EXPECT_EQ(ContactLog::take(), Lines{});
}

// One way for the walker to leave the zone without moving. The name labels the test and is also
// compared in the test body, so "removed" has to be spelt alike in both places.
struct LeaveCase {
    const char* name;
    void (*leave)(engine::Scene&, engine::SceneObject& walker);
};

class PhysicsLeaveTest : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(PhysicsLeaveTest, ExitIsDeliveredAtOnceAndNothingFollows) {
    zone("zone", {0, 0}, {4, 4});
    engine::SceneObject* walker = ball("walker", {0, 0});
    tick();
    ContactLog::take();
    GetParam().leave(*scene, *walker);
    // There is no tick between the change and this call, so the exit must have been delivered from
    // within leave() itself.
    Lines seen = ContactLog::take();
    if (std::string(GetParam().name) == "removed") {
        EXPECT_EQ(seen, Lines{});  // removal falls due at the end of a frame
        game->frame(0.0f);
        seen = ContactLog::take();
    }
    // Counted, not compared as a list: whether the walker's side is told too depends on what is
    // still enabled on it.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "zone: trigger exited walker"), 1);
    // Two more steps must bring neither a second exit nor a stays from a pair that was kept by
    // mistake.
    tick(2);
    EXPECT_EQ(ContactLog::take(), Lines{});
}

const LeaveCase kLeaveCases[] = {
    {"collider_disabled",
     [](engine::Scene&, engine::SceneObject& w) {
         w.getComponent<engine::CircleCollider>()->setEnabled(false);
     }},
    {"body_disabled",
     [](engine::Scene&, engine::SceneObject& w) {
         w.getComponent<engine::Body>()->setEnabled(false);
     }},
    {"deactivated", [](engine::Scene&, engine::SceneObject& w) { w.setActive(false); }},
    {"removed", [](engine::Scene& s, engine::SceneObject& w) { s.destroy(&w); }},
};

// The function turns each case's name into the test's name. GoogleTest accepts only letters,
// digits and underscores there, hence the underscores in the table.
INSTANTIATE_TEST_SUITE_P(Ways, PhysicsLeaveTest, ::testing::ValuesIn(kLeaveCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PhysicsContactsTest, TheSideThatLeavesIsToldTooWhileItsComponentsAreEnabled) {
    zone("zone", {0, 0}, {4, 4});
    engine::SceneObject* walker = ball("walker", {0, 0});
    tick();
    ContactLog::take();
    // Only the collider goes; the walker's ContactLog stays enabled, so both sides hear of the
    // exit, at once and in the usual order.
    walker->getComponent<engine::CircleCollider>()->setEnabled(false);
    EXPECT_EQ(ContactLog::take(),
              (Lines{"zone: trigger exited walker", "walker: trigger exited zone"}));
}

TEST_F(PhysicsContactsTest, RemovingBothSidesInOneFrameIsClean) {
    engine::SceneObject* z = zone("zone", {0, 0}, {4, 4});
    engine::SceneObject* walker = ball("walker", {0, 0});
    tick();
    ContactLog::take();
    // Both removals are still pending when the frame starts, so each side loses a partner that is
    // going as well. The walker must hear of the zone's exit once, not twice and not never.
    scene->destroy(z);
    scene->destroy(walker);
    game->frame(0.0f);
    const Lines seen = ContactLog::take();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "walker: trigger exited zone"), 1);
    tick(2);
    // Nothing may be left behind in the simulation once both objects are gone.
    EXPECT_EQ(physics().colliderCount(), 0u);
}

// `prepare` puts the circle into a state in which it reports no trigger events; `switchOn` ends
// that state without moving anything.
struct SwitchOnCase {
    const char* name;
    void (*prepare)(engine::CircleCollider&);
    void (*switchOn)(engine::CircleCollider&);
};

class PhysicsSwitchOnTest : public PhysicsTest,
                            public ::testing::WithParamInterface<SwitchOnCase> {};

TEST_P(PhysicsSwitchOnTest, ReportsEnteredForWhatIsAlreadyInside) {
    engine::SceneObject* blast = ball("blast", {0, 0}, 5.0f, true);
    auto* circle = blast->getComponent<engine::CircleCollider>();
    // Fixed in place, so the circle of radius 5 stays around the origin even in the case where it
    // is solid for a while.
    blast->getComponent<engine::Body>()->setBodyType(engine::BodyType::Static);
    ball("inside", {2, 0}, 1.0f);
    GetParam().prepare(*circle);
    // These steps run with the ball already within the circle, so the overlap is old by the time
    // the trigger is switched on.
    tick(2);
    const Lines before = ContactLog::take();
    // Only this line is counted, because in the solid case the two may well report a collision
    // here.
    EXPECT_EQ(std::count(before.begin(), before.end(), "blast: trigger entered inside"), 0);
    GetParam().switchOn(*circle);
    tick();
    // Nothing has crossed the edge, yet the next step must report entered, followed by stays, as
    // if the ball had just come in.
    EXPECT_EQ(ContactLog::take(),
              (Lines{"blast: trigger entered inside", "inside: trigger entered blast",
                     "blast: trigger stays inside", "inside: trigger stays blast"}));
}

const SwitchOnCase kSwitchOnCases[] = {
    {"enabling_a_trigger", [](engine::CircleCollider& c) { c.setEnabled(false); },
     [](engine::CircleCollider& c) { c.setEnabled(true); }},
    {"making_a_solid_a_trigger", [](engine::CircleCollider& c) { c.setTrigger(false); },
     [](engine::CircleCollider& c) { c.setTrigger(true); }},
};

INSTANTIATE_TEST_SUITE_P(Ways, PhysicsSwitchOnTest, ::testing::ValuesIn(kSwitchOnCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PhysicsContactsTest, ChildColliderOfACompoundBodyReportsToItsObjectAndTheBodys) {
    zone("zone", {0, 0}, {4, 4});
    engine::SceneObject* soldier = object("soldier", {20, 0});
    soldier->addComponent<engine::Body>();
    soldier->addComponent<ContactLog>();
    engine::SceneObject* part = object("part", {20, 0}, 0, soldier);
    part->addComponent<engine::BoxCollider>();
    part->addComponent<ContactLog>();
    tick();
    // The part has no Body of its own, so its box belongs to the soldier's.
    EXPECT_EQ(part->getComponent<engine::BoxCollider>()->body(),
              soldier->getComponent<engine::Body>());
    // Only the parent is moved; the part comes along and its box is what enters the zone.
    soldier->setPosition(Vec2{0, 0});
    tick();
    // Each event has three listeners: the zone, which sees the part with the body's object in
    // brackets, then the collider's object, then the body's object. Entered and stays for three
    // make the six lines.
    EXPECT_EQ(ContactLog::take(),
              (Lines{"zone: trigger entered part (soldier)", "part: trigger entered zone",
                     "soldier: trigger entered zone", "zone: trigger stays part (soldier)",
                     "part: trigger stays zone", "soldier: trigger stays zone"}));
}

TEST_F(PhysicsContactsTest, LayerChangeTakesEffectOnTheNextStep) {
    zone("zone", {0, 0}, {4, 4}, kWallLayer);
    engine::SceneObject* walker = ball("walker", {0, 0});
    tick();
    ContactLog::take();
    walker->setLayer(kGhostLayer);
    // Queries see the new layer before any tick, while the end of the contact waits for the next
    // step. The zone is on another layer and so is not found either.
    EXPECT_EQ(physics().overlapPoint({0, 0}, engine::LayerMask::of(0)), nullptr);
    tick();
    EXPECT_EQ(ContactLog::take(),
              (Lines{"zone: trigger exited walker", "walker: trigger exited zone"}));
    tick();
    EXPECT_EQ(ContactLog::take(), Lines{});
    // Back on its old layer the walker counts as new: entered is reported again although it has
    // not moved.
    walker->setLayer(0);
    tick();
    const Lines back = ContactLog::take();
    EXPECT_EQ(std::count(back.begin(), back.end(), "zone: trigger entered walker"), 1);
}

TEST_F(PhysicsContactsTest, CollisionMatrixKeepsIgnoredLayersApart) {
    zone("zone", {0, 0}, {4, 4}, kBulletLayer);
    ball("other", {0, 0}, 1.0f, false, kBulletLayer);
    ball("wall", {0, 0.5f}, 1.0f, false, kWallLayer);
    tick(2);
    const Lines seen = ContactLog::take();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "zone: trigger entered other"), 0);
    // The zone does report a ball on the wall layer, so the zero above comes from the two bullet
    // layers ignoring each other and not from a zone that is deaf.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "zone: trigger entered wall"), 1);
}

/// A bullet: a continuous body with a small trigger circle, flying at `speed` along +x.
engine::SceneObject* fire(engine::Scene& scene, Vec2 from, float speed) {
    engine::SceneObject* bullet = scene.createObject("bullet");
    bullet->setLayer(kBulletLayer);
    bullet->setPosition(from);
    auto* body = bullet->addComponent<engine::Body>();
    body->setMass(0.01f);
    // Needed for the speeds used here: at 5 units per step the circle, 0.4 across, would otherwise
    // be looked at only where its steps end.
    body->setContinuous(true);
    auto* circle = bullet->addComponent<engine::CircleCollider>();
    circle->setRadius(0.2f);
    circle->setTrigger(true);
    bullet->addComponent<ContactLog>();
    body->setVelocity({speed, 0});
    return bullet;
}

engine::SceneObject* wall(engine::Scene& scene, const std::string& name, float x, float thickness) {
    engine::SceneObject* w = scene.createObject(name);
    w->setLayer(kWallLayer);
    w->setPosition(Vec2{x, 0});
    // No Body is added, so the wall is fixed. It is 20 high around y = 0, which puts it across the
    // path of a bullet flying along the x axis.
    w->addComponent<engine::BoxCollider>()->setSize({thickness, 20});
    w->addComponent<ContactLog>();
    return w;
}

TEST_F(PhysicsContactsTest, FastTriggerNeverPassesAThinWall) {
    // At 250 units per second and 50 ticks per second a bullet moves 5 units per step.
    for (float start = 0.0f; start < 5.0f; start += 0.37f) {
        SetUp();
        wall(*scene, "wall", 20.0f, 2.0f);
        fire(*scene, {start, 0}, 250.0f);
        // Ten steps cover 50 units, so the bullet is past the wall from each start and the exit
        // must have come as well.
        tick(10);
        const Lines seen = ContactLog::take();
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "bullet: trigger entered wall"), 1)
            << "start " << start;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "wall: trigger entered bullet"), 1);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "bullet: trigger exited wall"), 1);
    }
}

TEST_F(PhysicsContactsTest, FastTriggerReportsEveryCrossedColliderNearestFirst) {
    // At 300 units per second a step is 6 units long, so all three walls are crossed in the first
    // one. Order of creation would give near, far, middle; only the order along the path puts the
    // middle one second.
    wall(*scene, "near", 3.0f, 0.5f);
    wall(*scene, "far", 4.0f, 0.5f);
    wall(*scene, "middle", 3.5f, 0.2f);  // created last, crossed second
    fire(*scene, {0, 0}, 300.0f);
    tick(2);
    Lines entered;
    // Keeps only the bullet's own entered lines, since the walls report too and stays and exits
    // would mix in.
    for (const std::string& line : ContactLog::take())
        if (line.rfind("bullet: trigger entered", 0) == 0) entered.push_back(line);
    EXPECT_EQ(entered, (Lines{"bullet: trigger entered near", "bullet: trigger entered middle",
                              "bullet: trigger entered far"}));
}

TEST_F(PhysicsContactsTest, DeliveryOrderIsStableAcrossRuns) {
    const auto run = [this] {
        SetUp();
        zone("zone", {0, 0}, {6, 6});
        // The balls stand 1 apart with a radius of 0.4, so they never touch each other and the
        // zone is their only partner.
        for (int i = 0; i < 5; ++i) ball("b" + std::to_string(i), {-2.0f + i, 0}, 0.4f);
        tick(2);
        return ContactLog::take();
    };
    const Lines first = run();
    // Five pairs with two sides each, and three lines per side: entered and stays in the first
    // step, stays in the second, 30 in all.
    EXPECT_EQ(first.size(), 5u * 2 * 3);
    EXPECT_EQ(run(), first);
}

TEST_F(PhysicsContactsTest, ManyPairsAreDeliveredInTheCreationOrderOfTheirColliders) {
    zone("zone", {0, 0}, {60, 60});
    // Enough pairs to be sorted in several runs, created in an order unlike their places.
    constexpr int kBalls = 45;
    Lines expected;
    for (int i = 0; i < kBalls; ++i) {
        // 17 and 45 share no factor, so each of the 45 places is used once: balls 0, 1, 2 and 3 go
        // to places 0, 17, 34 and 6. Sorting by position instead of creation would therefore break
        // the expected order.
        const int place = (i * 17) % kBalls;
        const std::string name = "ball" + std::to_string(i);
        ball(name,
             {static_cast<float>(place % 9) * 5.0f - 20.0f,
              static_cast<float>(place / 9) * 5.0f - 10.0f},
             0.5f);
        expected.push_back("zone: trigger stays " + name);
        expected.push_back(name + ": trigger stays zone");
    }
    // The first step mixes entered with stays; its lines are dropped so that the second holds just
    // the stays, two per ball.
    tick();
    ContactLog::take();
    tick();
    EXPECT_EQ(ContactLog::take(), expected);
}

/// Switches another collider off from inside a contact handler.
class SwitchOffOnEnter final : public engine::Component {
    ENGINE_COMPONENT(SwitchOffOnEnter)
public:
    template <class V>
    void describe(V&) {}
    // Not owned. Null means that there is nothing to switch off.
    engine::Collider* victim = nullptr;
    void onTriggerEntered(const engine::Contact&) override {
        if (victim) victim->setEnabled(false);
        // Cleared after the first event, so the handler acts once and later contacts leave all
        // colliders alone.
        victim = nullptr;
    }
};

TEST_F(PhysicsContactsTest, AColliderSwitchedOffByAHandlerGetsNoFurtherContactsThatStep) {
    engine::SceneObject* z = zone("zone", {0, 0}, {8, 8});
    engine::SceneObject* first = ball("first", {-1, 0}, 0.5f);
    engine::SceneObject* second = ball("second", {1, 0}, 0.5f);
    // The balls are created in the order first, second, so the zone's event for `first` comes
    // before the one for `second` and can still prevent it.
    z->addComponent<SwitchOffOnEnter>()->victim = second->getComponent<engine::Collider>();
    (void)first;
    tick();
    const Lines seen = ContactLog::take();
    // The zone's first entered switched `second` off before its own entered was delivered.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "zone: trigger entered second"), 0);
    // An exit without an earlier entered would break the pairing that listeners count on, so the
    // dropped contact must end silently.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "zone: trigger exited second"), 0);
    // The rest of the step goes on as usual for the pair that was not touched.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "zone: trigger stays first"), 1);
}

/// Components with one contact hook each: they are told what that hook is for, beside
/// components that listen to nothing.
class HearsExitsOnly final : public engine::Component {
    ENGINE_COMPONENT(HearsExitsOnly)
public:
    template <class V>
    void describe(V&) {}
    void onTriggerExited(const engine::Contact& c) override {
        // Writes into the list that ContactLog uses, so take() returns these lines in the order of
        // delivery.
        ContactLog::lines().push_back(object().name() + " exits only: " + c.otherObject->name());
    }
};

class HearsCollisionStaysOnly final : public engine::Component {
    ENGINE_COMPONENT(HearsCollisionStaysOnly)
public:
    template <class V>
    void describe(V&) {}
    void onCollisionStays(const engine::Contact& c) override {
        ContactLog::lines().push_back(object().name() + " stays only: " + c.otherObject->name());
    }
};

class HearsNothing final : public engine::Component {
    ENGINE_COMPONENT(HearsNothing)
public:
    template <class V>
    void describe(V&) {}
};

TEST_F(PhysicsContactsTest, AComponentWithOneContactHookIsToldWhatThatHookIsFor) {
    engine::SceneObject* z = object("zone", {0, 0});
    auto* area = z->addComponent<engine::BoxCollider>();
    area->setSize({4, 4});
    area->setTrigger(true);
    z->addComponent<HearsNothing>();
    z->addComponent<HearsExitsOnly>();
    engine::SceneObject* walker = object("walker", {0, 0});
    walker->addComponent<engine::Body>();
    walker->addComponent<engine::CircleCollider>();
    walker->addComponent<HearsCollisionStaysOnly>();
    engine::SceneObject* rock = object("rock", {20, 0});
    rock->addComponent<engine::Body>();
    // The rock's edge is at 20 - 1.5 = 18.5, so a walker placed at 18 overlaps it while being far
    // outside the zone, which ends at 2.
    rock->addComponent<engine::CircleCollider>()->setRadius(1.5f);
    tick();
    EXPECT_EQ(ContactLog::take(), Lines{}) << "inside the zone, which tells entered and stays";
    walker->setPosition({18, 0});  // out of the zone, onto the rock
    tick();
    // Both events fall in one step, the exit before the stays. The collision's entered is
    // delivered as well, but no component here overrides that hook, so it leaves no line.
    EXPECT_EQ(ContactLog::take(), (Lines{"zone exits only: walker", "walker stays only: rock"}));
    tick();
    // The exit is a single event, while stays comes again with each step in touch.
    EXPECT_EQ(ContactLog::take(), (Lines{"walker stays only: rock"}));
}

TEST_F(PhysicsContactsTest, TearingDownTheSceneReportsNothing) {
    zone("zone", {0, 0}, {4, 4});
    ball("walker", {0, 0});
    tick();
    ContactLog::take();
    // Replaces the scene while the walker is still inside the zone. Disabling or removing either
    // one would report an exit here; taking down the whole scene must call no handler, since the
    // objects on both sides are going away.
    game->newEmptyScene("Next");
    EXPECT_EQ(ContactLog::take(), Lines{});
}

}  // namespace
