#pragma once
// The eye of an enemy soldier, on the enemy root: every physics tick it looks for the target and
// for allies inside its view circle, tests each against its cone and a sight ray, marks the
// soldier as engaging while the target is visible, gives the target up 5 s after losing it,
// notices dead allies, and draws the cone image the player sees.

#include <string>
#include <vector>

#include "enemy/Enemy_Control.h"
#include "enemy/Enemy_Icon_Control.h"
#include "enemy/Folow_Point_Control.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/draw/FilledImage.h"
#include "engine/physics/Collider.h"
#include "world/Scene_Control.h"

namespace Tarvolin {

class Enemy_FieldOfView final : public engine::Component {
    ENGINE_COMPONENT(Enemy_FieldOfView)
public:
    template <class V>
    void describe(V& v) {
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
    void look(engine::Collider& candidate);
    bool insideCone(engine::Vec2 candidatePosition) const;
    void startWaitTargetFor(const engine::SceneObject& candidate);
    void updateConeImage();

    bool startCoroutine = false;
    bool Aim = false;
    bool TargetDeath = false;
    engine::Ref<Folow_Point_Control> folow_point_control;
    engine::Ref<Enemy_Control> enemy_Control;
    engine::Ref<Enemy_Icon_Control> enemy_IconControl;
    engine::Ref<Scene_Control> sceneControl;
    engine::Ref<engine::SceneObject> lastView;
    std::vector<engine::Collider*> candidates_;  // reused by every look
};

}  // namespace Tarvolin
