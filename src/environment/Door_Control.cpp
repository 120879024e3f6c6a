#include "environment/Door_Control.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Tarvolin {

namespace {

/// A rotation about the view axis as a unit quaternion (its z and w; x and y are 0).
struct TurnAboutZ {
    float z;
    float w;
};

TurnAboutZ quaternionOf(float degrees) {
    const float half = degrees * 0.5f * 3.14159265f / 180.0f;
    return {std::sin(half), std::cos(half)};
}

}  // namespace

void Door_Control::describe(engine::Describer& v) {
    v.field("RedTeamTag", RedTeamTag);
    v.field("BlueTeamTag", BlueTeamTag);
    v.state("Open", Open);
    v.state("Close", Close);
    v.state("StartRotation", StartRotation);
    v.field("rotationResetSpeed", rotationResetSpeed);
    v.routine("waitToClose", &Door_Control::waitToClose);
}

bool Door_Control::sameRotation(float a, float b) {
    const TurnAboutZ qa = quaternionOf(a);
    const TurnAboutZ qb = quaternionOf(b);
    const float dot = qa.z * qb.z + qa.w * qb.w;
    // q and -q are the same rotation: a door turned a full turn is at rest too.
    return std::fabs(dot) > kSameRotationDot;
}

void Door_Control::onCreate() {
    StartRotation = object().rotation();
}

void Door_Control::onFrameTick() {
    if (!sameRotation(object().rotation(), StartRotation) && !Open && !Close) start("waitToClose");
    if (Close) swingBack();
}

void Door_Control::swingBack() {
    // The share grows with the game clock itself: doors that should be seen swinging back set a
    // small rotationResetSpeed.
    const float t = std::clamp(scene().time().now * rotationResetSpeed, 0.0f, 1.0f);
    const float current = object().rotation();
    object().setRotation(current + engine::deltaAngle(current, StartRotation) * t);
    if (sameRotation(object().rotation(), StartRotation)) {
        Open = false;
        Close = false;
    }
}

void Door_Control::onCollisionStays(const engine::Contact& contact) {
    const engine::SceneObject* other = contact.otherBody ? contact.otherBody : contact.otherObject;
    if (!other) return;
    if (other->tag() != RedTeamTag && other->tag() != BlueTeamTag) return;
    Close = false;
    stop("waitToClose");
    start("waitToClose");
}

engine::Routine Door_Control::waitToClose() {
    Open = true;
    co_await engine::wait(kHoldSeconds);
    Close = true;
}

}  // namespace Tarvolin
