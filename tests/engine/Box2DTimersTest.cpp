#include <gtest/gtest.h>

#include <box2d/box2d.h>

namespace {

// The physics library's own step timers read the wall clock several times a step; the program
// replaces them with quiet ones where the library is shared. The library's own steps must then
// report no time at all: a heap of bodies whose steps take far longer than a microsecond.
TEST(Box2DTimersTest, TheLibrarysStepsReportNoTime) {
#ifndef TARVOLIN_QUIET_BOX2D_TIMERS
    GTEST_SKIP() << "the physics library is linked statically: its own timers stay";
#endif
    b2World world(b2Vec2(0.0f, -10.0f));
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2PolygonShape floor;
    floor.SetAsBox(50.0f, 1.0f);
    ground->CreateFixture(&floor, 0.0f);
    b2CircleShape ball;
    ball.m_radius = 0.5f;
    for (int i = 0; i < 300; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(static_cast<float>(i % 30) - 15.0f, 2.0f + static_cast<float>(i / 30));
        world.CreateBody(&def)->CreateFixture(&ball, 1.0f);
    }
    for (int step = 0; step < 20; ++step) {
        world.Step(1.0f / 60.0f, 8, 3);
        const b2Profile& profile = world.GetProfile();
        ASSERT_EQ(profile.step, 0.0f) << "step " << step;
        ASSERT_EQ(profile.solve, 0.0f) << "step " << step;
    }
}

}  // namespace
