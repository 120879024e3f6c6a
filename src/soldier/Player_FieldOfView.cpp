#include "soldier/Player_FieldOfView.h"

#include <cmath>

#include "enemy/Enemy_Icon_Control.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "soldier/Soldier_Control.h"
#include "world/soldiers/ViewCone.h"

namespace Tarvolin {

namespace {

// The grenade-force cone picture is drawn for a throw of 13.
constexpr float kForceConePictureRadius = 13.0f;

void markSeen(Enemy_Icon_Control& icon, engine::SceneObject* observer) {
    icon.Hide = observer == nullptr;
    icon.playerTransform = observer;
}

}  // namespace

void Player_FieldOfView::describe(engine::Describer& v) {
    v.field("fieldOfViewDraw", fieldOfViewDraw);
    v.field("myRotationTransform", myRotationTransform);
    v.field("TargetLayer", TargetLayer);
    v.field("targetTag", targetTag);
    v.field("viewRange", viewRange);
    v.field("viewAngel", viewAngel);
    v.field("fieldImage", fieldImage);
    v.field("viewForceAngel", viewForceAngel);
    v.field("viewForceRange", viewForceRange);
    v.field("fieldOfViewForceDraw", fieldOfViewForceDraw);
    v.field("grenadeForceImage", grenadeForceImage);
    v.state("soldierControl", soldierControl);
}

void Player_FieldOfView::checkFields(std::vector<engine::FieldProblem>& problems) const {
    if (!myRotationTransform)
        problems.push_back(
            {"myRotationTransform",
             "the eye is not set: the object whose up axis the soldier looks along"});
    if (targetTag.empty())
        problems.push_back({"targetTag", "the tag of the enemies to watch is not set"});
    // NaN compares false with everything, so the sign test alone would let it through.
    if (!std::isfinite(viewRange) || viewRange < 0.0f)
        problems.push_back({"viewRange", "the view range must be zero or positive"});
}

void Player_FieldOfView::onCreate() {
    fieldOfViewForceDraw = false;
    soldierControl = object().getComponentInChildren<Soldier_Control>();
}

// ---------------------------------------------------------------------------------------------
// Frame tick: the two cones

void Player_FieldOfView::onFrameTick() {
    if (fieldOfViewDraw && fieldImage)
        showViewCone(*fieldImage, viewRange, kViewConePictureRadius, viewAngel);
    else
        hideViewCone(fieldImage.get());

    if (fieldOfViewForceDraw && grenadeForceImage)
        showViewCone(*grenadeForceImage, viewForceRange, kForceConePictureRadius, viewForceAngel);
    else
        hideViewCone(grenadeForceImage.get());

    // Comes last so that nothing above can show a cone again in the same tick.
    if (soldierControl && soldierControl->DeathTest) {
        if (fieldImage) fieldImage->setEnabled(false);
        if (grenadeForceImage) grenadeForceImage->setEnabled(false);
        setEnabled(false);
    }
}

// ---------------------------------------------------------------------------------------------
// Physics tick: which enemies the soldier sees

// Walls, doors and the rest on the target layers only block the sight rays: the search looks
// only among the colliders of the watched tag.
void Player_FieldOfView::onPhysicsTick() {
    scene().physics().overlapCircle(object().position().xy(), viewRange, TargetLayer, targetTag, {},
                                    nearby_);
    for (engine::Collider* collider : nearby_) {
        engine::SceneObject& watched = collider->object();
        if (Enemy_Icon_Control* icon = watched.getComponent<Enemy_Icon_Control>())
            markSeen(*icon, sees(watched) ? &object() : nullptr);
    }
}

bool Player_FieldOfView::sees(const engine::SceneObject& watched) const {
    const engine::SceneObject& eye = myRotationTransform ? *myRotationTransform : object();
    const engine::Vec2 there = watched.position().xy();
    const engine::Vec2 toWatched = there - eye.position().xy();
    if (toWatched.length() > viewRange || engine::angleBetween(toWatched, eye.up()) > viewAngel)
        return false;

    const engine::Vec2 here = object().position().xy();
    // The ray stops one view range past the watched soldier: its own collider, centred on it, is
    // met long before, and what lies farther cannot hide it.
    const float reach = engine::distance(there, here) + viewRange;
    const std::optional<engine::RayHit> sight =
        scene().physics().raycast(here, there - here, reach, TargetLayer);
    return sight && sight->collider->object().compareTag(targetTag);
}

}  // namespace Tarvolin
