/*
 * Keeps a Box2D world and the scene's objects in agreement, in both directions. A step carries
 * poses set by code into the bodies, refits colliders whose scale, parent or body changed, lets
 * Box2D simulate, and writes moved poses back. Changes are found by comparing sums of pose
 * versions with the sums stored at the last sync. Bodies that rest alone are parked: their b2Body
 * is destroyed, and rebuilt when the object moves. Changes to shapes also raise per-layer
 * counters, mark the ray bounds stale and wake neighbours.
 */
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
#include "engine/physics/LayerShapes.h"
#include "engine/physics/SimulationUnits.h"

namespace engine {

using namespace simulation;

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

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
    // One number stands for the whole chain: a parent at 4 and a child at 2 give 6, and the parent
    // at 5 makes it 7. A new parent can give the same sum by chance, which is why syncCollider
    // also compares parents.
    unsigned sum = 0;
    const SceneObject* o = &object;
    for (; o && o != stop; o = o->parent()) sum += o->poseVersion();
    reached = o == stop;
    return sum;
}

/// The object's world pose seen from the rigid frame (position and rotation) of `frameObject`.
Pose poseInFrameOf(const SceneObject& object, const SceneObject& frameObject) {
    // Undoes just position and rotation, so scale and skew stay in the result. For an object
    // turned by 90 degrees with scale 2, seen from itself, the rotation cancels and the linear
    // part is 2, 0, 0, 2. A Box2D transform cannot carry scale, so it has to be worked into the
    // shapes.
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
// Layer filter

class PhysicsWorld::Filter final : public b2ContactFilter {
public:
    explicit Filter(const LayerTouches& touches) : touches_(touches) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // Replaces Box2D's default rule, which reads groupIndex as a collision group;
        // updateFixtures can therefore keep the layer number in that field.
        return touches_.touch(layerOf(a), layerOf(b));
    }

private:
    const LayerTouches& touches_;
};

// ---------------------------------------------------------------------------------------------
// Construction and membership

PhysicsWorld::PhysicsWorld(Scene& scene, const LayerTouches& touches, Log& log)
    : scene_(scene),
      touches_(touches),
      log_(log),
      filter_(std::make_unique<Filter>(touches_)),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))),
      shapes_(std::make_unique<LayerShapes>()) {
    world_->SetContactFilter(filter_.get());
    // Resting bodies sleep. Box2D looks at no pair of two resting bodies, so whatever code
    // switches on, reshapes or moves wakes the bodies it concerns (see wake()).
    world_->SetAllowSleeping(true);
}

// Defined here because Filter is a complete type just in this file, and unique_ptr needs that to
// delete it.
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
    // Numbers rise with each creation; unpark uses them to put a body back at its old place in
    // bodies_.
    body.order_ = ++bodyOrder_;
    bodies_.push_back(&body);
    bool reached = false;
    body.syncedChain_ = chainVersion(object, nullptr, reached);
    storeLinear(body.shapeFrame_, poseInFrameOf(object, object));
    body.writtenPosition_ = position.xy();
    body.writtenAngle_ = def.angle;
    movingBoundsDirty_ = true;
    return created;
}

void PhysicsWorld::destroyBody(Body& body) {
    // These two calls must precede DestroyBody. The first walks fixtures which that call frees;
    // the second makes hinges let go of their joints, since Box2D destroys the joints attached to
    // a body along with it.
    noteShapesChanged(*body.body_);
    releaseJointsOf(body);
    world_->DestroyBody(body.body_);
    std::erase(bodies_, &body);
    movingBoundsDirty_ = true;
}

b2Body* PhysicsWorld::createStaticBody(Collider& collider) {
    const SceneObject& object = collider.object();
    b2BodyDef def;
    def.type = b2_staticBody;
    const Vec2 position = object.position().xy();
    const float angle = object.rotation() * kDegToRad;
    // A pose out of reach leaves the body at the definition's default, the origin with angle 0,
    // until the object gets a usable pose.
    if (placeable(position, angle)) {
        def.position = toMetres(position);
        def.angle = angle;
    }
    fixedBoundsDirty_ = true;
    return world_->CreateBody(&def);
}

void PhysicsWorld::destroyStaticBody(b2Body* body) {
    noteShapesChanged(*body);
    world_->DestroyBody(body);
    fixedBoundsDirty_ = true;
}

b2Body* PhysicsWorld::groundBody() {
    if (!ground_) {
        b2BodyDef def;
        ground_ = world_->CreateBody(&def);
    }
    return ground_;
}

namespace {

void insertInOrder(std::vector<Collider*>& colliders, Collider& collider) {
    // Orders 2, 5, 9 with a new 6 become 2, 5, 6, 9. The queries lean on this order to settle ties
    // and to stop at a first match.
    const auto at = std::upper_bound(
        colliders.begin(), colliders.end(), &collider,
        [](const Collider* a, const Collider* b) { return a->order() < b->order(); });
    colliders.insert(at, &collider);
}

}  // namespace

void PhysicsWorld::addCollider(Collider& collider) {
    insertInOrder(colliders_, collider);
    shapes_->add(collider);
    for (TaggedColliders& list : tagged_)
        if (collider.object().compareTag(list.tag)) insertInOrder(list.members, collider);
}

void PhysicsWorld::removeCollider(Collider& collider) {
    std::erase(colliders_, &collider);
    shapes_->remove(collider);
    for (TaggedColliders& list : tagged_) std::erase(list.members, &collider);
    if (collider.placedByCode_) std::erase(codePlaced_, &collider);
    collider.placedByCode_ = false;
    fixedBoundsDirty_ = true;
}

void PhysicsWorld::removeJoint(HingeJoint& joint) {
    std::erase(joints_, &joint);
}

void PhysicsWorld::releaseJointsOf(const Body& body) {
    // destroyJoint runs while joints_ is being walked, so it must not change that list.
    for (HingeJoint* joint : joints_)
        if (joint->connects(body)) joint->destroyJoint();
}

// ---------------------------------------------------------------------------------------------
// Shapes

void PhysicsWorld::fitCollider(Collider& collider) {
    // The steps depend on each other: record what the fit is based on, compute the outline into
    // the scratch members outline_ and pieces_, build the fixtures from them, then bring the body
    // or its proxies up to date. Nothing may refill the scratch members between outlineInFrame and
    // updateFixtures.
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
    boundsChanged(collider);
}

void PhysicsWorld::wake(b2Body& body) {
    if (body.GetType() != b2_staticBody) {
        body.SetAwake(true);
        return;
    }
    // A static body cannot be awake itself, so its neighbours are woken instead. The boxes come
    // from the present transform, hence calls both before and after a move: the first reaches
    // bodies at the old place, the second those at the new.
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
    // With a body, the chain stops below it, because the body's own motion carries the collider
    // along and calls for no refit. Without one, the whole chain counts. syncCollider builds its
    // sums in the same way; if the two differed, colliders would look changed at every step.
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
        // A circle stays a circle under uneven scale by taking the larger axis: scale 2 by 3 with
        // radius 0.5 gives 1.5 units, before k turns it into metres.
        const float scale = std::max(std::hypot(frame.a, frame.b), std::hypot(frame.c, frame.d));
        circle.m_p = toMetres(frame.apply(outline_.center));
        circle.m_radius = outline_.radius * scale * k;
        const bool valid = std::isfinite(circle.m_radius) && circle.m_radius > 0.0f &&
                           circle.m_radius <= kFarthestPosition * k &&
                           placeable(toUnits(circle.m_p), 0.0f);
        // Zero pieces stand for a shape Box2D cannot hold; updateFixtures then leaves the collider
        // without fixtures.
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
    // With the same number and kind of pieces the fixtures are edited in place, which keeps them
    // and their contacts alive. An outline that goes from 2 pieces to 3 is rebuilt.
    const bool reuse = collider.fixtures_.size() == count &&
                       std::all_of(collider.fixtures_.begin(), collider.fixtures_.end(),
                                   [type](b2Fixture* f) { return f->GetType() == type; });
    // Noted here for the fixtures about to change or vanish, and again at the end for the
    // resulting ones, since a fixture counts toward its layer only while it is in the list.
    noteShapesChanged(collider);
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
            // Reuse rewrites geometry alone; sensor flag, friction, layer and owner stay as they
            // were. The broad phase holds the old boxes until placeAfterFit or
            // refreshChangedBodies resynchronises it.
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
        def.friction = collider.friction_;
        // The way back from a fixture to its collider, so the collider must stay at its address
        // while the fixture exists.
        def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
        def.filter.groupIndex = static_cast<int16>(collider.object().layer());
        collider.fixtures_.push_back(target.CreateFixture(&def));
    }
    noteShapesChanged(collider);
}

void PhysicsWorld::placeAfterFit(Collider& collider, b2Body& target) {
    if (collider.body_) {
        // Deferred, so that several colliders refitted on one body cost a single mass update and
        // proxy refresh in refreshChangedBodies.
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
    noteShapesChanged(target);
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::step(float dt) {
    // A zero, negative or NaN dt does nothing at all. Sweep starts are taken once poses set by
    // code are in the bodies. writeBack precedes parkResting for two reasons: parking destroys the
    // b2Body whose pose is read, and the sums writeBack refreshes are what unparkMoved later
    // compares with.
    if (!(dt > 0.0f)) return;
    syncFromObjects();
    rememberSweepStarts();
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    noteStepMoves();
    writeBack();
    parkResting();
    movingBoundsDirty_ = true;
    collectTouching();
    mergeTouching();
    sweepContinuous();
    dispatch();
}

void PhysicsWorld::syncFromObjects() {
    // Unparked bodies must be in bodies_ before it is walked. Bodies precede colliders because a
    // changed scale raises shapeVersion_, which syncCollider checks. The refresh comes last, to
    // deal with what the fits marked dirty.
    unparkMoved();
    for (Body* body : bodies_) syncBody(*body);
    for (std::size_t i = 0; i < colliders_.size(); ++i) syncCollider(*colliders_[i]);
    refreshChangedBodies();
}

void PhysicsWorld::syncBody(Body& body) {
    const SceneObject& object = body.object();
    bool reached = false;
    const unsigned chain = chainVersion(object, nullptr, reached);
    if (chain == body.syncedChain_) return;
    // Stored before the pose is checked, so an unusable pose is not looked at again until the
    // object changes.
    body.syncedChain_ = chain;
    const Pose frame = poseInFrameOf(object, object);
    // SetTransform cannot express a changed scale; the raised version makes the colliders on this
    // body refit instead.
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
        // Either the body is no longer above the collider, or its direct parent changed, perhaps
        // putting a nearer body between them. bindTo takes over then, and the sums are not
        // compared.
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
    // Entered on the first move alone. The collider passes from the fixed to the moving group, so
    // both bounds must be gathered again; later moves mark just the moving ones.
    if (!collider.placedByCode_) {
        noteShapesChanged(collider);    // it leaves the fixed shapes
        collider.placedByCode_ = true;  // from now on its box is gathered with the moving ones
        noteShapesChanged(collider);    // for the moving ones
        codePlaced_.push_back(&collider);
        fixedBoundsDirty_ = true;
    }
    movingBoundsDirty_ = true;
    noteGeometryChanged(*collider.ownBody_);
    wake(*collider.ownBody_);
    // Position and rotation are already in the transform, so only a changed scale or skew needs
    // new shapes.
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
    // The bit mask keeps the index within 0 to 31. Fixtures count singly, so a body with 3 on
    // layer 5 raises that counter by 3.
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        ++layerVersions_[layerOf(f) & 31];
}

void PhysicsWorld::noteGeometryChanged(const Collider& collider) {
    for (const b2Fixture* f : collider.fixtures_) ++layerVersions_[layerOf(f) & 31];
}

void PhysicsWorld::noteShapesChanged(const b2Body& body) {
    noteGeometryChanged(body);
    shapes_->note(body);
}

void PhysicsWorld::noteShapesChanged(const Collider& collider) {
    noteGeometryChanged(collider);
    shapes_->note(collider);
}

void PhysicsWorld::relayer(Collider& collider) {
    shapes_->relayer(collider);
}

// The counters only rise, so for one mask an equal sum means no noted change on its layers. Layers
// 2 and 5 at 10 and 4 give 14; a change on 5 gives 15, one on 7 leaves 14. Sums for different
// masks cannot be compared.
std::uint64_t PhysicsWorld::layersVersion(LayerMask mask) const {
    std::uint64_t sum = 0;
    for (int layer = 0; layer < 32; ++layer)
        if (mask.contains(layer)) sum += layerVersions_[layer];
    return sum;
}

void PhysicsWorld::writeBack() {
    for (Body* body : bodies_) {
        b2Body& simulated = *body->body_;
        if (simulated.GetType() == b2_staticBody || !simulated.IsEnabled()) continue;
        const Vec2 position = toUnits(simulated.GetPosition());
        const float angle = simulated.GetAngle();
        if (position == body->writtenPosition_ && angle == body->writtenAngle_) continue;
        SceneObject& object = body->object();
        // Position and rotation are compared apart, so a body that only slides leaves its object's
        // rotation as it was, without a round trip through radians.
        if (position != body->writtenPosition_) object.setPosition(position);
        if (angle != body->writtenAngle_) object.setRotation(angle * kRadToDeg);
        body->writtenPosition_ = position;
        body->writtenAngle_ = angle;
    }
    // A second pass, since writing a parent's pose changes the chain of every body below it.
    bool reached = false;
    // Without this the next syncBody would take the step's own writes for moves by code, and place
    // and wake those bodies again.
    for (Body* body : bodies_) body->syncedChain_ = chainVersion(body->object(), nullptr, reached);
}

void PhysicsWorld::parkResting() {
    bool any = false;
    for (Body* body : bodies_)
        if (body->restsAlone()) {
            park(*body);
            any = true;
        }
    if (any) std::erase_if(bodies_, [](const Body* body) { return body->parked_; });
}

// Saves pose, damping, gravity scale, mass and flags. Fixtures, joints, velocity and body type are
// not saved, so restsAlone must pick dynamic bodies that lie still and have neither shapes nor
// joints.
void PhysicsWorld::park(Body& body) {
    b2Body& simulated = *body.body_;
    b2MassData mass;
    simulated.GetMassData(&mass);
    body.rest_ = {simulated.GetPosition().x,
                  simulated.GetPosition().y,
                  simulated.GetAngle(),
                  simulated.GetLinearDamping(),
                  simulated.GetAngularDamping(),
                  simulated.GetGravityScale(),
                  mass.mass,
                  mass.I,
                  simulated.IsFixedRotation(),
                  simulated.IsBullet(),
                  simulated.IsSleepingAllowed()};
    world_->DestroyBody(&simulated);
    // The loops over bodies_ dereference body_ unchecked, so parkResting takes parked bodies out
    // of that list straight afterwards.
    body.body_ = nullptr;
    body.parked_ = true;
    parked_.push_back(&body);
}

// The body comes back as Box2D left it when it fell asleep: its pose, its settings, its mass
// about a centre at its origin, no velocity and no force.
void PhysicsWorld::unpark(Body& body) {
    const Body::Rest& rest = body.rest_;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = {rest.x, rest.y};
    def.angle = rest.angle;
    def.linearDamping = rest.linearDamping;
    def.angularDamping = rest.angularDamping;
    def.gravityScale = rest.gravityScale;
    def.fixedRotation = rest.fixedRotation;
    def.bullet = rest.bullet;
    def.allowSleep = rest.sleepingAllowed;
    def.awake = false;
    body.body_ = world_->CreateBody(&def);
    b2MassData mass;
    mass.mass = rest.mass;
    mass.center = b2Vec2_zero;
    mass.I = rest.inertia;
    body.body_->SetMassData(&mass);
    body.parked_ = false;
    std::erase(parked_, &body);
    // Back at the place its order_ gives, so parking does not alter the order in which bodies are
    // processed.
    bodies_.insert(
        std::upper_bound(bodies_.begin(), bodies_.end(), &body,
                         [](const Body* a, const Body* b) { return a->order_ < b->order_; }),
        &body);
}

void PhysicsWorld::unparkMoved() {
    // The index advances only past bodies that stay parked: unpark erases the current entry and
    // the next one slides into its place. syncedChain_ keeps its old value, so syncBody still sees
    // the move.
    for (std::size_t i = 0; i < parked_.size();) {
        Body& body = *parked_[i];
        bool reached = false;
        if (chainVersion(body.object(), nullptr, reached) == body.syncedChain_) {
            ++i;
            continue;
        }
        unpark(body);  // leaves parked_; syncBody then places it
    }
}

}  // namespace engine

#ifdef TARVOLIN_QUIET_BOX2D_TIMERS
// Box2D's step timers.
//
// Box2D times every step, and every island of it, with a timer that reads the wall clock
// (gettimeofday) twice or more each time; the figures go only into the world's profile, which the
// game never reads. With a few dozen awake bodies that was a tenth of a headless frame. These
// definitions take the place of the shared library's own (the program's symbols come before those
// of its shared libraries): the timers read nothing and report no time. Nothing of the simulation
// depends on them. The build asks for this only where Box2D is a shared library: linked statically,
// the two definitions would clash.

b2Timer::b2Timer() = default;

void b2Timer::Reset() {}

// The step times in the world's profile come from this value, so they read 0 in such a build.
float b2Timer::GetMilliseconds() const {
    return 0.0f;
}
#endif
