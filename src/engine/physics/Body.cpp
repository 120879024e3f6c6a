/*
 * Holds a body's settings in fields and mirrors them in a Box2D body, which exists only once the
 * object is in a scene. A body is either not created yet, simulated (body_ set) or parked while it
 * rests alone (parked_ set, its state in rest_). Setters store the field first, then reach Box2D
 * through simulated(), which puts a parked body back. The queries read body_ or rest_ directly, so
 * asking does not disturb a resting body. Mass is worked out last, from the fixtures.
 */
#include "engine/physics/Body.h"

#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/Limits.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SimulationUnits.h"

namespace engine {

using namespace simulation;

namespace {

constexpr float kMostDrag = 1e6f;

// Dynamic leaves the switch for the final return, so a value outside the enum also becomes a
// dynamic body.
b2BodyType simulatedType(BodyType type) {
    switch (type) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

// Only settings are copied. The pointers, collider list and parked state keep their defaults;
// sharing body_ would have both destructors destroy one simulated body.
Body::Body(const Body& other)
    : Component(other),
      type_(other.type_),
      mass_(other.mass_),
      linearDrag_(other.linearDrag_),
      angularDrag_(other.angularDrag_),
      fixedRotation_(other.fixedRotation_),
      continuous_(other.continuous_) {}

Body::~Body() {
    if (parked_) {
        world_->forgetParked(*this);  // nothing of it is left in the simulation
        return;
    }
    if (!body_) return;
    // Colliders must let go first: their fixtures are freed with the body, and their pointers
    // would dangle.
    releaseColliders();
    world_->destroyBody(*this);
}

b2Body* Body::ensureCreated() {
    if (body_ || parked_ || !object().scene()) return simulated();
    world_ = &scene().physics();
    // body_ has to be set before applySettings(), which returns at once without one.
    body_ = world_->createBody(*this);
    applySettings();
    return body_;
}

b2Body* Body::simulated() {
    if (parked_) world_->unpark(*this);
    return body_;
}

bool Body::restsAlone() const {
    // The centre of mass must lie on the origin because Rest has no field for it, so any other
    // centre would be lost on parking.
    return body_ && colliders_.empty() && !shapesDirty_ && body_->GetType() == b2_dynamicBody &&
           body_->IsEnabled() && !body_->IsAwake() && !body_->GetFixtureList() &&
           !body_->GetJointList() && body_->GetLocalCenter() == b2Vec2_zero;
}

void Body::applySettings() {
    if (!simulated()) return;
    body_->SetType(simulatedType(type_));
    body_->SetLinearDamping(std::max(0.0f, linearDrag_));
    body_->SetAngularDamping(std::max(0.0f, angularDrag_));
    body_->SetFixedRotation(fixedRotation_);
    body_->SetBullet(continuous_);
    // Comes last because SetType and SetFixedRotation make Box2D recompute the mass from the
    // fixtures, which would overwrite the mass set here.
    updateMass();
}

void Body::updateMass() {
    if (!simulated() || body_->GetType() != b2_dynamicBody) return;
    // Starting again from the fixtures keeps repeated calls from scaling an already scaled result.
    body_->ResetMassData();
    b2MassData data;
    body_->GetMassData(&data);
    // NaN fails both comparisons, so it also falls back to 1.
    const float wanted = mass_ >= kLightestMass && mass_ <= kHeaviestMass ? mass_ : 1.0f;
    bool anySolid = false;
    for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
        anySolid = anySolid || f->GetDensity() > 0.0f;
    if (!anySolid) {
        // Only triggers (or nothing): their shapes still give the body its inertia.
        data = b2MassData{};
        data.center = b2Vec2_zero;
        for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
            b2MassData piece;
            f->GetShape()->ComputeMass(&piece, 1.0f);
            // Skips pieces without area; as the first piece, one would make the next line divide
            // by zero.
            if (!(piece.mass > 0.0f)) continue;
            // Running average weighted by area, taken before data.mass grows. A piece of mass 1 at
            // x = 0, then one of mass 3 at x = 4, gives (0 + 12) / 4 = 3.
            data.center = (1.0f / (data.mass + piece.mass)) *
                          (data.mass * data.center + piece.mass * piece.center);
            data.mass += piece.mass;
            data.I += piece.I;
        }
        // With no area at all, a small inertia is made up: a wanted mass of 2 gets 0.02.
        if (!(data.mass > 0.0f)) data = {wanted, b2Vec2_zero, wanted * 0.01f};
    }
    // Inertia grows in proportion to mass for the same shape, and needs the old mass, so it is
    // scaled first. Mass 4 with inertia 2, wanted mass 1, gives inertia 0.5.
    data.I *= wanted / data.mass;
    data.mass = wanted;
    body_->SetMassData(&data);
}

bool Body::sleeping() const {
    return parked_ || (body_ && body_->IsEnabled() && !body_->IsAwake());
}

void Body::onEnable() {
    if (!ensureCreated()) return;
    body_->SetEnabled(true);
    world_->noteShapesChanged(*body_);
    adoptColliders();
    // A body put back from rest is still asleep, so it is woken explicitly.
    world_->wake(*body_);
}

void Body::onDisable() {
    if (!simulated()) return;
    std::vector<PhysicsWorld::TouchingPair> exits;
    // Pairs are collected while the body is still enabled, since disabling drops its Box2D
    // contacts. The exits go out last, when the body is already off. Unlike destruction, disabling
    // keeps the collider list.
    for (Collider* collider : colliders_) world_->takePairsOf(*collider, &exits);
    body_->SetEnabled(false);
    world_->noteShapesChanged(*body_);
    world_->movingBoundsChanged();
    world_->deliverExits(exits);
}

void Body::checkFields(std::vector<FieldProblem>& problems) const {
    // Written as a negated range so that NaN is reported too.
    if (!(mass_ >= kLightestMass && mass_ <= kHeaviestMass))
        problems.push_back({"mass", "the mass must be a number from 0.000001 to 1000000"});
    if (!(linearDrag_ >= 0.0f && linearDrag_ <= kMostDrag))
        problems.push_back({"linearDrag", "the drag must be a number from 0 to 1000000"});
    if (!(angularDrag_ >= 0.0f && angularDrag_ <= kMostDrag))
        problems.push_back({"angularDrag", "the drag must be a number from 0 to 1000000"});
}

void Body::attach(Collider& collider) {
    colliders_.push_back(&collider);
}

void Body::detach(Collider& collider) {
    std::erase(colliders_, &collider);
}

void Body::adoptColliders() {
    std::vector<Collider*> below;
    object().getComponentsInChildren(below);
    for (Collider* collider : below)
        if (collider->inWorld() && collider->body_ != this &&
            collider->object().getComponentInParent<Body>() == this)
            collider->bindTo(this);
}

// Clears each collider directly instead of calling detach(), which would erase from the list being
// walked.
void Body::releaseColliders() {
    // The simulated body takes its fixtures with it.
    for (Collider* collider : colliders_) {
        collider->fixtures_.clear();
        collider->body_ = nullptr;
        collider->syncedParent_ = nullptr;  // rebinds at the next step if it is still in the world
    }
    colliders_.clear();
}

void Body::addForce(Vec2 force) {
    // A force that is not finite is dropped, as it would spoil the velocity for good. The last
    // argument wakes the body.
    if (simulated() && finite(force)) body_->ApplyForceToCenter(toMetres(force), true);
}

void Body::addRelativeForce(Vec2 localForce) {
    addForce(rotate(localForce, object().rotation()));
}

void Body::addImpulse(Vec2 impulse) {
    if (simulated() && finite(impulse)) body_->ApplyLinearImpulseToCenter(toMetres(impulse), true);
}

void Body::addRelativeImpulse(Vec2 localImpulse) {
    addImpulse(rotate(localImpulse, object().rotation()));
}

void Body::addTorqueImpulse(float impulse) {
    // Angular impulse holds length squared, hence k twice. If k were 0.5, an impulse of 8 would go
    // in as 2.
    if (simulated() && std::isfinite(impulse)) body_->ApplyAngularImpulse(impulse * k * k, true);
}

// Out of the simulation, a body rests: it has no velocity.
Vec2 Body::velocity() const {
    if (!body_) return {};
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x / k, v.y / k};
}

void Body::setVelocity(Vec2 velocity) {
    if (simulated() && finite(velocity)) body_->SetLinearVelocity(toMetres(velocity));
}

float Body::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : 0.0f;
}

void Body::setAngularVelocity(float degreesPerSecond) {
    if (simulated() && std::isfinite(degreesPerSecond))
        body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

float Body::inertia() const {
    // Reads the stored value, so a parked body stays parked; dividing by k squared undoes the
    // scaling of lengths.
    if (parked_) return rest_.inertia / (k * k);
    return body_ ? body_->GetInertia() / (k * k) : 0.0f;
}

void Body::setMass(float mass) {
    mass_ = mass;
    updateMass();
}

void Body::setBodyType(BodyType type) {
    type_ = type;
    applySettings();
}

void Body::setLinearDrag(float drag) {
    linearDrag_ = drag;
    if (simulated()) body_->SetLinearDamping(std::max(0.0f, drag));
}

void Body::setAngularDrag(float drag) {
    angularDrag_ = drag;
    if (simulated()) body_->SetAngularDamping(std::max(0.0f, drag));
}

void Body::setFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (!simulated()) return;
    body_->SetFixedRotation(fixed);
    // Box2D recomputes the mass when this flag changes, so the wanted mass is set again.
    updateMass();
}

void Body::setContinuous(bool continuous) {
    // The same flag selects the bodies whose triggers PhysicsWorld::sweepContinuous() sweeps.
    continuous_ = continuous;
    if (simulated()) body_->SetBullet(continuous);
}

void Body::describe(Describer& v) {
    v.field("bodyType", type_, {"Dynamic", "Kinematic", "Static"});
    v.field("mass", mass_);
    v.field("linearDrag", linearDrag_);
    v.field("angularDrag", angularDrag_);
    v.field("fixedRotation", fixedRotation_);
    v.field("continuous", continuous_);
}

}  // namespace engine
