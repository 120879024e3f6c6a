#include "enemy/Enemy_Sight_Area.h"

#include "enemy/EnemyAwareness.h"
#include "enemy/Enemy_FieldOfView.h"
#include "enemy/Folow_Point_Control.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/draw/FilledImage.h"
#include "world/soldiers/SightReach.h"

namespace Tarvolin {

void Enemy_Sight_Area::describe(engine::Describer& v) {
    v.field("seeThrough", seeThrough);
    v.field("rays", rays);
    v.field("calmColor", calmColor);
    v.field("searchingColor", searchingColor);
    v.field("engagingColor", engagingColor);
}

void Enemy_Sight_Area::checkFields(std::vector<engine::FieldProblem>& problems) const {
    if (rays < kMinSightRays || rays > kMaxSightRays)
        problems.push_back({"rays", "must be from 8 to 720"});
}

void Enemy_Sight_Area::onStart() {
    vision_ = object().getComponent<Enemy_FieldOfView>();
    follower_ = object().getComponent<Folow_Point_Control>();
    reach_.assign(static_cast<std::size_t>(rays), 0.0f);
    cast_ = {};
}

void Enemy_Sight_Area::onLateFrameTick() {
    if (!vision_ || !vision_->fieldImage) return;
    engine::FilledImage& image = *vision_->fieldImage;
    if (!image.isActiveAndEnabled()) return;
    if (follower_) {
        switch (awarenessOf(*follower_)) {
            case Awareness::Calm:
            case Awareness::Dead:
                image.setColor(calmColor);
                break;
            case Awareness::Searching:
                image.setColor(searchingColor);
                break;
            case Awareness::Engaging:
                image.setColor(engagingColor);
                break;
        }
    }
    const engine::LayerMask walls{vision_->TargetLayer.bits & ~seeThrough.bits};
    castSightReach(scene().physics(), object().position().xy(), vision_->viewRange, walls, fan_,
                   reach_, cast_);
    image.setReach(reach_);
}

}  // namespace Tarvolin
