#pragma once
// A swinging door on a hinge. Soldiers of either team push it open with their bodies; while one
// keeps touching it and for 4 s after the last touch it stays where it is, then it swings back to
// the rotation it was placed at.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Tarvolin {

class Door_Control final : public engine::Component {
    ENGINE_COMPONENT(Door_Control)
public:
    static constexpr float kHoldSeconds = 4.0f;
    /// Two rotations are the same when their unit quaternions' dot product exceeds this.
    static constexpr float kSameRotationDot = 0.999999f;

    void describe(engine::Describer& v);

    void onCreate() override;
    void onFrameTick() override;
    void onCollisionStays(const engine::Contact& contact) override;

    /// The rotations a and b (degrees about the view axis) compared as unit quaternions.
    static bool sameRotation(float a, float b);

    bool heldOpen() const { return Open; }
    bool swingingBack() const { return Close; }
    float restRotation() const { return StartRotation; }

    std::string RedTeamTag;
    std::string BlueTeamTag;
    float rotationResetSpeed = 1.0f;

private:
    engine::Routine waitToClose();
    void swingBack();

    bool Open = false;
    bool Close = false;
    float StartRotation = 0.0f;
};

}  // namespace Tarvolin
