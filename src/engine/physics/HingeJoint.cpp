/*
 * Ties a body to another body, or to the world's ground body, with a Box2D revolute joint that
 * lives while the hinge is enabled. The connected body, anchor and limits are stored settings read
 * when the joint is created; of these, only the limits are also passed on to a live joint. When
 * creation fails, an error is logged and joint_ stays null, which the other methods take as having
 * no joint.
 */
#include "engine/physics/HingeJoint.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

HingeJoint::HingeJoint(const HingeJoint& other)
    : Component(other),
      connectedBody_(other.connectedBody_),
      anchor_(other.anchor_),
      useLimits_(other.useLimits_),
      lowerAngle_(other.lowerAngle_),
      upperAngle_(other.upperAngle_) {}

HingeJoint::~HingeJoint() {
    destroyJoint();
    if (world_) world_->removeJoint(*this);
}

void HingeJoint::onEnable() {
    createJoint();
}

void HingeJoint::onDisable() {
    destroyJoint();
    // world_ outlives the joint and is set before the pivot is checked, so this can run for a
    // hinge that is not registered.
    if (world_) world_->removeJoint(*this);
}

void HingeJoint::checkFields(std::vector<FieldProblem>& problems) const {
    // Equal angles pass and hold the hinge at one angle; NaN is reported because the comparison
    // fails.
    if (useLimits_ && !(lowerAngle_ <= upperAngle_))
        problems.push_back({"lowerAngle", "the lower angle must not exceed the upper angle"});
    const Body* other = connectedBody_.get();
    if (other && other == object().getComponentInParent<Body>())
        problems.push_back({"connectedBody",
                            "the hinge is connected to its own body: name another body, or none "
                            "to pin it to the world"});
}

void HingeJoint::createJoint() {
    if (joint_) return;
    Body* own = object().getComponentInParent<Body>();
    if (!own || !own->ensureCreated()) {
        scene().log().error("HingeJoint on " + object().path() + " has no Body to turn");
        return;
    }
    world_ = &scene().physics();
    Body* other = connectedBody_.get();
    // Null here means that a body was named but could not be created; naming none gives the ground
    // body.
    b2Body* pivot = other ? other->ensureCreated() : world_->groundBody();
    if (!pivot || pivot == own->body_) {
        scene().log().error("HingeJoint on " + object().path() +
                            ": connectedBody must be another active Body");
        return;
    }
    const Vec2 anchor = object().transformPoint(anchor_) * PhysicsWorld::kMetresPerUnit;
    b2RevoluteJointDef def;
    // Initialize takes the present poses as angle zero. The pivot goes first, so a positive angle
    // is this body turning counter-clockwise relative to it.
    def.Initialize(pivot, own->body_, b2Vec2(anchor.x, anchor.y));
    def.enableLimit = useLimits_;
    // Box2D needs lower <= upper, so reversed settings are swapped: 90 and -30 degrees become
    // about -0.52 and 1.57 radians.
    def.lowerAngle = std::min(lowerAngle_, upperAngle_) * kDegToRad;
    def.upperAngle = std::max(lowerAngle_, upperAngle_) * kDegToRad;
    joint_ = world_->world_->CreateJoint(&def);
    // Remembers the bodies actually joined, so connects() stays true to the joint if
    // connectedBody_ is changed later.
    own_ = own;
    connected_ = other;
    world_->addJoint(*this);
}

void HingeJoint::destroyJoint() {
    if (!joint_) return;
    world_->world_->DestroyJoint(joint_);
    joint_ = nullptr;
    own_ = nullptr;
    connected_ = nullptr;
}

float HingeJoint::angle() const {
    return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle() * kRadToDeg : 0.0f;
}

void HingeJoint::setLimits(bool use, float lowerDegrees, float upperDegrees) {
    useLimits_ = use;
    lowerAngle_ = lowerDegrees;
    upperAngle_ = upperDegrees;
    if (!joint_) return;
    auto* hinge = static_cast<b2RevoluteJoint*>(joint_);
    hinge->EnableLimit(use);
    hinge->SetLimits(std::min(lowerDegrees, upperDegrees) * kDegToRad,
                     std::max(lowerDegrees, upperDegrees) * kDegToRad);
}

Body* HingeJoint::connectedBody() const {
    return connectedBody_.get();
}

void HingeJoint::setConnectedBody(Body* body) {
    // A live joint keeps its present body; the new one is read the next time createJoint runs.
    connectedBody_ = body;
}

void HingeJoint::describe(Describer& v) {
    v.field("connectedBody", connectedBody_);
    v.field("anchor", anchor_);
    v.field("useLimits", useLimits_);
    v.field("lowerAngle", lowerAngle_);
    v.field("upperAngle", upperAngle_);
}

}  // namespace engine
