#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/Limits.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConvexPieces.h"
#include "engine/physics/HingeJoint.h"

namespace engine {

namespace {

constexpr float k = PhysicsWorld::kMetresPerUnit;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kFriction = 0.4f;
constexpr std::size_t kNoPair = static_cast<std::size_t>(-1);
// How much wider than a shape's box a ray fan looks, in metres: far more than rounding.
constexpr float kBoxMargin = b2_linearSlop;

/// Whether the segment from `from` along `along`, up to `fraction` of it, meets the box.
bool segmentMeetsBox(const b2Vec2& from, const b2Vec2& along, float fraction, Vec2 low, Vec2 high) {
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

b2Vec2 toMetres(Vec2 v) {
    return {v.x * k, v.y * k};
}
Vec2 toUnits(const b2Vec2& v) {
    return {v.x / k, v.y / k};
}

Collider* colliderOf(const b2Fixture* fixture) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

/// The layer of the fixture's collider's object, which the fixture keeps as its group index (the
/// engine filters pairs itself, so Box2D never reads it): the filters and queries that look at
/// every fixture in their way need not reach the collider and its object for it.
int layerOf(const b2Fixture* fixture) {
    return fixture->GetFilterData().groupIndex;
}

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

/// A pose Box2D can hold: finite, and within the world's reach.
bool placeable(Vec2 position, float angle) {
    return finite(position) && std::abs(position.x) <= kFarthestPosition &&
           std::abs(position.y) <= kFarthestPosition && std::isfinite(angle);
}

/// A shape Box2D can hold, in metres: every point within the world's reach.
bool placeable(const std::vector<Vec2>& points) {
    return std::all_of(points.begin(), points.end(), [](Vec2 p) { return placeable(p / k, 0.0f); });
}

/// Sum of the pose versions of `object` and its ancestors below `stop` (all of them when `stop`
/// is null). `reached` tells whether `stop` was met on the way up.
unsigned chainVersion(const SceneObject& object, const SceneObject* stop, bool& reached) {
    unsigned sum = 0;
    const SceneObject* o = &object;
    for (; o && o != stop; o = o->parent()) sum += o->poseVersion();
    reached = o == stop;
    return sum;
}

/// The object's world pose seen from the rigid frame (position and rotation) of `frameObject`.
Pose poseInFrameOf(const SceneObject& object, const SceneObject& frameObject) {
    const Pose framePose = frameObject.worldPose();
    const float rad = frameObject.rotation() * kDegToRad;
    Pose inverse;
    inverse.a = std::cos(rad);
    inverse.b = -std::sin(rad);
    inverse.c = std::sin(rad);
    inverse.d = std::cos(rad);
    inverse.t = inverse.applyVector(-framePose.t);
    return inverse * (&object == &frameObject ? framePose : object.worldPose());
}

bool sameLinear(const float a[4], const Pose& p) {
    return a[0] == p.a && a[1] == p.b && a[2] == p.c && a[3] == p.d;
}

void storeLinear(float a[4], const Pose& p) {
    a[0] = p.a;
    a[1] = p.b;
    a[2] = p.c;
    a[3] = p.d;
}

bool pairLess(const Collider* a1, const Collider* b1, bool t1, const Collider* a2,
              const Collider* b2, bool t2) {
    if (a1->order() != a2->order()) return a1->order() < a2->order();
    if (b1->order() != b2->order()) return b1->order() < b2->order();
    return t1 < t2;
}

/// Re-synchronises a body's fixtures with the broad phase after their shapes changed in place.
void refreshProxies(b2Body& body) {
    body.SetTransform(body.GetPosition(), body.GetAngle());
}

/// Wakes every moving body whose shapes' boxes a query reaches.
class Waker final : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        b2Body* body = fixture->GetBody();
        if (body->GetType() != b2_staticBody) body->SetAwake(true);
        return true;
    }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Layer filter and queries

class PhysicsWorld::Filter final : public b2ContactFilter {
public:
    explicit Filter(const LayerTouches& touches) : touches_(touches) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return touches_.touch(layerOf(a), layerOf(b));
    }

private:
    const LayerTouches& touches_;
};

class PhysicsWorld::Queries {
public:
    struct Closest final : b2RayCastCallback {
        LayerMask mask;
        Collider* best = nullptr;
        b2Vec2 point;
        b2Vec2 normal;
        float fraction = 2.0f;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& p, const b2Vec2& n,
                            float f) override {
            if (!mask.contains(layerOf(fixture))) return -1.0f;
            Collider* c = colliderOf(fixture);
            if (f < fraction || (f == fraction && c->order() < best->order())) {
                best = c;
                point = p;
                normal = n;
                fraction = f;
            }
            return f;
        }
    };

    struct Overlapping final : b2QueryCallback {
        LayerMask mask;
        ColliderFilter keep;
        const b2Shape* probe = nullptr;
        std::vector<Collider*>* out = nullptr;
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
        bool ReportFixture(b2Fixture* fixture) override {
            Collider* c = colliderOf(fixture);
            if (!mask.contains(c->object().layer())) return true;
            b2AABB box;
            fixture->GetShape()->ComputeAABB(&box, fixture->GetBody()->GetTransform(), 0);
            out->push_back({fixture,
                            c,
                            {box.lowerBound.x - kBoxMargin, box.lowerBound.y - kBoxMargin},
                            {box.upperBound.x + kBoxMargin, box.upperBound.y + kBoxMargin}});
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

    /// Every collider a moving point crosses, with the fraction of the path where it enters.
    struct Crossing final : b2RayCastCallback {
        const PhysicsWorld* world = nullptr;
        Collider* mover = nullptr;
        const b2Body* moverBody = nullptr;
        std::vector<SweepHit>* hits = nullptr;
        float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float f) override {
            if (fixture->GetBody() == moverBody) return -1.0f;
            if (!world->touches().touch(mover->object().layer(), layerOf(fixture))) return -1.0f;
            Collider* c = colliderOf(fixture);
            if (moverBody->GetType() != b2_dynamicBody &&
                fixture->GetBody()->GetType() != b2_dynamicBody)
                return -1.0f;
            hits->push_back({mover, c, f, false});
            return 1.0f;
        }
    };
};

// ---------------------------------------------------------------------------------------------
// Construction and membership

PhysicsWorld::PhysicsWorld(Scene& scene, const LayerTouches& touches, Log& log)
    : scene_(scene),
      touches_(touches),
      log_(log),
      filter_(std::make_unique<Filter>(touches_)),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
    world_->SetContactFilter(filter_.get());
    // Resting bodies sleep. Box2D looks at no pair of two resting bodies, so whatever code
    // switches on, reshapes or moves wakes the bodies it concerns (see wake()).
    world_->SetAllowSleeping(true);
}

PhysicsWorld::~PhysicsWorld() = default;

b2Body* PhysicsWorld::createBody(Body& body) {
    const SceneObject& object = body.object();
    b2BodyDef def;
    def.type = body.type_ == BodyType::Dynamic     ? b2_dynamicBody
               : body.type_ == BodyType::Kinematic ? b2_kinematicBody
                                                   : b2_staticBody;
    const Vec3 position = object.position();
    def.angle = object.rotation() * kDegToRad;
    // Out of reach: the body starts at the origin and stays there until its object is placed.
    if (placeable(position.xy(), def.angle))
        def.position = toMetres(position.xy());
    else
        def.angle = 0.0f;
    def.enabled = body.isActiveAndEnabled();
    b2Body* created = world_->CreateBody(&def);
    bodies_.push_back(&body);
    bool reached = false;
    body.syncedChain_ = chainVersion(object, nullptr, reached);
    storeLinear(body.shapeFrame_, poseInFrameOf(object, object));
    body.writtenPosition_ = position.xy();
    body.writtenAngle_ = def.angle;
    boundsDirty_ = true;
    return created;
}

void PhysicsWorld::destroyBody(Body& body) {
    noteGeometryChanged(*body.body_);
    releaseJointsOf(body);
    world_->DestroyBody(body.body_);
    std::erase(bodies_, &body);
    boundsDirty_ = true;
}

b2Body* PhysicsWorld::createStaticBody(Collider& collider) {
    const SceneObject& object = collider.object();
    b2BodyDef def;
    def.type = b2_staticBody;
    const Vec2 position = object.position().xy();
    const float angle = object.rotation() * kDegToRad;
    if (placeable(position, angle)) {
        def.position = toMetres(position);
        def.angle = angle;
    }
    boundsDirty_ = true;
    return world_->CreateBody(&def);
}

void PhysicsWorld::destroyStaticBody(b2Body* body) {
    noteGeometryChanged(*body);
    world_->DestroyBody(body);
    boundsDirty_ = true;
}

b2Body* PhysicsWorld::groundBody() {
    if (!ground_) {
        b2BodyDef def;
        ground_ = world_->CreateBody(&def);
    }
    return ground_;
}

void PhysicsWorld::addCollider(Collider& collider) {
    const auto at = std::upper_bound(
        colliders_.begin(), colliders_.end(), &collider,
        [](const Collider* a, const Collider* b) { return a->order() < b->order(); });
    colliders_.insert(at, &collider);
}

void PhysicsWorld::removeCollider(Collider& collider) {
    std::erase(colliders_, &collider);
    boundsDirty_ = true;
}

void PhysicsWorld::removeJoint(HingeJoint& joint) {
    std::erase(joints_, &joint);
}

void PhysicsWorld::releaseJointsOf(const Body& body) {
    for (HingeJoint* joint : joints_)
        if (joint->connects(body)) joint->destroyJoint();
}

// ---------------------------------------------------------------------------------------------
// Shapes

void PhysicsWorld::fitCollider(Collider& collider) {
    b2Body* target = collider.simulatedBody();
    if (!target) return;
    const SceneObject& frameObject = collider.body_ ? collider.body_->object() : collider.object();
    markFitted(collider, frameObject);
    b2CircleShape circle;
    const std::size_t count =
        outlineInFrame(collider, poseInFrameOf(collider.object(), frameObject), circle);
    wake(*target);  // what the old shape touched, to see it leave
    updateFixtures(collider, *target, count, circle);
    placeAfterFit(collider, *target);
    wake(*target);  // and what the new one touches, to see it enter
    boundsDirty_ = true;
}

void PhysicsWorld::wake(b2Body& body) {
    if (body.GetType() != b2_staticBody) {
        body.SetAwake(true);
        return;
    }
    Waker waker;
    for (const b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        const b2Shape& shape = *fixture->GetShape();
        for (int32 child = 0; child < shape.GetChildCount(); ++child) {
            b2AABB box;
            shape.ComputeAABB(&box, body.GetTransform(), child);
            world_->QueryAABB(&waker, box);
        }
    }
}

void PhysicsWorld::markFitted(Collider& collider, const SceneObject& frameObject) {
    bool reached = false;
    collider.syncedChain_ = collider.body_ ? chainVersion(collider.object(), &frameObject, reached)
                                           : chainVersion(collider.object(), nullptr, reached);
    collider.syncedShapeVersion_ = collider.body_ ? collider.body_->shapeVersion_ : 0;
    collider.syncedParent_ = collider.object().parent();
    if (!collider.body_) storeLinear(collider.shapeFrame_, poseInFrameOf(frameObject, frameObject));
}

std::size_t PhysicsWorld::outlineInFrame(const Collider& collider, const Pose& frame,
                                         b2CircleShape& circle) {
    collider.outline(outline_);
    if (outline_.circle) {
        const float scale = std::max(std::hypot(frame.a, frame.b), std::hypot(frame.c, frame.d));
        circle.m_p = toMetres(frame.apply(outline_.center));
        circle.m_radius = outline_.radius * scale * k;
        const bool valid = std::isfinite(circle.m_radius) && circle.m_radius > 0.0f &&
                           circle.m_radius <= kFarthestPosition * k &&
                           placeable(toUnits(circle.m_p), 0.0f);
        return valid ? 1 : 0;
    }
    for (Vec2& p : outline_.points) p = frame.apply(p) * k;
    if (!placeable(outline_.points)) return 0;
    pieces_.split(outline_.points, b2_linearSlop, 4.0f * b2_linearSlop * b2_linearSlop);
    return pieces_.count();
}

void PhysicsWorld::updateFixtures(Collider& collider, b2Body& target, std::size_t count,
                                  const b2CircleShape& circle) {
    const bool isCircle = outline_.circle;
    const b2Shape::Type type = isCircle ? b2Shape::e_circle : b2Shape::e_polygon;
    const bool reuse = collider.fixtures_.size() == count &&
                       std::all_of(collider.fixtures_.begin(), collider.fixtures_.end(),
                                   [type](b2Fixture* f) { return f->GetType() == type; });
    noteGeometryChanged(collider);
    if (!reuse) collider.destroyFixtures();
    for (std::size_t i = 0; i < count; ++i) {
        b2PolygonShape polygon;
        if (!isCircle) {
            b2Vec2 vertices[ConvexPieces::kMaxPieceVertices];
            const Vec2* piece = pieces_.piece(i);
            for (std::size_t v = 0; v < pieces_.pieceSize(i); ++v)
                vertices[v] = {piece[v].x, piece[v].y};
            polygon.Set(vertices, static_cast<int32>(pieces_.pieceSize(i)));
        }
        if (reuse) {
            b2Shape* shape = collider.fixtures_[i]->GetShape();
            if (isCircle) {
                auto* c = static_cast<b2CircleShape*>(shape);
                c->m_p = circle.m_p;
                c->m_radius = circle.m_radius;
            } else {
                *static_cast<b2PolygonShape*>(shape) = polygon;
            }
            continue;
        }
        b2FixtureDef def;
        def.shape = isCircle ? static_cast<const b2Shape*>(&circle) : &polygon;
        def.isSensor = collider.isTrigger_;
        def.density = collider.isTrigger_ ? 0.0f : 1.0f;
        def.friction = kFriction;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
        def.filter.groupIndex = static_cast<int16>(collider.object().layer());
        collider.fixtures_.push_back(target.CreateFixture(&def));
    }
    noteGeometryChanged(collider);
}

void PhysicsWorld::placeAfterFit(Collider& collider, b2Body& target) {
    if (collider.body_) {
        collider.body_->shapesDirty_ = true;
        return;
    }
    const SceneObject& object = collider.object();
    const Vec2 position = object.position().xy();
    const float angle = object.rotation() * kDegToRad;
    if (placeable(position, angle))
        target.SetTransform(toMetres(position), angle);
    else
        refreshProxies(target);
    noteGeometryChanged(target);
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::step(float dt) {
    if (!(dt > 0.0f)) return;
    syncFromObjects();
    rememberSweepStarts();
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    noteStepMoves();
    writeBack();
    boundsDirty_ = true;
    collectTouching();
    mergeTouching();
    sweepContinuous();
    dispatch();
}

void PhysicsWorld::syncFromObjects() {
    for (Body* body : bodies_) syncBody(*body);
    for (std::size_t i = 0; i < colliders_.size(); ++i) syncCollider(*colliders_[i]);
    refreshChangedBodies();
}

void PhysicsWorld::syncBody(Body& body) {
    const SceneObject& object = body.object();
    bool reached = false;
    const unsigned chain = chainVersion(object, nullptr, reached);
    if (chain == body.syncedChain_) return;
    body.syncedChain_ = chain;
    const Pose frame = poseInFrameOf(object, object);
    if (!sameLinear(body.shapeFrame_, frame)) {
        storeLinear(body.shapeFrame_, frame);
        ++body.shapeVersion_;
    }
    const Vec2 position = object.position().xy();
    const float angle = object.rotation() * kDegToRad;
    if (!placeable(position, angle)) {
        if (!body.reportedPose_)
            log_.error("physics: " + object.path() +
                       " has a position or rotation that is not a number or out of reach; its "
                       "body stays where it was");
        body.reportedPose_ = true;
        return;
    }
    body.body_->SetTransform(toMetres(position), angle);
    noteGeometryChanged(*body.body_);
    wake(*body.body_);
    body.writtenPosition_ = position;
    body.writtenAngle_ = angle;
}

void PhysicsWorld::syncCollider(Collider& collider) {
    const SceneObject& object = collider.object();
    bool reached = false;
    if (collider.body_) {
        const unsigned chain = chainVersion(object, &collider.body_->object(), reached);
        if (!reached || object.parent() != collider.syncedParent_) {
            collider.bindTo(object.getComponentInParent<Body>());  // moved to another body
            return;
        }
        if (chain != collider.syncedChain_ ||
            collider.body_->shapeVersion_ != collider.syncedShapeVersion_)
            fitCollider(collider);
        return;
    }
    if (object.parent() != collider.syncedParent_) {
        collider.bindTo(object.getComponentInParent<Body>());
        return;
    }
    const unsigned chain = chainVersion(object, nullptr, reached);
    if (chain == collider.syncedChain_ || !collider.ownBody_) return;
    collider.syncedChain_ = chain;
    const Vec2 position = object.position().xy();
    const float angle = object.rotation() * kDegToRad;
    if (!placeable(position, angle)) return;
    wake(*collider.ownBody_);
    collider.ownBody_->SetTransform(toMetres(position), angle);
    noteGeometryChanged(*collider.ownBody_);
    wake(*collider.ownBody_);
    if (!sameLinear(collider.shapeFrame_, poseInFrameOf(object, object))) fitCollider(collider);
}

void PhysicsWorld::refreshChangedBodies() {
    for (Body* body : bodies_) {
        if (!body->shapesDirty_) continue;
        body->shapesDirty_ = false;
        body->updateMass();
        refreshProxies(*body->body_);
    }
}

void PhysicsWorld::noteStepMoves() {
    for (const Body* body : bodies_) {
        const b2Body& simulated = *body->body_;
        if (simulated.IsAwake() && simulated.IsEnabled() && simulated.GetType() != b2_staticBody)
            noteGeometryChanged(simulated);
    }
}

void PhysicsWorld::noteGeometryChanged(const b2Body& body) {
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        ++layerVersions_[layerOf(f) & 31];
}

void PhysicsWorld::noteGeometryChanged(const Collider& collider) {
    for (const b2Fixture* f : collider.fixtures_) ++layerVersions_[layerOf(f) & 31];
}

std::uint64_t PhysicsWorld::layersVersion(LayerMask mask) const {
    std::uint64_t sum = 0;
    for (int layer = 0; layer < 32; ++layer)
        if (mask.contains(layer)) sum += layerVersions_[layer];
    return sum;
}

void PhysicsWorld::rememberSweepStarts() {
    for (Body* body : bodies_) {
        if (!body->continuous_) continue;
        body->sweepStart_ = {body->body_->GetPosition().x, body->body_->GetPosition().y};
        body->sweepStartAngle_ = body->body_->GetAngle();
    }
}

void PhysicsWorld::writeBack() {
    for (Body* body : bodies_) {
        b2Body& simulated = *body->body_;
        if (simulated.GetType() == b2_staticBody || !simulated.IsEnabled()) continue;
        const Vec2 position = toUnits(simulated.GetPosition());
        const float angle = simulated.GetAngle();
        if (position == body->writtenPosition_ && angle == body->writtenAngle_) continue;
        SceneObject& object = body->object();
        if (position != body->writtenPosition_) object.setPosition(position);
        if (angle != body->writtenAngle_) object.setRotation(angle * kRadToDeg);
        body->writtenPosition_ = position;
        body->writtenAngle_ = angle;
    }
    // A second pass, since writing a parent's pose changes the chain of every body below it.
    bool reached = false;
    for (Body* body : bodies_) body->syncedChain_ = chainVersion(body->object(), nullptr, reached);
}

void PhysicsWorld::collectTouching() {
    fresh_.clear();
    for (b2Contact* contact = world_->GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching()) continue;
        const b2Fixture* fa = contact->GetFixtureA();
        const b2Fixture* fb = contact->GetFixtureB();
        Collider* a = colliderOf(fa);
        Collider* b = colliderOf(fb);
        if (a->order() > b->order()) std::swap(a, b);
        fresh_.push_back({a, b, fa->IsSensor() || fb->IsSensor(), false, false});
    }
    const auto less = [](const TouchingPair& x, const TouchingPair& y) {
        return pairLess(x.first, x.second, x.trigger, y.first, y.second, y.trigger);
    };
    std::sort(fresh_.begin(), fresh_.end(), less);
    fresh_.erase(std::unique(fresh_.begin(), fresh_.end(),
                             [](const TouchingPair& x, const TouchingPair& y) {
                                 return x.first == y.first && x.second == y.second &&
                                        x.trigger == y.trigger;
                             }),
                 fresh_.end());
}

void PhysicsWorld::mergeTouching() {
    merged_.clear();
    events_.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    const auto ended = [this](const TouchingPair& p) {
        if (p.trigger && p.reported)
            events_.push_back({EventKind::Exited, true, kNoPair, p.first, p.second});
    };
    const auto began = [this](const TouchingPair& p) {
        merged_.push_back(p);
        const std::size_t index = merged_.size() - 1;
        events_.push_back({EventKind::Entered, p.trigger, index, nullptr, nullptr});
        events_.push_back({EventKind::Stays, p.trigger, index, nullptr, nullptr});
    };
    while (i < touching_.size() || j < fresh_.size()) {
        if (i < touching_.size() && touching_[i].ended) {
            ++i;
            continue;
        }
        if (j == fresh_.size()) {
            ended(touching_[i++]);
            continue;
        }
        if (i == touching_.size()) {
            began(fresh_[j++]);
            continue;
        }
        const TouchingPair& old = touching_[i];
        const TouchingPair& now = fresh_[j];
        if (pairLess(old.first, old.second, old.trigger, now.first, now.second, now.trigger)) {
            ended(touching_[i++]);
        } else if (pairLess(now.first, now.second, now.trigger, old.first, old.second,
                            old.trigger)) {
            began(fresh_[j++]);
        } else {
            merged_.push_back(old);
            events_.push_back({old.reported ? EventKind::Stays : EventKind::Entered, old.trigger,
                               merged_.size() - 1, nullptr, nullptr});
            ++i;
            ++j;
        }
    }
    std::swap(touching_, merged_);
}

void PhysicsWorld::sweepContinuous() {
    sweepHits_.clear();
    for (Body* body : bodies_) {
        if (!body->continuous_ || !body->body_->IsEnabled() ||
            body->body_->GetType() == b2_staticBody)
            continue;
        for (Collider* collider : body->colliders_)
            if (collider->isTrigger_) sweepCollider(*collider, *body->body_);
    }
    const std::size_t known = touching_.size();
    const auto alreadyTouching = [this, known](const Collider* a, const Collider* b) {
        if (a->order() > b->order()) std::swap(a, b);
        const auto at = std::lower_bound(
            touching_.begin(), touching_.begin() + static_cast<std::ptrdiff_t>(known), nullptr,
            [a, b](const TouchingPair& p, std::nullptr_t) {
                return pairLess(p.first, p.second, p.trigger, a, b, true);
            });
        return at != touching_.begin() + static_cast<std::ptrdiff_t>(known) && at->first == a &&
               at->second == b && at->trigger;
    };
    for (const SweepHit& hit : sweepHits_) {
        if (alreadyTouching(hit.mover, hit.crossed)) continue;
        Collider* first = hit.mover;
        Collider* second = hit.crossed;
        if (first->order() > second->order()) std::swap(first, second);
        if (hit.insideAtEnd) {
            // Still inside after the step: it stays touching from now on, as any other pair.
            touching_.push_back({first, second, true, false, false});
            events_.push_back({EventKind::Entered, true, touching_.size() - 1, nullptr, nullptr});
            events_.push_back({EventKind::Stays, true, touching_.size() - 1, nullptr, nullptr});
        } else {
            events_.push_back({EventKind::Entered, true, kNoPair, first, second});
            events_.push_back({EventKind::Exited, true, kNoPair, first, second});
        }
    }
}

void PhysicsWorld::sweepCollider(Collider& mover, const b2Body& body) {
    const Body& owner = *mover.body_;
    const b2Transform before(b2Vec2(owner.sweepStart_.x, owner.sweepStart_.y),
                             b2Rot(owner.sweepStartAngle_));
    const b2Transform after = body.GetTransform();
    sweepScratch_.clear();
    Queries::Crossing crossing;
    crossing.world = this;
    crossing.mover = &mover;
    crossing.moverBody = &body;
    crossing.hits = &sweepScratch_;
    for (b2Fixture* fixture : mover.fixtures_) {
        b2MassData centre;
        fixture->GetShape()->ComputeMass(&centre, 1.0f);
        const b2Vec2 from = b2Mul(before, centre.center);
        const b2Vec2 to = b2Mul(after, centre.center);
        if (b2DistanceSquared(from, to) < b2_linearSlop * b2_linearSlop) continue;
        world_->RayCast(&crossing, from, to);
    }
    std::sort(sweepScratch_.begin(), sweepScratch_.end(), [](const SweepHit& a, const SweepHit& b) {
        return a.crossed != b.crossed ? a.crossed->order() < b.crossed->order()
                                      : a.fraction < b.fraction;
    });
    // One hit per crossed collider, at its nearest entry.
    sweepScratch_.erase(
        std::unique(sweepScratch_.begin(), sweepScratch_.end(),
                    [](const SweepHit& a, const SweepHit& b) { return a.crossed == b.crossed; }),
        sweepScratch_.end());
    std::sort(sweepScratch_.begin(), sweepScratch_.end(), [](const SweepHit& a, const SweepHit& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction
                                        : a.crossed->order() < b.crossed->order();
    });
    for (SweepHit& hit : sweepScratch_) {
        for (b2Fixture* own : mover.fixtures_)
            for (b2Fixture* other : hit.crossed->fixtures_)
                hit.insideAtEnd =
                    hit.insideAtEnd || b2TestOverlap(own->GetShape(), 0, other->GetShape(), 0,
                                                     after, other->GetBody()->GetTransform());
        sweepHits_.push_back(hit);
    }
}

void PhysicsWorld::dispatch() {
    for (std::size_t e = 0; e < events_.size(); ++e) {
        const PairEvent event = events_[e];
        Collider* a = event.first;
        Collider* b = event.second;
        if (event.pair != kNoPair) {
            TouchingPair& pair = touching_[event.pair];
            if (pair.ended) continue;
            if (event.kind == EventKind::Stays && !pair.reported) continue;
            if (event.kind == EventKind::Entered) pair.reported = true;
            a = pair.first;
            b = pair.second;
        } else if (event.kind == EventKind::Entered && (!a->inWorld() || !b->inWorld())) {
            ++e;  // a crossing whose collider left the world: its exit goes too
            continue;
        }
        deliver(event.kind, event.trigger, *a, *b);
        deliver(event.kind, event.trigger, *b, *a);
    }
    // Pairs added by sweeps sit at the end; keep the list in order for the next merge.
    std::sort(touching_.begin(), touching_.end(), [](const TouchingPair& x, const TouchingPair& y) {
        return pairLess(x.first, x.second, x.trigger, y.first, y.second, y.trigger);
    });
}

void PhysicsWorld::deliver(EventKind kind, bool trigger, Collider& own, Collider& other) {
    const Contact contact{&own, &other, &other.object(), other.bodyObject()};
    const auto tell = [&](SceneObject& object) {
        const auto& components = object.components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component& c = *components[i];
            if (!c.isActiveAndEnabled()) continue;
            if (trigger) {
                if (kind == EventKind::Entered)
                    c.onTriggerEntered(contact);
                else if (kind == EventKind::Stays)
                    c.onTriggerStays(contact);
                else
                    c.onTriggerExited(contact);
            } else if (kind == EventKind::Entered) {
                c.onCollisionEntered(contact);
            } else if (kind == EventKind::Stays) {
                c.onCollisionStays(contact);
            }
        }
    };
    SceneObject& object = own.object();
    tell(object);
    SceneObject* body = own.bodyObject();
    if (body && body != &object) tell(*body);
}

void PhysicsWorld::takePairsOf(const Collider& collider, std::vector<TouchingPair>* exits) {
    for (TouchingPair& pair : touching_) {
        if (pair.ended || (pair.first != &collider && pair.second != &collider)) continue;
        pair.ended = true;
        if (exits && pair.trigger && pair.reported) exits->push_back(pair);
    }
}

void PhysicsWorld::deliverExits(const std::vector<TouchingPair>& exits) {
    if (shuttingDown_) return;
    for (const TouchingPair& pair : exits) {
        deliver(EventKind::Exited, true, *pair.first, *pair.second);
        deliver(EventKind::Exited, true, *pair.second, *pair.first);
    }
}

// ---------------------------------------------------------------------------------------------
// Queries

float PhysicsWorld::unboundedRayLength(Vec2 origin) const {
    if (boundsDirty_) {
        boundsDirty_ = false;
        boundsEmpty_ = true;
        for (const b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
            if (!body->IsEnabled()) continue;
            for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
                const b2AABB& box = f->GetAABB(0);
                const Vec2 lo = toUnits(box.lowerBound);
                const Vec2 hi = toUnits(box.upperBound);
                if (boundsEmpty_) {
                    boundsMin_ = lo;
                    boundsMax_ = hi;
                    boundsEmpty_ = false;
                    continue;
                }
                boundsMin_ = {std::min(boundsMin_.x, lo.x), std::min(boundsMin_.y, lo.y)};
                boundsMax_ = {std::max(boundsMax_.x, hi.x), std::max(boundsMax_.y, hi.y)};
            }
        }
    }
    if (boundsEmpty_) return 0.0f;
    const float dx =
        std::max(std::fabs(origin.x - boundsMin_.x), std::fabs(origin.x - boundsMax_.x));
    const float dy =
        std::max(std::fabs(origin.y - boundsMin_.y), std::fabs(origin.y - boundsMax_.y));
    return std::hypot(dx, dy) + 1.0f;
}

std::optional<RayHit> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float maxDistance,
                                            LayerMask mask) const {
    const Vec2 dir = direction.normalized();
    if (!finite(origin) || !finite(dir) || dir == Vec2{} || !(maxDistance > 0.0f)) return {};
    const float length = std::isinf(maxDistance) ? unboundedRayLength(origin) : maxDistance;
    if (!(length > 0.0f)) return {};
    Queries::Closest closest;
    closest.mask = mask;
    world_->RayCast(&closest, toMetres(origin), toMetres(origin + dir * length));
    if (!closest.best) return {};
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
    std::stable_sort(fan.targets_.begin(), fan.targets_.end(),
                     [](const RayFan::Target& a, const RayFan::Target& b) {
                         return a.collider->order() < b.collider->order();
                     });
}

std::optional<RayHit> PhysicsWorld::raycast(const RayFan& fan, Vec2 direction) const {
    const Vec2 dir = direction.normalized();
    if (!(fan.length_ > 0.0f) || !finite(dir) || dir == Vec2{}) return {};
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

Collider* PhysicsWorld::overlapPoint(Vec2 point, LayerMask mask) const {
    if (!finite(point)) return nullptr;
    Queries::Containing containing;
    containing.mask = mask;
    containing.point = toMetres(point);
    b2AABB box;
    box.lowerBound = containing.point - b2Vec2(b2_epsilon, b2_epsilon);
    box.upperBound = containing.point + b2Vec2(b2_epsilon, b2_epsilon);
    world_->QueryAABB(&containing, box);
    return containing.best;
}

}  // namespace engine
