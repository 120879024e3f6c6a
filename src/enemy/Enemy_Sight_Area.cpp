#include "enemy/Enemy_Sight_Area.h"

#include "enemy/EnemyAwareness.h"
#include "enemy/Enemy_FieldOfView.h"
#include "enemy/Folow_Point_Control.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/draw/FilledImage.h"
#include "world/soldiers/SightReach.h"

namespace Tarvolin {

namespace {

void tint(engine::FilledImage& image, engine::Color fill, engine::Color rim, float rimWidth) {
    image.setColor(fill);
    image.setRimColor(rim);
    image.setRimWidth(rimWidth);
}

}  // namespace

void Enemy_Sight_Area::describe(engine::Describer& v) {
    v.field("seeThrough", seeThrough);
    v.field("rays", rays);
    v.field("calmColor", calmColor);
    v.field("searchingColor", searchingColor);
    v.field("engagingColor", engagingColor);
    v.field("calmRim", calmRim);
    v.field("searchingRim", searchingRim);
    v.field("engagingRim", engagingRim);
    v.field("calmRimWidth", calmRimWidth);
    v.field("searchingRimWidth", searchingRimWidth);
    v.field("engagingRimWidth", engagingRimWidth);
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
                tint(image, calmColor, calmRim, calmRimWidth);
                break;
            case Awareness::Searching:
                tint(image, searchingColor, searchingRim, searchingRimWidth);
                break;
            case Awareness::Engaging:
                tint(image, engagingColor, engagingRim, engagingRimWidth);
                break;
        }
    }
    const engine::LayerMask walls{vision_->TargetLayer.bits & ~seeThrough.bits};
    castSightReach(scene().physics(), object().position().xy(), vision_->viewRange, walls, fan_,
                   reach_, cast_);
    image.setReach(reach_);
}

}  // namespace Tarvolin
