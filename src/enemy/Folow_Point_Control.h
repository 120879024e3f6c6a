#pragma once
// The movement brain of an enemy soldier, on the enemy root: walks the route of placed points,
// holds a post and looks around, turns toward whatever it must face, pushes the body, goes around
// blocks, tables, walls and other soldiers, hears the target's shots and grenades, investigates,
// and raises the level alarm. Vision, bullets and death change its public flags from outside.

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

namespace engine {
class Body;
class Collider;
}  // namespace engine

namespace Tarvolin {

class Enemy_Control;
class Enemy_FieldOfView;
class Scene_Control;

class Folow_Point_Control final : public engine::Component {
    ENGINE_COMPONENT(Folow_Point_Control)
public:
    void describe(engine::Describer& v);

    void onStart() override;
    void onFrameTick() override;
    void onPhysicsTick() override;
    void onCollisionEntered(const engine::Contact& contact) override;
    void onTriggerStays(const engine::Contact& contact) override;
    void checkFields(std::vector<engine::FieldProblem>& problems) const override;

    std::vector<engine::Ref<engine::SceneObject>> PointRouts;
    float moveSpeed = 120.0f;
    float aimMoveSpeed = 80.0f;
    float rotateSpeed = 250.0f;
    engine::Ref<engine::SceneObject> AimTarget;
    bool targetInSight = false;
    bool targetHide = false;
    bool death = false;
    bool Alarm = false;
    bool SoundAlarm = false;
    bool alarmPath = false;
    engine::LayerMask WallPassLayer;
    engine::LayerMask TargetCheckLayer;

private:
    engine::Routine NextTarget();
    engine::Routine ChangeTarget();
    engine::Routine enterWall();
    engine::Routine Alert();
    engine::Routine EnemyAlert();

    // Frame tick steps.
    void noticeAlarmAndWounds();
    void measureDistances();
    void resumeAlarmPath();
    void advanceRoute();
    void keepToRoute();
    void engageTarget();
    void keepFightingDistance();
    void showWalking();

    const engine::SceneObject* facingTarget() const;
    void turnToward(float facingAngle, float degreesPerSecond);
    void chooseEnterPoint(const engine::SceneObject& obstacle);
    engine::SceneObject* nearestVisibleWallPass() const;
    void hearTarget(engine::SceneObject& circle);
    void investigate(engine::SceneObject& source);

    engine::Ref<engine::Body> SoldierRigidBody;
    int pointInt = 0;
    int waitFinde = 0;
    int rememberHP = 0;
    float setMoveSpeed = 0.0f;
    engine::Ref<engine::SceneObject> curentTarget;
    engine::Ref<engine::SceneObject> lastTarget;
    float dist = 0.0f;
    float distLastTarget = 0.0f;
    float z = 0.0f;
    float randomRotation = 0.0f;
    bool moveToTarget = false;
    bool findEnemy = false;
    bool moveBlock = false;
    bool testNextTarget = false;
    bool coveringTest = false;
    bool setMove = false;
    bool bypass = false;
    bool enemyAlert = false;
    engine::Ref<engine::Animator> anim;
    engine::Ref<Enemy_Control> enemyControl;
    engine::Ref<Scene_Control> sceneControl;
    std::vector<engine::Ref<engine::SceneObject>> WallPass;
    engine::Ref<engine::SceneObject> SetGameobject;
    engine::Ref<Enemy_FieldOfView> EnemyFieldOfView;

    // Engaging stops these two every frame; the scheduler is asked only while one may run. Each
    // routine counts itself on its first line and off on its last; stopping them sets 0. A count
    // left over by routines ended otherwise only costs a stop that finds nothing.
    int nextTargetRunning_ = 0;
    int alertRunning_ = 0;
    // Where the animator keeps the two parameters set in every frame.
    engine::Animator::ParameterSlot speedSlot_;
    engine::Animator::ParameterSlot moveSlot_;
};

}  // namespace Tarvolin
