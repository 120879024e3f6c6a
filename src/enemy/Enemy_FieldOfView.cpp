#include "enemy/Enemy_FieldOfView.h"

#include <algorithm>
#include <cmath>

#include "enemy/Enemy_Control.h"
#include "enemy/Enemy_Icon_Control.h"
#include "enemy/Folow_Point_Control.h"
#include "engine/content/Project.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/draw/FilledImage.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "soldier/Soldier_Control.h"
#include "world/Mission_Record.h"
#include "world/Scene_Control.h"
#include "world/WorldNames.h"
#include "world/soldiers/ViewCone.h"

namespace Tarvolin {

namespace {

bool targetIsDead(const engine::SceneObject& target) {
    const engine::SceneObject* soldier = target.findChild(Parts::SoldierDefault);
    const Soldier_Control* control = soldier ? soldier->getComponent<Soldier_Control>() : nullptr;
    return control && control->DeathTest;
}

bool allyIsDead(const engine::SceneObject& ally) {
    const Enemy_Control* control = ally.getComponentInChildren<Enemy_Control>();
    return control && control->DeathTest;
}

}  // namespace

void Enemy_FieldOfView::describe(engine::Describer& v) {
    v.state("startCoroutine", startCoroutine);
    v.state("Aim", Aim);
    v.state("TargetDeath", TargetDeath);
    v.state("folow_point_control", folow_point_control);
    v.state("enemy_Control", enemy_Control);
    v.state("sceneControl", sceneControl);
    v.state("lastView", lastView);
    v.field("fieldOfViewDraw", fieldOfViewDraw);
    v.field("TargetLayer", TargetLayer);
    v.field("targetTag", targetTag);
    v.field("allyTag", allyTag);
    v.field("viewRange", viewRange);
    v.field("viewAngel", viewAngel);
    v.field("fieldImage", fieldImage);
    v.field("Death", Death);
    v.field("myRotationTransform", myRotationTransform);
    v.routine("waitTarget", &Enemy_FieldOfView::waitTarget);
}

void Enemy_FieldOfView::checkFields(std::vector<engine::FieldProblem>& problems) const {
    if (!myRotationTransform)
        problems.push_back(
            {"myRotationTransform",
             "the eye is not set: the object whose up axis the soldier looks along"});
    if (targetTag.empty())
        problems.push_back({"targetTag", "the tag of the soldier's foes is not set"});
}

// ---------------------------------------------------------------------------------------------
// Set-up

void Enemy_FieldOfView::onStart() {
    viewRange = kForcedViewRange;
    viewAngel = kForcedViewAngel;
    sceneControl = Scene_Control::find(scene());
    folow_point_control = object().getComponent<Folow_Point_Control>();
    enemy_Control = object().getComponentInChildren<Enemy_Control>();
    enemy_IconControl = object().getComponent<Enemy_Icon_Control>();

    const std::optional<int> corpses = scene().project().layerByName(Layers::DeathName);
    corpseLayer_ = corpses ? engine::LayerMask::of(*corpses) : engine::LayerMask{};
    // The living allies' marks lie on the layer of this soldier's own.
    const int marks = enemy_Control ? enemy_Control->object().layer() : -1;
    corpseSight_ = TargetLayer;
    if (marks >= 0 && marks < 32) corpseSight_.bits &= ~engine::LayerMask::of(marks).bits;
    corpseSight_.bits |= corpseLayer_.bits;
}

// ---------------------------------------------------------------------------------------------
// Frame tick: the cone image

// Each handle is read once a frame: the cone's picture does not go while the tick runs.
void Enemy_FieldOfView::onFrameTick() {
    engine::FilledImage* image = fieldImage.get();
    if (Death) {
        if (image) image->setEnabled(false);
        setEnabled(false);
    }
    if (image) updateConeImage(*image);
    const Enemy_Icon_Control* icon = enemy_IconControl.get();
    if (icon && icon->enabled() && image) image->setEnabled(!icon->Hide);
    if (TargetDeath && Aim && !startCoroutine) start("waitTarget");
}

void Enemy_FieldOfView::updateConeImage(engine::FilledImage& image) {
    if (fieldOfViewDraw && !Death)
        showViewCone(image, viewRange, kViewConePictureRadius, viewAngel);
    else
        hideViewCone(&image);
}

// ---------------------------------------------------------------------------------------------
// Physics tick: the look

// A candidate is a collider whose object stands inside the view circle. A collider that only
// reaches into the circle with its edge is no candidate: otherwise a target walking out of the
// circle would be found "outside the cone" in the band between its centre and its edge, and given
// up, where a soldier must keep following a target that leaves its view circle.
//
// Dead allies only matter while no alarm is raised. Both searches are made before either look,
// and each looks only among the colliders of its tag: walls, doors and living allies on these
// layers only ever block rays.
void Enemy_FieldOfView::onPhysicsTick() {
    const engine::Vec2 here = object().position().xy();
    const bool corpsesMatter = sceneControl && !sceneControl->Alarm;
    const auto standsInside = [&](const engine::Collider& collider) {
        return engine::distance(collider.object().position().xy(), here) <= viewRange;
    };
    engine::PhysicsWorld& physics = scene().physics();
    physics.overlapCircle(here, viewRange, TargetLayer, targetTag, standsInside, targets_);
    if (corpsesMatter)
        physics.overlapCircle(here, viewRange, corpseLayer_, allyTag, standsInside, corpses_);
    for (const engine::Collider* target : targets_) look(target->object());

    if (!corpsesMatter || sceneControl->Alarm) return;
    for (const engine::Collider* corpse : corpses_) lookAtCorpse(corpse->object());
}

bool Enemy_FieldOfView::insideCone(engine::Vec2 candidatePosition) const {
    const engine::SceneObject& eye = myRotationTransform ? *myRotationTransform : object();
    const engine::Vec2 toCandidate = candidatePosition - eye.position().xy();
    return toCandidate.length() <= viewRange &&
           engine::angleBetween(toCandidate, eye.up()) <= viewAngel;
}

bool Enemy_FieldOfView::isDeadAlly(const engine::SceneObject& o) const {
    return (o.compareTag(allyTag) || o.compareTag(Tags::Death)) && allyIsDead(o);
}

void Enemy_FieldOfView::loseSightOfTarget() {
    if (Aim && !startCoroutine) start("waitTarget");
}

// A living ally on the view circle's layers only ever blocks a ray: it is no candidate, and
// onPhysicsTick looks only at candidates with the target's tag.
void Enemy_FieldOfView::look(const engine::SceneObject& candidate) {
    const engine::Vec2 there = candidate.position().xy();
    if (!insideCone(there)) {
        loseSightOfTarget();
        return;
    }
    const engine::Vec2 here = object().position().xy();
    // The sight ray stops one view range past the candidate: its own collider, centred on it, is
    // met long before, and whatever lies farther cannot change what the soldier makes of it.
    const float reach = engine::distance(there, here) + viewRange;
    const std::optional<engine::RayHit> sight =
        scene().physics().raycast(here, there - here, reach, TargetLayer);
    engine::SceneObject* hit = sight ? &sight->collider->object() : nullptr;
    if (hit && hit->compareTag(targetTag))
        seeTarget(*hit, sight->distance);
    else
        loseSightOfTarget();
}

void Enemy_FieldOfView::lookAtCorpse(const engine::SceneObject& corpse) {
    if (!allyIsDead(corpse) || !folow_point_control) return;
    const engine::Vec2 there = corpse.position().xy();
    if (!insideCone(there)) return;
    const engine::Vec2 here = object().position().xy();
    const float reach = engine::distance(there, here) + viewRange;
    const std::optional<engine::RayHit> sight =
        scene().physics().raycast(here, there - here, reach, corpseSight_);
    if (!sight) return;
    engine::SceneObject& hit = sight->collider->object();
    if (hit.compareTag(targetTag))
        seeTarget(hit, sight->distance);  // the target stands between: it is the one to aim at
    else if (isDeadAlly(hit))
        folow_point_control->start("EnemyAlert");
}

void Enemy_FieldOfView::seeTarget(engine::SceneObject& target, float distance) {
    TargetDeath = targetIsDead(target);
    if (folow_point_control) {
        folow_point_control->targetInSight = true;
        folow_point_control->AimTarget = &target;
    }
    if (startCoroutine) {
        if (folow_point_control) folow_point_control->targetHide = false;
        stop("waitTarget");
        startCoroutine = false;
    }
    if (Aim && enemy_Control) enemy_Control->TargetIn = true;
    if (distance <= viewRange && !Aim) {
        Aim = true;
        if (Mission_Record* record = Mission_Record::find(scene())) record->playerSeen();
        TargetDeath = false;
        if (enemy_Control) {
            enemy_Control->AimWeapon();
            enemy_Control->TargetIn = true;
        }
    }
    if (distance > viewRange && Aim) {
        if (enemy_Control) enemy_Control->TargetIn = false;
        if (!startCoroutine) start("waitTarget");
    }
}

engine::Routine Enemy_FieldOfView::waitTarget() {
    startCoroutine = true;
    if (enemy_Control) enemy_Control->TargetIn = false;
    if (folow_point_control) folow_point_control->targetHide = true;
    co_await engine::wait(5.0f);
    Aim = false;
    if (folow_point_control) {
        folow_point_control->targetHide = false;
        folow_point_control->targetInSight = false;
    }
    if (enemy_Control) enemy_Control->AimWeapon();
    TargetDeath = false;
    startCoroutine = false;
}

}  // namespace Tarvolin
