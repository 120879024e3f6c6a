#pragma once
// The eye of an enemy soldier, on the enemy root: every physics tick it looks for the target and
// for allies inside its view circle, tests each against its cone and a sight ray, marks the
// soldier as engaging while the target is visible, gives the target up 5 s after losing it,
// notices dead allies, and draws the cone image the player sees.
//
// The dead lie on the corpses' layer, which the sight rays toward the target do not see: a corpse
// hides nobody. Before the alarm, a second look searches that layer for dead allies, each with a
// ray of its own that sees what blocks sight but no living ally's mark; a target met on the way
// is engaged, the dead ally only raises the alert and is never aimed at.

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Collider;
class FilledImage;
}  // namespace engine

namespace Tarvolin {

class Enemy_Control;
class Enemy_Icon_Control;
class Folow_Point_Control;
class Scene_Control;

class Enemy_FieldOfView final : public engine::Component {
    ENGINE_COMPONENT(Enemy_FieldOfView)
public:
    void describe(engine::Describer& v);

    void onStart() override;
    void onFrameTick() override;
    void onPhysicsTick() override;
    void checkFields(std::vector<engine::FieldProblem>& problems) const override;

    static constexpr float kForcedViewRange = 42.0f;
    static constexpr float kForcedViewAngel = 180.0f;

    bool fieldOfViewDraw = false;
    engine::LayerMask TargetLayer;
    std::string targetTag;
    std::string allyTag;
    float viewRange = 0.0f;
    float viewAngel = 0.0f;
    engine::Ref<engine::FilledImage> fieldImage;
    bool Death = false;
    engine::Ref<engine::SceneObject> myRotationTransform;

private:
    engine::Routine waitTarget();
    void look(const engine::SceneObject& candidate);
    void lookAtCorpse(const engine::SceneObject& corpse);
    void seeTarget(engine::SceneObject& target, float distance);
    void loseSightOfTarget();
    bool insideCone(engine::Vec2 candidatePosition) const;
    bool isDeadAlly(const engine::SceneObject& object) const;
    void updateConeImage(engine::FilledImage& image);

    bool startCoroutine = false;
    bool Aim = false;
    bool TargetDeath = false;
    engine::Ref<Folow_Point_Control> folow_point_control;
    engine::Ref<Enemy_Control> enemy_Control;
    engine::Ref<Enemy_Icon_Control> enemy_IconControl;
    engine::Ref<Scene_Control> sceneControl;
    engine::Ref<engine::SceneObject> lastView;
    std::vector<engine::Collider*> targets_;  // reused by every look
    std::vector<engine::Collider*> corpses_;
    engine::LayerMask corpseLayer_;  // where the dead lie, their marks included
    engine::LayerMask corpseSight_;  // what a ray toward a dead ally meets: no living ally's mark
};

}  // namespace Tarvolin
