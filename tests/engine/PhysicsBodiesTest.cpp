/*
 * Checks how bodies, their colliders and the hinge joint behave when objects are moved, rescaled,
 * regrouped, copied or given bad values. Most tests build objects in the fixture's scene, advance
 * it with tick() and read back velocities, poses or the collider that overlapPoint finds. The
 * expected numbers rest on a step of 0.02 seconds, so a body at 50 units per second moves 1 unit
 * per tick, and on there being no gravity. Loops over cases clear up between rounds, either by
 * destroying the object and running a frame or by calling SetUp() again.
 */
#include <cmath>
#include <functional>
#include <limits>

#include "PhysicsTestKit.h"
#include "engine/core/Cloning.h"
#include "engine/physics/HingeJoint.h"

using namespace physics_kit;
using engine::Body;
using engine::LayerMask;
using engine::Vec2;

namespace {

class PhysicsBodiesTest : public PhysicsTest {
protected:
    // Builds a dynamic disc of radius 1 whose spin isn't damped, so that expected values follow
    // from mass and radius alone. The scene holds the object; the returned pointer is good only
    // until that object is destroyed.
    Body* freeBody(Vec2 at, float mass) {
        engine::SceneObject* o = object("body", at);
        auto* body = o->addComponent<Body>();
        body->setMass(mass);
        body->setAngularDrag(0.0f);
        o->addComponent<engine::CircleCollider>()->setRadius(1.0f);
        return body;
    }
};

TEST_F(PhysicsBodiesTest, PushesChangeVelocityByTheirSizeOverTheMass) {
    const float dt = 0.02f;
    struct Case {
        const char* label;
        float rotation;
        void (*push)(Body&);
        Vec2 expectedVelocity;
    };
    const Case cases[] = {
        {"force",
         0.0f,
         [](Body& b) {
             // A force works over the length of a step: 100 * 0.02 / 2 gives 1 unit per second.
             b.addForce({100, 0});
         },
         {100 * dt / 2, 0}},
        {"impulse",
         0.0f,
         [](Body& b) {
             // An impulse is divided by the mass without the step length: 4 / 2 = 2.
             b.addImpulse({0, 4});
         },
         {0, 2}},
        {"relative force",
         90.0f,
         [](Body& b) {
             // With the body turned by 90 degrees its own +x points along the world's +y, so the
             // same 1 unit per second shows up in y.
             b.addRelativeForce({100, 0});
         },
         {0, 100 * dt / 2}},
        {"relative impulse",
         90.0f,
         [](Body& b) {
             // The body's own -y points along the world's +x after the turn, so 3 / 2 = 1.5
             // appears in x with a positive sign.
             b.addRelativeImpulse({0, -3});
         },
         {1.5f, 0}},
    };
    for (const Case& c : cases) {
        Body* body = freeBody({0, 0}, 2.0f);
        body->object().setRotation(c.rotation);
        tick();  // the rotation reaches the body
        c.push(*body);
        tick();
        EXPECT_NEAR(body->velocity().x, c.expectedVelocity.x, 1e-3f) << c.label;
        EXPECT_NEAR(body->velocity().y, c.expectedVelocity.y, 1e-3f) << c.label;
        tick();
        // A continuous force lasts one step; the body then keeps its speed.
        EXPECT_NEAR(body->velocity().x, c.expectedVelocity.x, 1e-3f) << c.label;
        // Destroying only marks the object and the frame carries it out. Without both, the next
        // round would place its disc on top of this one at the origin and the two would push each
        // other apart.
        scene->destroy(&body->object());
        game->frame(0.0f);
    }
}

TEST_F(PhysicsBodiesTest, TorqueImpulseTurnsByItsSizeOverTheInertia) {
    Body* body = freeBody({0, 0}, 2.0f);
    // A disc of radius 1 and mass 2: I = m r² / 2 = 1.
    EXPECT_NEAR(body->inertia(), 1.0f, 1e-3f);
    body->addTorqueImpulse(0.5f);
    // Read without a tick in between: the impulse acts at once. Angular velocity is in degrees, so
    // 0.5 radians per second reads as about 28.65.
    EXPECT_NEAR(body->angularVelocity(), 0.5f * engine::kRadToDeg, 1e-2f);
    tick();
    // One step of 0.02 seconds at that rate turns the object by about 0.57 degrees.
    EXPECT_NEAR(body->object().rotation(), 0.5f * engine::kRadToDeg * 0.02f, 1e-2f);
}

TEST_F(PhysicsBodiesTest, DragSlowsTheBodyEachStep) {
    Body* body = freeBody({0, 0}, 1.0f);
    body->setLinearDrag(5.0f);
    body->setVelocity({10, 0});
    tick();
    // Drag divides the velocity and does not subtract a share of it: 10 / 1.1 is about 9.09, while
    // 10 * (1 - 0.1) would be 9. The tolerance tells the two apart.
    EXPECT_NEAR(body->velocity().x, 10.0f / (1.0f + 0.02f * 5.0f), 1e-3f);
}

TEST_F(PhysicsBodiesTest, PosesGoBothWays) {
    Body* body = freeBody({0, 0}, 1.0f);
    body->setVelocity({50, 0});
    tick();
    EXPECT_NEAR(body->object().position().x, 1.0f, 1e-4f);
    // Code moves the object: the body follows before the next step and keeps its velocity.
    body->object().setPosition(Vec2{-20, 5});
    tick();
    // The new position plus one step of the old velocity: -20 + 50 * 0.02 = -19.
    EXPECT_NEAR(body->object().position().x, -19.0f, 1e-4f);
    EXPECT_NEAR(body->object().position().y, 5.0f, 1e-4f);
    // The query looks at the simulation and not at the object, so it proves that the shape went
    // along too.
    EXPECT_EQ(physics().overlapPoint({-19, 5}, LayerMask::all())->body(), body);
}

TEST_F(PhysicsBodiesTest, PartsBelowAMovingBodyFollowItsSteps) {
    Body* body = freeBody({0, 0}, 1.0f);
    body->setAngularVelocity(90.0f);
    engine::SceneObject* part = object("part", {0, 2}, 0, &body->object());
    // Positions given to object() are in world units: the tip stands at 3, not at 2 + 3, although
    // its parent is at 2.
    engine::SceneObject* tip = object("tip", {0, 3}, 0, part);
    ASSERT_NEAR(tip->position().y, 3.0f, 1e-4f);  // read, so kept, before the steps
    body->setVelocity({50, 0});
    tick(50);  // one second: 50 units along, turned 90 degrees
    const engine::Vec2 at = body->object().position().xy();
    EXPECT_NEAR(at.x, 50.0f, 1e-3f);
    // The tip began 3 above the body, and a quarter turn brings it 3 to the left: x = 50 - 3 = 47
    // at the body's own height. A world position still cached from before the steps would read (0,
    // 3).
    EXPECT_NEAR(tip->position().x, at.x - 3.0f, 1e-3f);
    EXPECT_NEAR(tip->position().y, at.y, 1e-3f);
}

TEST_F(PhysicsBodiesTest, ChildShapesFollowTheirObjectRelativeToTheBody) {
    engine::SceneObject* root = object("root", {0, 0});
    Body* body = root->addComponent<Body>();
    engine::SceneObject* arm = object("arm", {0, 0}, 0, root);
    auto* box = arm->addComponent<engine::BoxCollider>();
    box->setSize({1, 1});
    tick();
    EXPECT_EQ(physics().overlapPoint({0, 0}, LayerMask::all()), box);
    // Only the child moves here, not the body's object, so the shape has to be placed anew within
    // its body: the old spot must be empty and the new one taken.
    arm->setLocalPosition({4, 0, 0});
    tick();
    EXPECT_EQ(physics().overlapPoint({0, 0}, LayerMask::all()), nullptr);
    EXPECT_EQ(physics().overlapPoint({4, 0}, LayerMask::all()), box);
    root->setRotation(90.0f);  // turns the arm with it
    tick();
    EXPECT_EQ(physics().overlapPoint({0, 4}, LayerMask::all()), box);
    arm->setLocalScale({4, 4, 1});
    tick();
    // Scaled by 4, the box around (0, 4) reaches from 2 to 6 in y and covers 5.8; unscaled it
    // ended at 4.5.
    EXPECT_EQ(physics().overlapPoint({0, 5.8f}, LayerMask::all()), box);
    EXPECT_EQ(box->body(), body);
    EXPECT_EQ(box->bodyObject(), root);
}

TEST_F(PhysicsBodiesTest, ABodyAddedLaterTakesOverTheCollidersBelowIt) {
    engine::SceneObject* root = object("root", {0, 0});
    engine::SceneObject* part = object("part", {0, 0}, 0, root);
    auto* circle = part->addComponent<engine::CircleCollider>();
    EXPECT_EQ(circle->body(), nullptr);
    // With no body above it, a collider names its own object as the body's object.
    EXPECT_EQ(circle->bodyObject(), part);
    Body* body = root->addComponent<Body>();
    // No tick lies between adding the body and this check, so existing colliders below are taken
    // over as the component is added.
    EXPECT_EQ(circle->body(), body);
    EXPECT_EQ(body->colliders().size(), 1u);
    body->setVelocity({50, 0});
    tick();
    EXPECT_EQ(physics().overlapPoint({1, 0}, LayerMask::all()), circle);
    part->setParent(nullptr);  // leaves the body: fixed in place again
    tick();
    EXPECT_EQ(circle->body(), nullptr);
    EXPECT_TRUE(body->colliders().empty());
}

TEST_F(PhysicsBodiesTest, CopiesGetBodiesOfTheirOwnWithTheSameSettings) {
    // The source never enters the scene, so it must add nothing to the simulation; bodyCount()
    // below expects the two copies alone.
    engine::SceneObject source("shell");
    auto* body = source.addComponent<Body>();
    body->setMass(0.25f);
    body->setLinearDrag(2.0f);
    body->setContinuous(true);
    source.addComponent<engine::BoxCollider>()->setSize({0.5f, 1.0f});
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject* copy = scene->addObject(engine::cloneDetached(source));
        copy->setPosition(Vec2{10.0f * i, 0});
        Body* copied = copy->getComponent<Body>();
        EXPECT_EQ(copied->mass(), 0.25f);
        EXPECT_EQ(copied->linearDrag(), 2.0f);
        EXPECT_TRUE(copied->continuous());
        copied->addImpulse({0, 1});
        // An impulse of 1 over the copied mass of 0.25 gives 4 at once, which shows that the
        // simulated body, and not just the field, got the mass.
        EXPECT_NEAR(copied->velocity().y, 4.0f, 1e-3f);
    }
    tick();
    EXPECT_EQ(physics().bodyCount(), 2u);
    // The second copy has risen by at most 4 * 0.02 = 0.08 and its box is 1 high, so the point
    // lies well inside.
    EXPECT_NE(physics().overlapPoint({10, 0.08f}, LayerMask::all()), nullptr);
}

TEST_F(PhysicsBodiesTest, DegenerateShapesTouchNothingUntilTheyAreWhole) {
    engine::SceneObject* o = object("flat", {0, 0});
    auto* polygon = o->addComponent<engine::PolygonCollider>();
    polygon->setPoints({{0, 0}, {1, 1}, {2, 2}});  // all on one line
    // The point is on the line through all three corners, yet an outline without area has no shape
    // that could be hit.
    EXPECT_EQ(physics().overlapPoint({1, 1}, LayerMask::all()), nullptr);
    polygon->setPoints({{-2, -2}, {2, -2}, {2, 2}, {0, 0.5f}, {-2, 2}});  // concave
    EXPECT_EQ(physics().overlapPoint({0, -1}, LayerMask::all()), polygon);
    // The top edge dips to (0, 0.5), so this point is in the notch; a convex hull over the corners
    // would wrongly cover it. The point tested next is in the left horn, where the edge runs at y
    // = 1.625 above x = -1.5.
    EXPECT_EQ(physics().overlapPoint({0, 1.5f}, LayerMask::all()), nullptr);
    EXPECT_EQ(physics().overlapPoint({-1.5f, 1.5f}, LayerMask::all()), polygon);
    // A zero scale in x flattens the outline again, this time from outside the collider. The
    // points themselves are kept, so the shape comes back once the scale is 1.
    o->setLocalScale({0, 1, 1});
    tick();
    EXPECT_EQ(physics().overlapPoint({0, -1}, LayerMask::all()), nullptr);
    o->setLocalScale({1, 1, 1});
    tick();
    EXPECT_EQ(physics().overlapPoint({0, -1}, LayerMask::all()), polygon);
}

TEST_F(PhysicsBodiesTest, ManyPointOutlinesAreSplitIntoPieces) {
    std::vector<Vec2> ring;
    for (int i = 0; i < 20; ++i) {
        const float a = static_cast<float>(i) / 20.0f * 6.2831853f;
        ring.push_back(Vec2{std::cos(a), std::sin(a)} * 3.0f);
    }
    auto* polygon = object("ring", {0, 0})->addComponent<engine::PolygonCollider>();
    polygon->setPoints(ring);
    for (int i = 0; i < 20; ++i) {
        const float a = (static_cast<float>(i) + 0.5f) / 20.0f * 6.2831853f;
        // Each probe aims at the middle of an edge, where the outline lies 3 * cos(9°), about
        // 2.96, from the centre. At 2.8 all probes are just inside, one every 18 degrees, so a
        // piece missing at the rim would show.
        EXPECT_EQ(physics().overlapPoint(Vec2{std::cos(a), std::sin(a)} * 2.8f, LayerMask::all()),
                  polygon);
    }
}

TEST_F(PhysicsBodiesTest, BadFieldValuesAreNamed) {
    // These components belong to no object or scene; checkFields has to judge them by their fields
    // alone.
    Body body;
    body.setMass(-1.0f);
    engine::BoxCollider box;
    box.setSize({0, 1});
    engine::CircleCollider circle;
    circle.setRadius(-2.0f);
    engine::PolygonCollider polygon;
    polygon.setPoints({{0, 0}, {1, 0}});
    engine::HingeJoint hinge;
    // The lower limit lies above the upper one, and the problem is filed under the lower.
    hinge.setLimits(true, 30.0f, -30.0f);
    engine::BoxCollider sticky;
    sticky.setFriction(1.5f);
    engine::CircleCollider slippery;
    slippery.setFriction(-0.1f);
    const std::pair<const engine::Component*, std::string> cases[] = {
        {&body, "mass"},        {&box, "size"},        {&circle, "radius"},    {&polygon, "points"},
        {&hinge, "lowerAngle"}, {&sticky, "friction"}, {&slippery, "friction"}};
    for (const auto& [component, field] : cases) {
        // A new list for each component, so the count of 1 means one problem from this component
        // and not a total.
        std::vector<engine::FieldProblem> problems;
        component->checkFields(problems);
        ASSERT_EQ(problems.size(), 1u) << component->className();
        EXPECT_EQ(problems[0].field, field);
    }
    // Numbers a float holds but the simulation cannot use.
    Body feather, lead;
    // Above zero, so a plain sign check lets it pass, but its inverse is too large for a float and
    // becomes infinite.
    feather.setMass(1e-45f);
    lead.setMass(1e7f);
    engine::BoxCollider huge;
    // Finite by itself, but 1e30 squared is 1e60, far beyond the range of a float, and areas and
    // inertias need such products.
    huge.setSize({1e30f, 1});
    engine::CircleCollider wide;
    wide.setRadius(1e30f);
    engine::PolygonCollider far;
    far.setPoints({{0, 0}, {1e30f, 0}, {0, 1}});
    engine::BoxCollider unknown;
    // Comparisons with NaN are false, so a check written as "below the least or above the most"
    // would miss it.
    unknown.setFriction(std::numeric_limits<float>::quiet_NaN());
    const std::pair<const engine::Component*, std::string> extremes[] = {
        {&feather, "mass"}, {&lead, "mass"},  {&huge, "size"},
        {&wide, "radius"},  {&far, "points"}, {&unknown, "friction"}};
    for (const auto& [component, field] : extremes) {
        std::vector<engine::FieldProblem> problems;
        component->checkFields(problems);
        ASSERT_EQ(problems.size(), 1u) << component->className();
        EXPECT_EQ(problems[0].field, field);
    }
    // One list for all three: components with default values must report nothing.
    std::vector<engine::FieldProblem> none;
    Body().checkFields(none);
    engine::BoxCollider().checkFields(none);
    engine::CircleCollider().checkFields(none);
    EXPECT_TRUE(none.empty());
}

TEST_F(PhysicsBodiesTest, PosesAndMassesOutOfReachNeverReachTheSimulation) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::function<void(engine::SceneObject&, Body&)> spoil;
    };
    const Case cases[] = {
        {"far away",
         [](engine::SceneObject& o, Body&) {
             o.setPosition(Vec2{1e30f, 0});
         }},
        {"not a number",
         [&](engine::SceneObject& o, Body&) {
             o.setPosition(Vec2{nan, 0});
         }},
        {"turned infinitely", [&](engine::SceneObject& o, Body&) { o.setRotation(inf); }},
        {"scaled enormously",
         [](engine::SceneObject& o, Body&) {
             o.setLocalScale({1e30f, 1e30f, 1});
         }},
        {"lighter than a float", [](engine::SceneObject&, Body& b) { b.setMass(1e-45f); }},
    };
    for (const Case& c : cases) {
        // With true the object is inactive while it is spoilt, so the bad value is already there
        // when activation brings the body in; with false it reaches a body that is running.
        for (const bool beforeTheBody : {true, false}) {
            // A new start for each round, since the error count below is meant for this one case.
            SetUp();
            Body* mover = freeBody({0, 0}, 1.0f);
            engine::SceneObject& spoilt = mover->object();
            if (beforeTheBody) spoilt.setActive(false);
            c.spoil(spoilt, *mover);
            spoilt.setActive(true);
            Body* witness = freeBody({10, 0}, 1.0f);
            witness->addImpulse({1, 0});
            tick(20);
            // The witness should get about 20 * 0.02 = 0.4 units further. A NaN that spread to it
            // would fail too, because NaN is not greater than 10.
            EXPECT_GT(witness->object().position().x, 10.0f) << c.what << ": the rest moves on";
            int errors = 0;
            for (const auto& line : game->log().lines())
                errors += line.level == engine::Log::Level::Error;
            // No error at all is accepted as well; only repetition fails.
            EXPECT_LE(errors, 1) << c.what << ": told once, not every step";
        }
    }
}

TEST_F(PhysicsBodiesTest, HingeTurnsADoorAboutItsAnchorWithinItsLimits) {
    engine::SceneObject* door = object("door", {2, 0});
    auto* body = door->addComponent<Body>();
    door->addComponent<engine::BoxCollider>()->setSize({4, 0.5f});
    auto* hinge = door->addComponent<engine::HingeJoint>();
    // In the door's own space: the door is 4 long with its middle at x = 2, so its left end, the
    // anchor, sits at the world's origin.
    hinge->setAnchor({-2, 0});
    hinge->setLimits(true, -90.0f, 45.0f);
    door->setActive(false);  // the joint is made from the pose at activation
    door->setActive(true);
    ASSERT_TRUE(hinge->jointed());
    // The push goes through the middle of the door, 2 units from the anchor, and so turns it
    // counterclockwise towards the limit of 45 degrees.
    body->addImpulse({0, 2});
    float widest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        tick();
        // The greatest angle is kept because the door may swing back from the limit, and the last
        // angle would then say nothing about where it stopped.
        widest = std::max(widest, hinge->angle());
    }
    EXPECT_NEAR(widest, 45.0f, 1.0f);
    // The end at the anchor must still be at the origin after all 100 steps; the joint lets the
    // door turn but not drift.
    const Vec2 hingeEnd = door->transformPoint({-2, 0});
    EXPECT_NEAR(hingeEnd.x, 0.0f, 0.05f);
    EXPECT_NEAR(hingeEnd.y, 0.0f, 0.05f);
}

/// A ball pressed against a long wall and pushed along it: a smooth wall (friction 0) lets it
/// slide as fast as in open space, a rough one holds it back; the friction is the pair's.
TEST_F(PhysicsBodiesTest, FrictionOfATouchingPairHoldsBackWhatSlidesAlongIt) {
    struct Case {
        float wall;
        float ball;
        bool heldBack;
    };
    // One smooth side is enough to cancel the friction of the pair. An average of 0 and 0.4 would
    // brake the ball and fail the check for free speed in the first two rows.
    const Case cases[] = {{0.0f, 0.4f, false}, {0.4f, 0.0f, false}, {0.4f, 0.4f, true}};
    const float pushAlong = 10.0f;
    for (const Case& c : cases) {
        SetUp();
        engine::SceneObject* wall = object("wall", {0, -1.5f});
        // The box is 1 high around y = -1.5, so its top is at -1, exactly where the ball of radius
        // 1 touches it from the start.
        auto* face = wall->addComponent<engine::BoxCollider>();
        face->setSize({400, 1});
        face->setFriction(c.wall);
        Body* ball = freeBody({0, 0}, 1.0f);
        // Without this the ball could roll, and friction would go into spin instead of holding it
        // back.
        ball->setFixedRotation(true);
        ball->object().getComponent<engine::CircleCollider>()->setFriction(c.ball);
        for (int i = 0; i < 50; ++i) {
            // A force lasts for one step, so both the push and the pressure on the wall are
            // applied again before each tick.
            ball->addForce({pushAlong, -20.0f});
            tick();
        }
        // Mass is 1, so the speed without friction is 10 * 50 * 0.02 = 10 units per second.
        const float freeSpeed = pushAlong * 50 * game->time().fixedDelta;
        const float speed = ball->velocity().x;
        if (c.heldBack)
            EXPECT_LT(speed, 0.5f * freeSpeed) << c.wall << " / " << c.ball;
        else
            EXPECT_NEAR(speed, freeSpeed, 0.01f * freeSpeed) << c.wall << " / " << c.ball;
        EXPECT_NEAR(ball->object().position().y, 0.0f, 0.1f) << "pressed on the wall all along";
    }
}

}  // namespace
