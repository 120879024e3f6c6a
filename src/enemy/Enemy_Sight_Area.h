#pragma once
// How an enemy's view image reads to the player: tinted by what the soldier is about (calm,
// searching, engaging) and cut off where walls stop its sight, the outline cast from the eye of
// its vision over the vision's own `TargetLayer`, less the layers soldiers stand on
// (`seeThrough`), in every frame in which the eye or those layers' colliders moved. It sits on the
// enemy root beside `Enemy_FieldOfView` and leaves the image's scale, fill and rotation as the
// vision sets them.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/RayFan.h"
#include "world/soldiers/SightReach.h"

namespace Tarvolin {

class Enemy_FieldOfView;
class Folow_Point_Control;

class Enemy_Sight_Area final : public engine::Component {
    ENGINE_COMPONENT(Enemy_Sight_Area)
public:
    void describe(engine::Describer& v);
    void checkFields(std::vector<engine::FieldProblem>& problems) const override;

    void onStart() override;
    void onLateFrameTick() override;

    engine::LayerMask seeThrough;
    int rays = 120;
    engine::Color calmColor{1.0f, 0.55f, 0.5f, 0.3f};
    engine::Color searchingColor{1.0f, 0.8f, 0.2f, 0.45f};
    engine::Color engagingColor{1.0f, 0.2f, 0.15f, 0.55f};
    // The disc's edge, so that each state reads on any floor, red carpet included: calm a thin
    // pale line, searching a brighter amber one, engaging the widest and boldest.
    engine::Color calmRim{1.0f, 0.9f, 0.85f, 0.55f};
    engine::Color searchingRim{1.0f, 0.85f, 0.1f, 0.95f};
    engine::Color engagingRim{1.0f, 0.1f, 0.05f, 1.0f};
    float calmRimWidth = 1.0f;
    float searchingRimWidth = 2.0f;
    float engagingRimWidth = 3.5f;

    /// The distances of the last outline, one per ray from world +x counter-clockwise.
    const std::vector<float>& reach() const { return reach_; }

private:
    engine::Ref<Enemy_FieldOfView> vision_;
    engine::Ref<Folow_Point_Control> follower_;
    engine::RayFan fan_;
    std::vector<float> reach_;
    SightCast cast_;  // what reach_ was cast from
};

}  // namespace Tarvolin
