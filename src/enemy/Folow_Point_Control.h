#pragma once
// The movement brain of an enemy soldier, on the enemy root: walks the route of placed points,
// holds a post and looks around, turns toward whatever it must face, pushes the body, goes around
// blocks, tables, walls and other soldiers, hears the target's shots and grenades, investigates,
// and raises the level alarm. Vision, bullets and death change its public flags from outside.

#include <vector>

#include "enemy/Enemy_Control.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "world/Scene_Control.h"

namespace Tarvolin {

class Enemy_FieldOfView;

class Folow_Point_Control final : public engine::Component {
    ENGINE_COMPONENT(Folow_Point_Control)
public:
    template <class V>
    void describe(V& v) {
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
        v.routine("NextTarget", &Folow_Point_Control::NextTarget);
        v.routine("ChangeTarget", &Folow_Point_Control::ChangeTarget);
        v.routine("enterWall", &Folow_Point_Control::enterWall);
        v.routine("Alert", &Folow_Point_Control::Alert);
        v.routine("EnemyAlert", &Folow_Point_Control::EnemyAlert);
    }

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
    std::vector<engine::Collider*> heard_;  // reused by every hearing query
};

}  // namespace Tarvolin
