#pragma once
// The enemy extraction point: a trigger zone that watches the VIP. While the VIP's own collider
// stands in it, the hub is told the VIP is ready to leave and counts down; once the hub says the
// VIP has left, the VIP is taken out of the level. A dead VIP withdraws the readiness.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace Tarvolin {

class Enemy_Control;
class Scene_Control;

class Extraction_Enemy_Control final : public engine::Component {
    ENGINE_COMPONENT(Extraction_Enemy_Control)
public:
    void describe(engine::Describer& v);

    void checkFields(std::vector<engine::FieldProblem>& problems) const override;
    void onStart() override;
    void onFrameTick() override;
    void onTriggerStays(const engine::Contact& contact) override;

    engine::Ref<engine::SceneObject> Target;

private:
    engine::Ref<Enemy_Control> targetEnemyControl;
    engine::Ref<Scene_Control> sceneControl;
};

}  // namespace Tarvolin
