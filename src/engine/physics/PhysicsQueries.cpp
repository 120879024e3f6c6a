/*
 * Answers spatial questions about the simulated world without stepping it: the nearest hit of a
 * ray, the colliders a circle overlaps, the collider under a point. Calls take units, check their
 * arguments, convert to Box2D's metres, search through the broad phase or shapes_, and convert the
 * answer back. Creation order settles ties, so results do not depend on how the tree visits
 * shapes. Many rays from one origin share work: aimRays gathers targets into a RayFan, which the
 * second raycast then tests. The bounds and tag lists are caches, refreshed inside const calls
 * once they are stale.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>

#include <box2d/box2d.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerShapes.h"
#include "engine/physics/SimulationUnits.h"

namespace engine {

using namespace simulation;

namespace {

// A fixture's box is read as the head of its proxy's record (see overlapCircle of a tag).
static_assert(std::is_standard_layout_v<b2FixtureProxy> && offsetof(b2FixtureProxy, aabb) == 0);

}  // namespace

// Callback objects that a query builds on its own stack. They hold raw pointers to the probe and
// the output list, so both must outlive the search. Each ReportFixture returns true because false
// would end Box2D's search before an earlier-created collider has been seen.
class PhysicsWorld::Queries {
public:
    /// The nearest hit of a ray; of two at the same fraction, the collider created first.
    struct Closest {
        Collider* best = nullptr;
        b2Vec2 point;
        b2Vec2 normal;
        // Real hits have fractions from 0 to 1, so 2 lets the first one in by the plain
        // comparison, and the tie test never reads a null best.
        float fraction = 2.0f;
        float report(b2Fixture* fixture, const b2Vec2& p, const b2Vec2& n, float f) {
            Collider* c = colliderOf(fixture);
            if (f < fraction || (f == fraction && c->order() < best->order())) {
                best = c;
                point = p;
                normal = n;
                fraction = f;
            }
            // Returned even when an equal hit keeps its place. A hit at 0.4 with order 7 followed
            // by one at 0.4 with order 3 ends with the second; reversed, the first stays.
            return f;
        }
    };

    struct Overlapping final : b2QueryCallback {
        LayerMask mask;
        ColliderFilter keep;
        const b2Shape* probe = nullptr;
        std::vector<Collider*>* out = nullptr;
        // A collider made of several convex pieces has several fixtures and can be pushed once for
        // each; overlapCircle drops the repeats afterwards. The probe is already placed in world
        // metres, hence its identity transform.
        bool ReportFixture(b2Fixture* fixture) override {
            if (!mask.contains(layerOf(fixture))) return true;
            Collider* c = colliderOf(fixture);
            if (!keep.keeps(*c)) return true;
            if (b2TestOverlap(probe, 0, fixture->GetShape(), 0,
                              b2Transform(b2Vec2_zero, b2Rot(0.0f)),
                              fixture->GetBody()->GetTransform()))
                out->push_back(c);
            return true;
        }
    };

    /// The fixtures on the layers of `mask` whose boxes the query reaches.
    struct Gathering final : b2QueryCallback {
        LayerMask mask;
        std::vector<RayFan::Target>* out = nullptr;
        // The boxes come from the shapes at their present transforms, so they are a snapshot. Once
        // a body moves or a fixture is replaced the fan has to be aimed again, also because its
        // targets hold raw fixture pointers.
        bool ReportFixture(b2Fixture* fixture) override {
            Collider* c = colliderOf(fixture);
            if (!mask.contains(c->object().layer())) return true;
            b2AABB box;
            fixture->GetShape()->ComputeAABB(&box, fixture->GetBody()->GetTransform(), 0);
            out->push_back({fixture,
                            c,
                            {box.lowerBound.x - kRayBoxMargin, box.lowerBound.y - kRayBoxMargin},
                            {box.upperBound.x + kRayBoxMargin, box.upperBound.y + kRayBoxMargin}});
            return true;
        }
    };

    /// Of the colliders on the layers of `mask` whose shapes overlap the probe, the one
    /// created first.
    struct EarliestOverlapping final : b2QueryCallback {
        LayerMask mask;
        const b2Shape* probe = nullptr;
        Collider* best = nullptr;
        bool ReportFixture(b2Fixture* fixture) override {
            if (!mask.contains(layerOf(fixture))) return true;
            Collider* c = colliderOf(fixture);
            // The cheap order check spares the overlap test; equality also skips further fixtures
            // of the collider already held.
            if (best && best->order() <= c->order()) return true;
            if (b2TestOverlap(probe, 0, fixture->GetShape(), 0,
                              b2Transform(b2Vec2_zero, b2Rot(0.0f)),
                              fixture->GetBody()->GetTransform()))
                best = c;
            return true;
        }
    };

    struct Containing final : b2QueryCallback {
        LayerMask mask;
        b2Vec2 point;
        Collider* best = nullptr;
        bool ReportFixture(b2Fixture* fixture) override {
            if (!mask.contains(layerOf(fixture)) || !fixture->TestPoint(point)) return true;
            Collider* c = colliderOf(fixture);
            if (!best || c->order() < best->order()) best = c;
            return true;
        }
    };
};

void PhysicsWorld::Bounds::add(Vec2 low, Vec2 high) {
    // The first box replaces min and max outright; merging with whatever they held could stretch
    // the bounds to a place without shapes.
    if (empty) {
        min = low;
        max = high;
        empty = false;
        return;
    }
    min = {std::min(min.x, low.x), std::min(min.y, low.y)};
    max = {std::max(max.x, high.x), std::max(max.y, high.y)};
}

void PhysicsWorld::Bounds::addShapesOf(const b2Body& body) {
    // A disabled body has no proxies in the broad phase, and GetAABB(0) needs one. Child 0 is
    // enough because updateFixtures makes circles and polygons, which have a single child.
    if (!body.IsEnabled()) return;
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        const b2AABB& box = f->GetAABB(0);
        add(toUnits(box.lowerBound), toUnits(box.upperBound));
    }
}

// The smallest and largest corners are the same whatever the order the shapes are taken in: the
// fixed shapes' box is gathered apart, and only anew when one of them changed. Own static bodies
// live exactly as long as their colliders are in the world.
float PhysicsWorld::unboundedRayLength(Vec2 origin) const {
    if (fixedBoundsDirty_) {
        fixedBounds_ = {};
        for (const Collider* c : colliders_)
            if (c->ownBody_ && !c->placedByCode_) fixedBounds_.addShapesOf(*c->ownBody_);
    }
    // The flags are cleared inside this block and not earlier, since a rebuilt fixed box must also
    // flow into bounds_ when nothing else moved.
    if (fixedBoundsDirty_ || movingBoundsDirty_) {
        bounds_ = fixedBounds_;
        for (const Body* body : bodies_) bounds_.addShapesOf(*body->body_);
        for (const Collider* c : codePlaced_)
            if (c->ownBody_) bounds_.addShapesOf(*c->ownBody_);
        fixedBoundsDirty_ = false;
        movingBoundsDirty_ = false;
    }
    if (bounds_.empty) return 0.0f;
    // Distance to the farthest corner plus one unit of slack. From (0, 0) with bounds (-2, -1) to
    // (10, 3), dx is 10 and dy is 3, giving about 10.44 + 1 = 11.44.
    const float dx =
        std::max(std::fabs(origin.x - bounds_.min.x), std::fabs(origin.x - bounds_.max.x));
    const float dy =
        std::max(std::fabs(origin.y - bounds_.min.y), std::fabs(origin.y - bounds_.max.y));
    return std::hypot(dx, dy) + 1.0f;
}

std::optional<RayHit> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float maxDistance,
                                            LayerMask mask) const {
    const Vec2 dir = direction.normalized();
    // The negated comparison also rejects a NaN distance, which a test for <= 0 would let through.
    if (!finite(origin) || !finite(dir) || dir == Vec2{} || !(maxDistance > 0.0f)) return {};
    const float length = std::isinf(maxDistance) ? unboundedRayLength(origin) : maxDistance;
    if (!(length > 0.0f)) return {};
    Queries::Closest closest;
    shapes_->cast(
        toMetres(origin), toMetres(origin + dir * length), mask,
        [&](const b2Fixture& fixture) { return mask.contains(layerOf(&fixture)); },
        [&](b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) {
            return closest.report(fixture, point, normal, fraction);
        });
    if (!closest.best) return {};
    // The fraction is of the whole ray, so a ray of 10 units hit at 0.25 reports distance 2.5. The
    // normal is a pure direction and is not scaled to units.
    return RayHit{closest.best,
                  toUnits(closest.point),
                  {closest.normal.x, closest.normal.y},
                  closest.fraction * length};
}

void PhysicsWorld::aimRays(Vec2 origin, float maxDistance, LayerMask mask, RayFan& fan) const {
    fan.targets_.clear();
    fan.origin_ = origin;
    fan.length_ = 0.0f;
    if (!finite(origin) || !(maxDistance > 0.0f)) return;
    const float length = std::isinf(maxDistance) ? unboundedRayLength(origin) : maxDistance;
    if (!(length > 0.0f)) return;
    fan.length_ = length;
    Queries::Gathering gathering;
    gathering.mask = mask;
    gathering.out = &fan.targets_;
    // A little wider than the rays reach, for the rounding of their ends.
    const float reach = length * k * 1.01f + b2_linearSlop;
    const b2Vec2 centre = toMetres(origin);
    b2AABB box;
    box.lowerBound = centre - b2Vec2(reach, reach);
    box.upperBound = centre + b2Vec2(reach, reach);
    world_->QueryAABB(&gathering, box);
    // The raycast on the fan relies on this order for ties. The sort is stable, so pieces of one
    // collider stay as the tree reported them.
    std::stable_sort(fan.targets_.begin(), fan.targets_.end(),
                     [](const RayFan::Target& a, const RayFan::Target& b) {
                         return a.collider->order() < b.collider->order();
                     });
}

std::optional<RayHit> PhysicsWorld::raycast(const RayFan& fan, Vec2 direction) const {
    const Vec2 dir = direction.normalized();
    if (!(fan.length_ > 0.0f) || !finite(dir) || dir == Vec2{}) return {};
    // One input serves all targets, and its maxFraction is both the ray's remaining length and the
    // best fraction so far. Hits at 0.6 and then 0.3 bring it from 1 to 0.6 to 0.3, after which
    // boxes beyond 0.3 are skipped without a shape test.
    b2RayCastInput input;
    input.p1 = toMetres(fan.origin_);
    input.p2 = toMetres(fan.origin_ + dir * fan.length_);
    input.maxFraction = 1.0f;
    const RayFan::Target* best = nullptr;
    b2Vec2 normal;
    // Each hit shortens the ray; the shapes' fractions do not depend on its length. The targets
    // come in creation order, so of two hits at the same fraction the earlier stays.
    const b2Vec2 along = input.p2 - input.p1;
    for (const RayFan::Target& target : fan.targets_) {
        if (!segmentMeetsBox(input.p1, along, input.maxFraction, target.low, target.high)) continue;
        b2RayCastOutput output;
        if (!target.fixture->RayCast(&output, input, 0)) continue;
        if (best && !(output.fraction < input.maxFraction)) continue;
        best = &target;
        normal = output.normal;
        input.maxFraction = output.fraction;
    }
    if (!best) return {};
    const float fraction = input.maxFraction;
    const b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
    return RayHit{best->collider, toUnits(point), {normal.x, normal.y}, fraction * fan.length_};
}

void PhysicsWorld::overlapCircle(Vec2 center, float radius, LayerMask mask, ColliderFilter keep,
                                 std::vector<Collider*>& out) const {
    out.clear();
    if (!finite(center) || !(radius >= 0.0f)) return;
    if (std::isinf(radius)) {
        // An infinite probe has no usable box, so the list is read directly; it is kept in
        // creation order and needs no sorting. Fixtures and an enabled body are required because
        // the tree would report nothing else.
        for (Collider* c : colliders_) {
            const b2Body* body = c->simulatedBody();
            if (!c->fixtures_.empty() && body && body->IsEnabled() &&
                mask.contains(c->object().layer()) && keep.keeps(*c))
                out.push_back(c);
        }
        return;
    }
    b2CircleShape probe;
    probe.m_p = toMetres(center);
    probe.m_radius = radius * k;
    Queries::Overlapping overlapping;
    overlapping.mask = mask;
    overlapping.keep = keep;
    overlapping.probe = &probe;
    overlapping.out = &out;
    b2AABB box;
    box.lowerBound = probe.m_p - b2Vec2(probe.m_radius, probe.m_radius);
    box.upperBound = probe.m_p + b2Vec2(probe.m_radius, probe.m_radius);
    world_->QueryAABB(&overlapping, box);
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->order() < b->order(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

Collider* PhysicsWorld::firstOverlapping(Vec2 center, float radius, LayerMask mask) const {
    if (!finite(center) || !(radius >= 0.0f)) return nullptr;
    if (std::isinf(radius)) {
        for (Collider* c : colliders_) {
            const b2Body* body = c->simulatedBody();
            if (!c->fixtures_.empty() && body && body->IsEnabled() &&
                mask.contains(c->object().layer()))
                return c;
        }
        return nullptr;
    }
    b2CircleShape probe;
    probe.m_p = toMetres(center);
    probe.m_radius = radius * k;
    Queries::EarliestOverlapping earliest;
    earliest.mask = mask;
    earliest.probe = &probe;
    b2AABB box;
    box.lowerBound = probe.m_p - b2Vec2(probe.m_radius, probe.m_radius);
    box.upperBound = probe.m_p + b2Vec2(probe.m_radius, probe.m_radius);
    world_->QueryAABB(&earliest, box);
    return earliest.best;
}

// Keeps one list per tag asked for and refills it when the scene's tagsVersion differs;
// addCollider and removeCollider edit the lists in between. The reference points into this cache,
// so copy what has to survive a later change of tags or colliders.
const std::vector<Collider*>& PhysicsWorld::collidersTagged(std::string_view tag) const {
    auto list = std::find_if(tagged_.begin(), tagged_.end(),
                             [&](const TaggedColliders& l) { return l.tag == tag; });
    if (list == tagged_.end()) {
        // One version behind, so the test below finds the new list stale and fills it.
        tagged_.push_back({std::string(tag), {}, scene_.tagsVersion() - 1});
        list = tagged_.end() - 1;
    }
    if (list->tagsVersion != scene_.tagsVersion()) {
        list->members.clear();
        for (Collider* c : colliders_)
            if (c->object().compareTag(tag)) list->members.push_back(c);
        list->tagsVersion = scene_.tagsVersion();
    }
    return list->members;
}

// Walks the colliders with the tag instead of the tree and applies the tree's tests by hand. The
// tagged list is in creation order and any_of stops at the first overlapping piece, so the output
// needs neither sorting nor removal of repeats.
void PhysicsWorld::overlapCircle(Vec2 center, float radius, LayerMask mask, std::string_view tag,
                                 ColliderFilter keep, std::vector<Collider*>& out) const {
    out.clear();
    if (!finite(center) || !(radius >= 0.0f)) return;
    b2CircleShape probe;
    probe.m_p = toMetres(center);
    probe.m_radius = radius * k;
    b2AABB box;
    box.lowerBound = probe.m_p - b2Vec2(probe.m_radius, probe.m_radius);
    box.upperBound = probe.m_p + b2Vec2(probe.m_radius, probe.m_radius);
    const b2Transform still(b2Vec2_zero, b2Rot(0.0f));
    const b2BroadPhase& tree = world_->GetContactManager().m_broadPhase;
    const auto overlaps = [&](const b2Fixture* fixture) {
        if (std::isinf(radius)) return true;
        // The box the tree keeps for the shape first, as the tree's own query tests it. The
        // fixture's box is the first member of its (only) proxy's record, which holds the id.
        const auto* proxy = reinterpret_cast<const b2FixtureProxy*>(&fixture->GetAABB(0));
        return b2TestOverlap(tree.GetFatAABB(proxy->proxyId), box) &&
               b2TestOverlap(&probe, 0, fixture->GetShape(), 0, still,
                             fixture->GetBody()->GetTransform());
    };
    // What the tree would report: colliders with shapes in the simulation, on the mask's layers.
    for (Collider* c : collidersTagged(tag)) {
        const b2Body* body = c->simulatedBody();
        // Has to come before overlaps, which reads proxy 0: the fixtures of a disabled body have
        // none.
        if (c->fixtures_.empty() || !body || !body->IsEnabled()) continue;
        if (!mask.contains(layerOf(c->fixtures_.front())) || !keep.keeps(*c)) continue;
        if (std::any_of(c->fixtures_.begin(), c->fixtures_.end(), overlaps)) out.push_back(c);
    }
}

Collider* PhysicsWorld::overlapPoint(Vec2 point, LayerMask mask) const {
    if (!finite(point)) return nullptr;
    Queries::Containing containing;
    containing.mask = mask;
    containing.point = toMetres(point);
    b2AABB box;
    // A box of almost no size around the point is enough to find candidates; TestPoint then
    // decides on the exact shape.
    box.lowerBound = containing.point - b2Vec2(b2_epsilon, b2_epsilon);
    box.upperBound = containing.point + b2Vec2(b2_epsilon, b2_epsilon);
    world_->QueryAABB(&containing, box);
    return containing.best;
}

}  // namespace engine
