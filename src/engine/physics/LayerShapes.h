#pragma once
// The world's shapes sorted by layer, for rays that stop only at some layers: a ray walks the
// layers it asks for and no others, where the world's one tree of shapes would lead it through
// the boxes of every floor, trigger, spent case and bullet on its way.
//
// Each layer keeps its colliders in creation order and, built from them when first needed after
// a change, two parts: the fixed shapes (colliders held by a static body of their own that code
// never moved) in a tree of boxes, and the others in a list whose boxes are read as the
// simulation has them at the moment of the ray. The world says what changes (see note()); moves
// of bodies need no word, since those boxes are read live.
//
// A ray reports the same fixtures as a walk of the world's tree would, those whose shapes it
// crosses, though in another order: what it finds is the same for callers whose answer does not
// depend on the order (the nearest hit, every crossing).

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"

namespace engine {

class LayerShapes {
public:
    /// The collider joins its object's layer; it is told apart as fixed or not when the layer's
    /// parts are built.
    void add(Collider& collider);
    void remove(Collider& collider);
    /// The collider's object moved to another layer (its fixtures already carry the new one).
    void relayer(Collider& collider);
    /// The collider's fixtures came, went, or changed where a ray does not read them live (a
    /// fixed shape's pose or outline, a body switched on or off).
    void note(const Collider& collider);
    /// The same for every fixture of the body.
    void note(const b2Body& body);

    /// Walks the segment through the shapes on the layers of `mask` as b2World::RayCast walks
    /// it: `keeps(const b2Fixture&)` is asked before the shape test; `report(fixture, point,
    /// normal, fraction)` answers as b2RayCastCallback::ReportFixture does (0 ends the walk, a
    /// fraction shortens the segment, -1 leaves it).
    template <class Keeps, class Report>
    void cast(const b2Vec2& from, const b2Vec2& to, LayerMask mask, Keeps&& keeps, Report&& report);

private:
    struct Layer {
        std::vector<Collider*> colliders;  // in creation order
        std::uint64_t fixedVersion = 0, movingVersion = 0;
        std::uint64_t fixedBuilt = ~0ull, movingBuilt = ~0ull;
        std::unique_ptr<b2DynamicTree> fixed;  // user data: the fixture
        std::vector<b2Fixture*> moving;
    };
    static bool isFixed(const Collider& collider) {
        return collider.ownBody_ && !collider.placedByCode_;
    }
    Layer& ready(int layer);
    void noteFixture(const b2Fixture& fixture);

    std::array<Layer, 32> layers_;
};

namespace simulation {

/// How much wider than a shape's box a ray looks for it among the listed shapes, in metres: far
/// more than rounding.
constexpr float kRayBoxMargin = b2_linearSlop;

/// Whether the segment from `from` along `along`, up to `fraction` of it, meets the box.
inline bool segmentMeetsBox(const b2Vec2& from, const b2Vec2& along, float fraction, Vec2 low,
                            Vec2 high) {
    float enter = 0.0f;
    float leave = fraction;
    const float starts[2] = {from.x, from.y};
    const float steps[2] = {along.x, along.y};
    const float lows[2] = {low.x, low.y};
    const float highs[2] = {high.x, high.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (steps[axis] == 0.0f) {
            if (starts[axis] < lows[axis] || starts[axis] > highs[axis]) return false;
            continue;
        }
        float near = (lows[axis] - starts[axis]) / steps[axis];
        float far = (highs[axis] - starts[axis]) / steps[axis];
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave) return false;
    }
    return true;
}

}  // namespace simulation

template <class Keeps, class Report>
void LayerShapes::cast(const b2Vec2& from, const b2Vec2& to, LayerMask mask, Keeps&& keeps,
                       Report&& report) {
    b2RayCastInput input;
    input.p1 = from;
    input.p2 = to;
    input.maxFraction = 1.0f;
    bool ended = false;
    // Tests one fixture against the segment as it is now; shortens or ends it as told.
    const auto test = [&](b2Fixture& fixture, const b2RayCastInput& segment) {
        if (!keeps(static_cast<const b2Fixture&>(fixture))) return -1.0f;
        b2RayCastOutput output;
        if (!fixture.RayCast(&output, segment, 0)) return segment.maxFraction;
        const float fraction = output.fraction;
        const b2Vec2 point = (1.0f - fraction) * segment.p1 + fraction * segment.p2;
        const float value = report(&fixture, point, output.normal, fraction);
        if (value == 0.0f)
            ended = true;
        else if (value > 0.0f)
            input.maxFraction = value;
        return value;
    };
    struct FixedWalk {
        const b2DynamicTree* tree;
        decltype(test)& testFixture;
        float RayCastCallback(const b2RayCastInput& segment, int32 proxyId) {
            return testFixture(*static_cast<b2Fixture*>(tree->GetUserData(proxyId)), segment);
        }
    };
    const b2Vec2 along = to - from;
    for (int l = 0; l < 32 && !ended; ++l) {
        if (!mask.contains(l) || layers_[l].colliders.empty()) continue;
        Layer& layer = ready(l);
        if (layer.fixed) {
            FixedWalk walk{layer.fixed.get(), test};
            layer.fixed->RayCast(&walk, input);
        }
        for (b2Fixture* fixture : layer.moving) {
            if (ended) break;
            const b2AABB& box = fixture->GetAABB(0);
            const Vec2 low{box.lowerBound.x - simulation::kRayBoxMargin,
                           box.lowerBound.y - simulation::kRayBoxMargin};
            const Vec2 high{box.upperBound.x + simulation::kRayBoxMargin,
                            box.upperBound.y + simulation::kRayBoxMargin};
            if (simulation::segmentMeetsBox(from, along, input.maxFraction, low, high))
                test(*fixture, input);
        }
    }
}

}  // namespace engine
