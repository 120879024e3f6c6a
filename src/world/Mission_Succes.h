#pragma once
// A success zone: while the player's soldier (tag "Blue team") stands in it, it shows the success
// object once the mission is successful and the reminder object before; leaving before success
// hides the reminder again. Nothing is hidden once the mission is successful.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class Mission_Succes final : public engine::Component {
    ENGINE_COMPONENT(Mission_Succes)
public:
    void describe(engine::Describer& v);

    void checkFields(std::vector<engine::FieldProblem>& problems) const override;
    void onTriggerStays(const engine::Contact& contact) override;
    void onTriggerExited(const engine::Contact& contact) override;

    engine::Ref<engine::SceneObject> Basarili_OBJ;
    engine::Ref<engine::SceneObject> Gorevi_Yap;
    bool Basarili = false;
};
