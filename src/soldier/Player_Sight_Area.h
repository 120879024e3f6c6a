#pragma once
// The player's view cone cut off where walls stop the player's sight: the outline is cast from
// the soldier over its view's own `TargetLayer`, less the layers the enemies stand on
// (`seeThrough`), whenever the soldier or those layers' colliders moved, and handed to the cone
// image. It sits beside `Player_FieldOfView` and leaves
// the image's scale, fill, rotation and colour as the view sets them.

#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/RayFan.h"
#include "world/soldiers/SightReach.h"

namespace Tarvolin {

class Player_FieldOfView;

class Player_Sight_Area final : public engine::Component {
    ENGINE_COMPONENT(Player_Sight_Area)
public:
    void describe(engine::Describer& v);
    void checkFields(std::vector<engine::FieldProblem>& problems) const override;

    void onStart() override;
    void onLateFrameTick() override;

    engine::LayerMask seeThrough;
    int rays = 180;

private:
    engine::Ref<Player_FieldOfView> view_;
    engine::RayFan fan_;
    std::vector<float> reach_;
    SightCast cast_;  // what reach_ was cast from
};

}  // namespace Tarvolin
