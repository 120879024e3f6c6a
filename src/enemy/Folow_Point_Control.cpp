/*
 * Steers a soldier through shared state: `curentTarget` is what it faces, `lastTarget` the route
 * point it goes back to, and a set of flags switches walking, looking around and detours. The
 * frame tick measures distances, reads sight and alarm and sets those flags; the physics tick
 * turns them into rotation and a push. Collisions and sounds start timed routines that borrow
 * `curentTarget` and choose it anew when they end. `onStart` has to run first, since it finds the
 * components and the first route point. With an empty route both ticks return at once.
 */
#include "enemy/Folow_Point_Control.h"

#include <algorithm>
#include <cmath>

#include "enemy/Enemy_Control.h"
#include "enemy/Enemy_FieldOfView.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "world/Scene_Control.h"
#include "world/SoundCaptions.h"
#include "world/WorldNames.h"
#include "world/soldiers/SoldierMechanics.h"

namespace Tarvolin {

namespace {

constexpr float kArrivalDistance = 1.5f;
// The gap between these two distances keeps a soldier at the edge from flickering between standing
// and walking: at 30.5 it goes on with whatever it was doing.
constexpr float kStandDistance = 30.0f;
constexpr float kFollowDistance = 31.0f;
// Counted in physics ticks, not seconds.
constexpr int kLookAroundTicks = 100;
constexpr float kLookAroundSpeed = 25.0f;
constexpr float kAlarmLookAroundSpeed = 300.0f;
constexpr float kSidestepTurnSpeed = 200.0f;
constexpr float kSoundTurnSpeed = 200.0f;

}  // namespace

void Folow_Point_Control::describe(engine::Describer& v) {
    v.state("SoldierRigidBody", SoldierRigidBody);
    v.field("PointRouts", PointRouts);
    v.state("pointInt", pointInt);
    v.state("waitFinde", waitFinde);
    v.state("rememberHP", rememberHP);
    v.field("moveSpeed", moveSpeed);
    v.field("aimMoveSpeed", aimMoveSpeed);
    v.state("setMoveSpeed", setMoveSpeed);
    v.field("rotateSpeed", rotateSpeed);
    v.state("curentTarget", curentTarget);
    v.state("lastTarget", lastTarget);
    v.field("AimTarget", AimTarget);
    v.field("targetInSight", targetInSight);
    v.field("targetHide", targetHide);
    v.field("death", death);
    v.field("Alarm", Alarm);
    v.field("SoundAlarm", SoundAlarm);
    v.field("alarmPath", alarmPath);
    v.state("dist", dist);
    v.state("distLastTarget", distLastTarget);
    v.state("z", z);
    v.state("randomRotation", randomRotation);
    v.state("moveToTarget", moveToTarget);
    v.state("findEnemy", findEnemy);
    v.state("moveBlock", moveBlock);
    v.state("testNextTarget", testNextTarget);
    v.state("coveringTest", coveringTest);
    v.state("setMove", setMove);
    v.state("bypass", bypass);
    v.state("enemyAlert", enemyAlert);
    v.state("anim", anim);
    v.state("enemyControl", enemyControl);
    v.state("sceneControl", sceneControl);
    v.state("WallPass", WallPass);
    v.state("SetGameobject", SetGameobject);
    // EnemyFieldOfView is left out of the dump: its class describes this one.
    v.field("WallPassLayer", WallPassLayer);
    v.field("TargetCheckLayer", TargetCheckLayer);
    // `start` and `stop` name the routines by these strings, so a routine renamed here must be
    // renamed in those calls too.
    v.routine("NextTarget", &Folow_Point_Control::NextTarget);
    v.routine("ChangeTarget", &Folow_Point_Control::ChangeTarget);
    v.routine("enterWall", &Folow_Point_Control::enterWall);
    v.routine("Alert", &Folow_Point_Control::Alert);
    v.routine("EnemyAlert", &Folow_Point_Control::EnemyAlert);
}

void Folow_Point_Control::checkFields(std::vector<engine::FieldProblem>& problems) const {
    for (std::size_t i = 0; i < PointRouts.size(); ++i)
        if (!PointRouts[i])
            problems.push_back(
                {"PointRouts", "route point " + std::to_string(i + 1) + " is empty"});
    // Zero passes and makes a soldier that cannot turn; NaN and infinity are reported along with
    // negative values, as `isfinite` is false for both.
    if (!(rotateSpeed >= 0.0f && std::isfinite(rotateSpeed)))
        problems.push_back({"rotateSpeed", "the turning speed must be zero or positive"});
    if (!(moveSpeed >= 0.0f && std::isfinite(moveSpeed)))
        problems.push_back({"moveSpeed", "the push strength must be zero or positive"});
    if (!(aimMoveSpeed >= 0.0f && std::isfinite(aimMoveSpeed)))
        problems.push_back({"aimMoveSpeed", "the push strength must be zero or positive"});
}

// ---------------------------------------------------------------------------------------------
// Set-up

void Folow_Point_Control::onStart() {
    enemyAlert = false;
    // Starting at 10 rather than above the limit, the first 91 look-around ticks turn toward
    // whatever `randomRotation` already holds, before a new facing is drawn.
    waitFinde = 10;
    SoundAlarm = false;
    findEnemy = false;
    moveBlock = false;
    testNextTarget = false;
    coveringTest = false;
    moveToTarget = true;
    targetInSight = false;

    // `pointInt` is the index of the point to take next, so heading for point 0 leaves it at 1. On
    // a route of one point it equals the route's size at once, which the alarm path code reads as
    // the end of the path.
    if (!curentTarget && !PointRouts.empty()) {
        pointInt = 0;
        curentTarget = PointRouts[0];
        lastTarget = PointRouts[0];
        pointInt = 1;
    } else if (PointRouts.empty()) {
        scene().log().error(
            "Enemy Soldier: Transform (point 1) not found. Please add one to the script");
    }
    // A lone point or an alarm path is held as a post: `coveringTest` keeps `advanceRoute` from
    // moving on and lets `keepToRoute` begin the look-around on arrival.
    if (PointRouts.size() == 1 || alarmPath) coveringTest = true;

    anim = object().getComponentInChildren<engine::Animator>();
    SoldierRigidBody = object().getComponent<engine::Body>();
    enemyControl = object().getComponentInChildren<Enemy_Control>();
    EnemyFieldOfView = object().getComponent<Enemy_FieldOfView>();
    sceneControl = Scene_Control::find(scene());
    // The passages are gathered once, so one that gets the tag later is not considered for a
    // detour.
    std::vector<engine::SceneObject*> passages;
    scene().findAllWithTag(Tags::WallPass, passages);
    WallPass.assign(passages.begin(), passages.end());

    if (enemyControl) rememberHP = enemyControl->HP;
}

// ---------------------------------------------------------------------------------------------
// Frame tick

void Folow_Point_Control::onFrameTick() {
    if (PointRouts.empty()) return;
    // The order matters: the alarm is noted before `resumeAlarmPath` reads it, and the distances
    // are measured before the route steps compare them.
    noticeAlarmAndWounds();
    measureDistances();
    resumeAlarmPath();
    advanceRoute();
    if (!targetInSight)
        keepToRoute();
    else if (!moveBlock)
        engageTarget();
    keepFightingDistance();
    showWalking();
}

void Folow_Point_Control::noticeAlarmAndWounds() {
    // The level's alarm is only copied one way, and nothing in this class clears the soldier's own
    // `Alarm` again.
    if (sceneControl && sceneControl->Alarm) Alarm = true;
    const int hp = enemyControl ? enemyControl->HP : rememberHP;
    // `rememberHP` moves only when the wound is noticed. A drop from 100 to 80 during a fight is
    // therefore still pending when sight is lost, and raises `Alarm` then, unless the soldier is
    // already looking around.
    if (hp < rememberHP && !targetInSight && !findEnemy) {
        Alarm = true;
        rememberHP = hp;
    }
}

void Folow_Point_Control::measureDistances() {
    const engine::Vec2 here = object().position().xy();
    // When a target is gone, the distance last measured stays in place.
    if (curentTarget) dist = engine::distance(curentTarget->position().xy(), here);
    if (lastTarget) distLastTarget = engine::distance(lastTarget->position().xy(), here);
}

/// Once the alarm sounds, a soldier on an alarm path leaves its post for the rest of the path.
void Folow_Point_Control::resumeAlarmPath() {
    // Clearing `coveringTest` lets `advanceRoute` take the next point. At the end of the path
    // `pointInt` equals the route's size (3 for three points), so this stops applying and the
    // soldier can hold its last post.
    if (Alarm && alarmPath && !SoundAlarm && pointInt != static_cast<int>(PointRouts.size())) {
        coveringTest = false;
        moveToTarget = true;
        findEnemy = false;
    }
}

void Folow_Point_Control::advanceRoute() {
    // `NextTarget` holds the guard `testNextTarget` for a second, so standing within 1.5 of the
    // point starts one routine and not one per frame.
    if (distLastTarget <= kArrivalDistance && !targetInSight && !coveringTest && !testNextTarget) {
        testNextTarget = true;
        start("NextTarget");
    }
}

/// Without the target in sight: look around at the post, or go back to the route.
void Folow_Point_Control::keepToRoute() {
    if (distLastTarget <= kArrivalDistance && coveringTest) {
        moveToTarget = false;
        findEnemy = true;
    }
    // Facing `AimTarget` without seeing it means that contact was lost, so the soldier heads back
    // to its route point. A detour still open is left alone, as its own routine picks the target
    // when it ends.
    if (curentTarget == AimTarget && !moveBlock) {
        moveToTarget = true;
        curentTarget = lastTarget;
        if (alarmPath) coveringTest = true;
    }
}

void Folow_Point_Control::engageTarget() {
    // The stopped wait would never clear its guard, and the route would never advance again.
    if (nextTargetRunning_ > 0) stop("NextTarget");
    nextTargetRunning_ = 0;
    testNextTarget = false;
    if (alertRunning_ > 0) stop("Alert");
    alertRunning_ = 0;
    // `Alert` would have cleared this on its last lines; once it is stopped, a flag left set would
    // go on withholding the push in the physics tick.
    SoundAlarm = false;
    findEnemy = false;
    curentTarget = AimTarget;
    // Only `onStart` clears `enemyAlert`, so the caption and the delayed level alarm belong to the
    // first sighting and do not repeat at later ones.
    if (!enemyAlert) {
        enemyAlert = true;
        start("EnemyAlert");
        scene().soundCues().raise(Captions::EnemySpottedYou, object().position().xy());
    }
}

void Folow_Point_Control::keepFightingDistance() {
    if (!targetInSight || curentTarget != AimTarget) return;
    if (dist <= kStandDistance) moveToTarget = false;
    if (dist > kFollowDistance) moveToTarget = true;
}

void Folow_Point_Control::showWalking() {
    if (moveToTarget && !targetHide) {
        setMove = true;
        if (anim)
            anim->setFloat("Speed", enemyControl && enemyControl->Aim ? 0.6f : 1.0f, speedSlot_);
    } else {
        setMove = false;
    }
}

// ---------------------------------------------------------------------------------------------
// Physics tick

void Folow_Point_Control::onPhysicsTick() {
    if (PointRouts.empty()) return;
    const bool aiming = enemyControl && enemyControl->Aim;
    setMoveSpeed = rampPushStrength(setMoveSpeed, aiming, moveSpeed, aimMoveSpeed);

    // Turning has three exclusive cases: facing a target or sidestepping here, looking around in
    // the branch below, and facing a sound in the block after it. `SoundAlarm` shuts out the first
    // two and is required by the third, so at most one of them turns the soldier in a tick.
    if (!findEnemy && !death && !targetHide && !SoundAlarm) {
        if (bypass) {
            turnToward(randomRotation, kSidestepTurnSpeed);
        } else if (const engine::SceneObject* facing = facingTarget()) {
            // With `Shield` set and the target in sight, the bearing is taken from the position of
            // `SpawnBullet` instead of the soldier's centre, which allows for the offset between
            // the two.
            const bool fromMuzzle =
                enemyControl && enemyControl->Shield && targetInSight && enemyControl->SpawnBullet;
            const engine::Vec2 origin =
                fromMuzzle ? enemyControl->SpawnBullet->position().xy() : object().position().xy();
            z = engine::bearing(origin, facing->position().xy());
            turnToward(z, rotateSpeed);
        }
    } else if (findEnemy && !targetInSight && !death && !SoundAlarm) {
        // The counter is reset to 0 and raised in the same tick, so each facing drawn here is kept
        // for 101 ticks. With a tick of 0.02 s that is 2.02 s, in which a calm soldier turns by
        // 50.5 degrees at most and may be given a new facing before it reaches the old one; with
        // `Alarm` set it can turn by up to 606.
        if (waitFinde > kLookAroundTicks) {
            waitFinde = 0;
            randomRotation = static_cast<float>(scene().random().range(0, 360));
        }
        ++waitFinde;
        turnToward(randomRotation, Alarm ? kAlarmLookAroundSpeed : kLookAroundSpeed);
    }

    if (!targetInSight && !death && SoundAlarm && !targetHide) {
        if (const engine::SceneObject* facing = facingTarget()) {
            z = engine::bearing(object().position().xy(), facing->position().xy());
            turnToward(z, kSoundTurnSpeed);
        }
    }

    // The push goes along the soldier's own up direction and not toward the target, so the turning
    // above decides where it walks. `Alarm` doubles the strength: 120 becomes 240.
    if (moveToTarget && !death && !SoundAlarm && !targetHide && SoldierRigidBody) {
        const float strength = Alarm ? 2.0f * setMoveSpeed : setMoveSpeed;
        SoldierRigidBody->addForce(object().up() * strength);
    }

    if (anim) anim->setBool("Move", setMove, moveSlot_);
}

const engine::SceneObject* Folow_Point_Control::facingTarget() const {
    // A target removed from the level (a grenade that went off) has no position any more: the
    // soldier turns toward its route point until the frame tick or a routine retargets it.
    if (curentTarget) return curentTarget.get();
    return lastTarget.get();
}

void Folow_Point_Control::turnToward(float facingAngle, float degreesPerSecond) {
    const float current = object().rotation();
    const float maxStep = degreesPerSecond * scene().time().deltaTime;
    // At 250 degrees a second and a tick of 0.02 s the step is capped at 5 degrees: a turn of 90
    // takes 18 ticks, and a last remainder of 3 is made in full without overshooting. The speed
    // must not be negative, since `std::clamp` needs a lower bound that is not above the upper
    // one.
    const float turn = std::clamp(shortestTurn(current, facingAngle), -maxStep, maxStep);
    if (turn != 0.0f) object().setRotation(current + turn);
}

// ---------------------------------------------------------------------------------------------
// Route routines

engine::Routine Folow_Point_Control::NextTarget() {
    ++nextTargetRunning_;
    const int n = static_cast<int>(PointRouts.size());
    int p = pointInt;
    // This pair of branches walks an ordinary route in a loop; the pair below walks an alarm path
    // once, and only with `Alarm` set. On an alarm path of three points, two arrivals take
    // `pointInt` from 1 to 3, and the third sets `coveringTest`, which makes the last point a
    // post.
    if (p < n && !alarmPath) {
        curentTarget = PointRouts[p];
        lastTarget = PointRouts[p];
        pointInt = p + 1;
    } else if (p == n && !alarmPath) {
        pointInt = 0;
        curentTarget = PointRouts[0];
        lastTarget = PointRouts[0];
    }
    p = pointInt;
    if (p < n && Alarm && alarmPath) {
        curentTarget = PointRouts[p];
        lastTarget = PointRouts[p];
        pointInt = p + 1;
    } else if (p == n && Alarm && alarmPath) {
        coveringTest = true;
    }
    co_await engine::wait(1.0f);
    testNextTarget = false;
    if (nextTargetRunning_ > 0) --nextTargetRunning_;
}

engine::Routine Folow_Point_Control::ChangeTarget() {
    co_await engine::wait(0.6f);
    bypass = false;
    // Sight is tested after the wait because the target may have been seen or lost in the
    // meantime. The detour ends here whether or not its point was reached.
    curentTarget = targetInSight ? AimTarget : lastTarget;
    moveBlock = false;
}

// ---------------------------------------------------------------------------------------------
// Obstacles and wall passages

void Folow_Point_Control::onCollisionEntered(const engine::Contact& contact) {
    // One detour at a time: further contacts are ignored until `moveBlock` is cleared, so a second
    // routine cannot cut the first one short.
    if (targetInSight || moveBlock || !contact.otherObject) return;
    engine::SceneObject& other = *contact.otherObject;
    if (other.compareTag(Tags::Block) || other.compareTag(Tags::Table)) {
        moveBlock = true;
        chooseEnterPoint(other);
        start("ChangeTarget");
    } else if (other.compareTag(Tags::RedTeam)) {
        // There is no point to walk to here, so `bypass` makes the physics tick turn toward this
        // random facing. At 200 degrees a second over 0.6 s the soldier turns by about 120 degrees
        // at most.
        randomRotation = static_cast<float>(scene().random().range(0, 360));
        moveBlock = true;
        bypass = true;
        start("ChangeTarget");
    } else if (other.compareTag(Tags::Wall)) {
        moveBlock = true;
        SetGameobject = nearestVisibleWallPass();
        if (SetGameobject) {
            curentTarget = SetGameobject;
            SetGameobject.reset();
        }
        // With no passage in sight the soldier keeps its way, and the detour still ends in 1 s:
        // it must not stay deaf to re-targeting for as long as it touches the wall.
        start("enterWall");
    }
}

void Folow_Point_Control::chooseEnterPoint(const engine::SceneObject& obstacle) {
    // If the child is not found, `curentTarget` becomes empty and `facingTarget` falls back to the
    // route point. An obstacle with no children, or with more than two, leaves the target as it
    // was.
    engine::SceneObject* first = obstacle.findChild(Parts::EnterPoint1);
    if (obstacle.childCount() == 1) {
        curentTarget = first;
    } else if (obstacle.childCount() == 2) {
        engine::SceneObject* second = obstacle.findChild(Parts::EnterPoint2);
        if (second && first) {
            const engine::Vec2 here = object().position().xy();
            const float toFirst = engine::distance(first->position().xy(), here);
            const float toSecond = engine::distance(second->position().xy(), here);
            curentTarget = toSecond < toFirst ? second : first;
        } else {
            curentTarget = first;
        }
    }
}

engine::SceneObject* Folow_Point_Control::nearestVisibleWallPass() const {
    const engine::Vec2 here = object().position().xy();
    const engine::PhysicsWorld& physics = scene().physics();
    float best = 0.0f;
    engine::SceneObject* chosen = nullptr;
    for (const engine::Ref<engine::SceneObject>& passage : WallPass) {
        if (!passage) continue;
        const engine::Vec2 there = passage->position().xy();
        // The first thing the ray meets on `WallPassLayer` must be the passage itself; another
        // collider of that layer in between hides it.
        const std::optional<engine::RayHit> hit =
            physics.raycast(here, there - here, engine::PhysicsWorld::kUnbounded, WallPassLayer);
        if (!hit || &hit->collider->object() != passage.get()) continue;
        const float d = engine::distance(there, here);
        // Zero stands for nothing chosen yet, so the first visible passage is taken at its own
        // distance: 12, 7 and 9 end with the one at 7.
        if (best == 0.0f || d < best) {
            best = d;
            chosen = passage.get();
        }
    }
    return chosen;
}

engine::Routine Folow_Point_Control::enterWall() {
    co_await engine::wait(1.0f);
    curentTarget = targetInSight ? AimTarget : lastTarget;
    moveBlock = false;
}

// ---------------------------------------------------------------------------------------------
// Hearing and alerts

void Folow_Point_Control::onTriggerStays(const engine::Contact& contact) {
    engine::SceneObject* circle = contact.otherObject;
    // `SoundAlarm` keeps an investigation that is under way from being started again by the same
    // or another wave.
    if (!circle || !circle->compareTag(Tags::SoundWave) || targetInSight || SoundAlarm) return;
    // The source is read from the hierarchy: a target's wave sits two levels below the object that
    // carries the target's tag, a grenade's wave directly below the grenade.
    engine::SceneObject* owner = circle->parent();
    engine::SceneObject* ownerRoot = owner ? owner->parent() : nullptr;
    if (ownerRoot && EnemyFieldOfView && ownerRoot->compareTag(EnemyFieldOfView->targetTag)) {
        hearTarget(*circle);
    } else if (owner && owner->compareTag(Tags::Grenade)) {
        investigate(*owner);
    }
}

void Folow_Point_Control::hearTarget(engine::SceneObject& circle) {
    const engine::Vec2 here = object().position().xy();
    engine::PhysicsWorld& physics = scene().physics();
    // The radius is unbounded, so this asks for a collider on `TargetCheckLayer` at whatever
    // distance. With none, the place of the sound is all there is to go by.
    const engine::Collider* first =
        physics.firstOverlapping(here, engine::PhysicsWorld::kUnbounded, TargetCheckLayer);
    if (!first) {
        investigate(circle);
        return;
    }
    const engine::SceneObject& found = first->object();
    // There is no null test here because `onTriggerStays` calls this only after finding
    // `EnemyFieldOfView` set.
    const std::string& targetTag = EnemyFieldOfView->targetTag;
    if (!found.compareTag(targetTag)) return;
    const std::optional<engine::RayHit> sight =
        physics.raycast(here, found.position().xy() - here, engine::PhysicsWorld::kUnbounded,
                        EnemyFieldOfView->TargetLayer);
    if (sight && sight->collider->object().compareTag(targetTag)) {
        engine::SceneObject* target = &sight->collider->object();
        // `AimTarget` must be set together with `targetInSight`, since `engageTarget` copies it
        // into `curentTarget` once the flag is up.
        curentTarget = target;
        AimTarget = target;
        targetInSight = true;
        Alarm = true;
    }
}

void Folow_Point_Control::investigate(engine::SceneObject& source) {
    // Both routines end by choosing `curentTarget` anew, so one left running would turn the
    // soldier away from the sound before the investigation is over.
    stop("ChangeTarget");
    stop("enterWall");
    SoundAlarm = true;
    curentTarget = &source;
    start("Alert");
    scene().soundCues().raise(Captions::EnemyAlerted, object().position().xy());
}

engine::Routine Folow_Point_Control::Alert() {
    ++alertRunning_;
    // Saved before it is cleared, so that a walking soldier walks on afterwards and one standing
    // at its post stays there.
    const bool lastSetMove = moveToTarget;
    // The investigation ends any detour the stopped ChangeTarget or enterWall left open, a
    // sidestep too: left set, it would send the soldier along a random facing for good.
    moveBlock = false;
    bypass = false;
    moveToTarget = false;
    co_await engine::wait(3.0f);
    findEnemy = false;
    // Tested after the wait, so a soldier whose `DeathTest` was set during these 3 s raises no
    // alarm. If the target comes into sight first, `engageTarget` stops this routine and the alarm
    // is left to `EnemyAlert`.
    if (enemyControl && !enemyControl->DeathTest && sceneControl) sceneControl->Alarm = true;
    SoundAlarm = false;
    curentTarget = targetInSight ? AimTarget : lastTarget;
    moveToTarget = lastSetMove;
    if (alertRunning_ > 0) --alertRunning_;
}

engine::Routine Folow_Point_Control::EnemyAlert() {
    // Nothing in this class stops this routine, so losing sight of the target within the 2 s does
    // not call the alarm off.
    co_await engine::wait(2.0f);
    if (enemyControl && !enemyControl->DeathTest && sceneControl) sceneControl->Alarm = true;
}

}  // namespace Tarvolin
