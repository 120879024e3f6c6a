#pragma once
// Watches one enemy's HP: once it is 0 or less, reveals an object of the level and marks the
// success zone successful.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "world/Mission_Succes.h"

namespace Tarvolin {

class Enemy_Control;

class Death_Test final : public engine::Component {
    ENGINE_COMPONENT(Death_Test)
public:
    void describe(engine::Describer& v);

    void checkFields(std::vector<engine::FieldProblem>& problems) const override;
    void onFrameTick() override;

    engine::Ref<::Mission_Succes> MS;
    engine::Ref<Enemy_Control> EnemyC;
    engine::Ref<engine::SceneObject> Kac;
};

}  // namespace Tarvolin
