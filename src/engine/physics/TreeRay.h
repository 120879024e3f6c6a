#pragma once
// A ray through the world's tree of shapes, walked as the world's own ray cast walks it, that asks
// which fixtures matter before their shape test: a fixture refused costs no shape test and
// changes nothing of the walk. What the hits' handler sees, in the order it sees it, is what the
// world's ray cast reports of the fixtures kept.

#include <box2d/box2d.h>

namespace engine::simulation {

/// `keeps(const b2Fixture&)` picks the fixtures to test; `report(fixture, point, normal,
/// fraction)` answers as b2RayCastCallback::ReportFixture does.
template <class Keeps, class Report>
void castThroughTree(const b2World& world, const b2Vec2& from, const b2Vec2& to, Keeps&& keeps,
                     Report&& report) {
    struct Walk {
        const b2BroadPhase* broadPhase;
        Keeps& keeps;
        Report& report;
        float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
            const auto* proxy =
                static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
            b2Fixture* fixture = proxy->fixture;
            if (!keeps(static_cast<const b2Fixture&>(*fixture))) return -1.0f;
            b2RayCastOutput output;
            if (!fixture->RayCast(&output, input, proxy->childIndex)) return input.maxFraction;
            const float fraction = output.fraction;
            const b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
            return report(fixture, point, output.normal, fraction);
        }
    };
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    Walk walk{&broadPhase, keeps, report};
    b2RayCastInput input;
    input.p1 = from;
    input.p2 = to;
    input.maxFraction = 1.0f;
    broadPhase.RayCast(&walk, input);
}

}  // namespace engine::simulation
