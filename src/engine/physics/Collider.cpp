/*
 * Puts a collider's fixtures into the simulation and takes them out again, holding them on the
 * nearest Body or on a static body of its own, so at most one of body_ and ownBody_ is set.
 * Joining registers the collider and then binds it. Leaving ends its touching pairs, unbinds it
 * and only then unregisters it. Changes made in between either adjust the live fixtures or refit
 * the shape through the world.
 */
#include "engine/physics/Collider.h"

#include <box2d/box2d.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider(const Collider& other)
    : Component(other),
      isTrigger_(other.isTrigger_),
      offset_(other.offset_),
      friction_(other.friction_) {}

Collider::~Collider() {
    if (!inWorld_) return;
    PhysicsWorld& physics = world();
    // With no list to fill, the pairs end silently, so no handler is told about a collider that is
    // being destroyed.
    physics.takePairsOf(*this, nullptr);
    unbind();
    physics.removeCollider(*this);
    inWorld_ = false;
}

PhysicsWorld& Collider::world() const {
    return object().scene()->physics();
}

b2Body* Collider::simulatedBody() const {
    return body_ ? body_->body_ : ownBody_;
}

void Collider::onEnable() {
    joinWorld();
}

void Collider::onDisable() {
    leaveWorld();
}

void Collider::joinWorld() {
    if (inWorld_ || !object().scene()) return;
    PhysicsWorld& physics = world();
    // Zero means no number was drawn yet. It is drawn once, so a collider switched off and on
    // keeps its place in the order.
    if (order_ == 0) order_ = physics.nextColliderOrder();
    inWorld_ = true;
    physics.addCollider(*this);
    bindTo(object().getComponentInParent<Body>());
}

void Collider::leaveWorld() {
    if (!inWorld_) return;
    PhysicsWorld& physics = world();
    std::vector<PhysicsWorld::TouchingPair> exits;
    physics.takePairsOf(*this, &exits);
    unbind();
    physics.removeCollider(*this);
    inWorld_ = false;
    // Told last, so that a handler may switch this collider on again.
    physics.deliverExits(exits);
}

void Collider::bindTo(Body* target) {
    // A Body that cannot be created counts as none, and the collider falls back to a static body.
    if (target && !target->ensureCreated()) target = nullptr;
    // The second half covers the first binding without a Body, where target and body_ are both
    // null yet nothing holds the fixtures.
    if (target != body_ || (!target && !ownBody_)) {
        unbind();
        if (target) {
            body_ = target;
            target->attach(*this);
        } else {
            ownBody_ = world().createStaticBody(*this);
        }
    }
    world().fitCollider(*this);
    if (body_) {
        body_->shapesDirty_ = false;
        body_->updateMass();
        body_->body_->SetTransform(body_->body_->GetPosition(), body_->body_->GetAngle());
    }
}

void Collider::unbind() {
    // Must come first: simulatedBody() finds the fixtures' owner through the pointers cleared
    // below.
    destroyFixtures();
    if (body_) {
        Body* old = body_;
        body_ = nullptr;
        old->detach(*this);
        old->updateMass();
    }
    if (ownBody_) {
        world().destroyStaticBody(ownBody_);
        ownBody_ = nullptr;
    }
}

void Collider::destroyFixtures() {
    if (!fixtures_.empty()) world().noteShapesChanged(*this);
    b2Body* body = simulatedBody();
    for (b2Fixture* fixture : fixtures_) body->DestroyFixture(fixture);
    fixtures_.clear();
    world().boundsChanged(*this);
}

void Collider::shapeChanged() {
    if (!inWorld_) return;
    world().fitCollider(*this);
    if (body_) {
        body_->shapesDirty_ = false;
        body_->updateMass();
        body_->body_->SetTransform(body_->body_->GetPosition(), body_->body_->GetAngle());
    }
}

void Collider::onLayerChanged() {
    if (inWorld_) world().noteShapesChanged(*this);  // on the layer it leaves
    for (b2Fixture* fixture : fixtures_) {
        b2Filter filter = fixture->GetFilterData();
        filter.groupIndex = static_cast<int16>(object().layer());  // what the queries read
        fixture->SetFilterData(filter);  // and looks at the fixture's pairs again
    }
    if (inWorld_) {
        world().relayer(*this);
        world().noteShapesChanged(*this);  // and on the one it joins
    }
    // Moving the body in place makes the next step look for the pairs the new layer allows.
    if (b2Body* body = simulatedBody()) {
        body->SetTransform(body->GetPosition(), body->GetAngle());
        world().wake(*body);
    }
}

void Collider::setTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    for (b2Fixture* fixture : fixtures_) {
        fixture->SetSensor(trigger);
        // Box2D derives mass from density, so a trigger weighs nothing. SetDensity leaves the
        // body's mass as it was, hence the updateMass below.
        fixture->SetDensity(trigger ? 0.0f : 1.0f);
    }
    if (body_) body_->updateMass();
    if (b2Body* body = simulatedBody()) world().wake(*body);
}

void Collider::setOffset(Vec2 offset) {
    offset_ = offset;
    shapeChanged();
}

Body* Collider::body() const {
    // Outside the world body_ is null, so the answer is the Body that joining would ask for.
    return inWorld_ ? body_ : object().getComponentInParent<Body>();
}

SceneObject* Collider::bodyObject() const {
    Body* b = body();
    return b ? &b->object() : &object();
}

void Collider::describe(Describer& v) {
    v.field("isTrigger", isTrigger_);
    v.field("offset", offset_);
    v.field("friction", friction_);
}

void Collider::checkFields(std::vector<FieldProblem>& problems) const {
    // Written as a negated range so that NaN, which fails both comparisons, is reported too.
    if (!(friction_ >= 0.0f && friction_ <= kMostFriction))
        problems.push_back({"friction", "friction must be from 0 (smooth) to 1"});
}

void Collider::setFriction(float friction) {
    friction_ = friction;
    for (b2Fixture* fixture : fixtures_) fixture->SetFriction(friction);
}

}  // namespace engine
