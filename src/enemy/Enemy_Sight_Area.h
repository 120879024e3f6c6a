#pragma once
// How an enemy's view image reads to the player: tinted by what the soldier is about (calm,
// searching, engaging) and cut off where walls stop its sight, the outline cast from the eye of
// its vision over the vision's own `TargetLayer`, less the layers soldiers stand on
// (`seeThrough`), in every frame in which the eye or those layers' colliders moved. It sits on the
// enemy root beside `Enemy_FieldOfView` and leaves the image's scale, fill and rotation as the
// vision sets them.

#include <vector>

#include "enemy/EnemyAwareness.h"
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

    // Colour-safe, as the player's settings may ask: sky blue, yellow and a deep red, which stay
    // apart for the common colour-vision deficiencies (protan, deutan, tritan) on the levels'
    // floors, and the state in the rim's shape too: calm thin, searching dashed, engaging broad.
    engine::Color safeCalmColor{0.34f, 0.71f, 0.91f, 0.35f};
    engine::Color safeSearchingColor{0.95f, 0.85f, 0.1f, 0.5f};
    engine::Color safeEngagingColor{0.6f, 0.05f, 0.0f, 0.65f};
    engine::Color safeCalmRim{0.34f, 0.71f, 0.91f, 0.9f};
    engine::Color safeSearchingRim{0.95f, 0.85f, 0.1f, 1.0f};
    engine::Color safeEngagingRim{0.84f, 0.3f, 0.0f, 1.0f};
    float safeCalmRimWidth = 1.5f;
    float safeSearchingRimWidth = 3.0f;
    float safeEngagingRimWidth = 5.0f;
    float safeSearchingDash = 9.0f;  // pixels of line, then of gap

    /// How the disc is drawn for a state.
    struct Look {
        engine::Color fill, rim;
        float rimWidth = 0.0f;
        float rimDash = 0.0f;  // 0: solid
    };
    Look lookFor(Awareness awareness, bool colourSafe) const;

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
