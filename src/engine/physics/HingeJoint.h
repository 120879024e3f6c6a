#pragma once
// Pins its body to another body (or to the world) at an anchor point, about which it turns freely
// or between two angles measured from the pose it had when the joint was made. Used for doors.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class b2Joint;

namespace engine {

class Body;
class PhysicsWorld;

class HingeJoint final : public Component {
    ENGINE_COMPONENT(HingeJoint)
public:
    void describe(Describer& v);

    HingeJoint() = default;
    /// Copies the settings; the copy makes its own joint when it becomes active.
    HingeJoint(const HingeJoint& other);
    ~HingeJoint() override;

    void onEnable() override;
    void onDisable() override;
    void checkFields(std::vector<FieldProblem>& problems) const override;

    /// Degrees turned from the pose the joint was made in, counter-clockwise positive.
    float angle() const;
    bool jointed() const { return joint_ != nullptr; }
    bool connects(const Body& body) const { return &body == own_ || &body == connected_; }

    Body* connectedBody() const;
    void setConnectedBody(Body* body);
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 anchor) { anchor_ = anchor; }
    bool useLimits() const { return useLimits_; }
    float lowerAngle() const { return lowerAngle_; }
    float upperAngle() const { return upperAngle_; }
    void setLimits(bool use, float lowerDegrees, float upperDegrees);

private:
    friend class PhysicsWorld;

    void createJoint();
    void destroyJoint();

    Ref<Body> connectedBody_;
    Vec2 anchor_;
    bool useLimits_ = false;
    float lowerAngle_ = 0.0f;
    float upperAngle_ = 0.0f;

    PhysicsWorld* world_ = nullptr;
    b2Joint* joint_ = nullptr;
    Body* own_ = nullptr;
    Body* connected_ = nullptr;
};

}  // namespace engine
