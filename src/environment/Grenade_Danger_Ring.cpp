/*
 * Redraws the ring late in each frame from the grenade's public state: the blast radius sets its
 * size, and Wait over myTimeDelay sets its opacity. The grenade and the sprite are looked up once
 * at the start, and without either the ring is left as it is.
 */
#include "environment/Grenade_Danger_Ring.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "environment/Grenade.h"

namespace Tarvolin {

void Grenade_Danger_Ring::describe(engine::Describer& v) {
    v.field("pictureRadius", pictureRadius);
    v.field("faintest", faintest);
    v.field("strongest", strongest);
}

void Grenade_Danger_Ring::checkFields(std::vector<engine::FieldProblem>& problems) const {
    // Written as a negated range so that a NaN fails too; the radius is later a divisor.
    if (!(pictureRadius > 0.0f && pictureRadius <= 1000.0f))
        problems.push_back({"pictureRadius", "must be above 0 and at most 1000 units"});
    if (!(faintest >= 0.0f && faintest <= 1.0f))
        problems.push_back({"faintest", "must be from 0 to 1"});
    if (!(strongest >= 0.0f && strongest <= 1.0f))
        problems.push_back({"strongest", "must be from 0 to 1"});
}

void Grenade_Danger_Ring::onStart() {
    grenade_ = object().getComponentInParent<Grenade>();
    sprite_ = object().getComponent<engine::SpriteRenderer>();
    if (sprite_) pictureColor_ = sprite_->color();
}

float Grenade_Danger_Ring::burnt() const {
    const Grenade* grenade = grenade_.get();
    if (!grenade || !(grenade->myTimeDelay > 0.0f)) return 1.0f;
    return std::clamp(grenade->Wait / grenade->myTimeDelay, 0.0f, 1.0f);
}

void Grenade_Danger_Ring::onLateFrameTick() {
    const Grenade* grenade = grenade_.get();
    engine::SpriteRenderer* sprite = sprite_.get();
    if (!grenade || !sprite) return;
    // Has to come before burnt() is used, because the explosion restarts Wait for another purpose.
    if (grenade->hasExploded()) {
        sprite->setEnabled(false);
        return;
    }
    const float radius = std::max(grenade->myRadiusExplosion, 0.0f);
    const float scale = radius / pictureRadius;
    // The ring keeps its size whatever scale the grenade is drawn at.
    const engine::SceneObject* parent = object().parent();
    const engine::Vec2 parentScale = parent ? parent->lossyScale() : engine::Vec2{1.0f, 1.0f};
    if (parentScale.x == 0.0f || parentScale.y == 0.0f) return;
    // Dividing by the parent's scale cancels it: a blast radius of 6 on a 12 unit picture gives
    // 0.5, and under a parent scaled by 2 the local scale is 0.25.
    object().setLocalScale(engine::Vec3(scale / parentScale.x, scale / parentScale.y, 1.0f));
    object().setRotation(0.0f);
    // Starts from the stored colour each frame, since fading the sprite's current one would
    // compound. Half burnt, the defaults give 0.25 + 0.65 * 0.5 = 0.575 of the picture's own
    // alpha.
    engine::Color color = pictureColor_;
    color.a *= faintest + (strongest - faintest) * burnt();
    sprite->setColor(color);
}

}  // namespace Tarvolin
