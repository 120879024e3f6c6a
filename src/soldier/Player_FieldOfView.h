#pragma once
// The player's eyes, on the outer soldier object: the view cone and the grenade-force cone drawn
// around the soldier, and at every physics tick which enemies it sees (their icons shown) and
// which it does not (hidden). Switched off for good when the soldier dies.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/draw/FilledImage.h"
#include "engine/physics/Collider.h"

namespace Tarvolin {

class Soldier_Control;

class Player_FieldOfView final : public engine::Component {
    ENGINE_COMPONENT(Player_FieldOfView)
public:
    void describe(engine::Describer& v);

    void checkFields(std::vector<engine::FieldProblem>& problems) const override;
    void onCreate() override;
    void onFrameTick() override;
    void onPhysicsTick() override;

    bool fieldOfViewDraw = false;
    engine::Ref<engine::SceneObject> myRotationTransform;
    engine::LayerMask TargetLayer;
    std::string targetTag;
    float viewRange = 0.0f;
    float viewAngel = 0.0f;
    engine::Ref<engine::FilledImage> fieldImage;
    float viewForceAngel = 0.0f;
    float viewForceRange = 0.0f;
    bool fieldOfViewForceDraw = false;
    engine::Ref<engine::FilledImage> grenadeForceImage;

private:
    /// In the cone and not hidden behind anything on the target layers.
    bool sees(const engine::SceneObject& watched) const;

    engine::Ref<Soldier_Control> soldierControl;
    std::vector<engine::Collider*> nearby_;  // reused by every look
};

}  // namespace Tarvolin
