#pragma once
// The ring around a live grenade that shows how far its blast reaches: drawn at the grenade's
// blast radius, upright whatever the grenade's spin, fading in from faint to full as the fuse
// burns, and gone at the explosion. It sits on a child of the grenade with a sprite drawn at
// `pictureRadius` units, so any grenade, whoever threw it, carries it.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/draw/SpriteRenderer.h"

namespace Tarvolin {

class Grenade;

class Grenade_Danger_Ring final : public engine::Component {
    ENGINE_COMPONENT(Grenade_Danger_Ring)
public:
    void describe(engine::Describer& v);
    void checkFields(std::vector<engine::FieldProblem>& problems) const override;

    void onStart() override;
    void onLateFrameTick() override;

    /// How far the fuse has burnt, 0 to 1.
    float burnt() const;

    float pictureRadius = 12.0f;  // units, the radius the ring's picture is drawn at
    float faintest = 0.25f;       // the ring's opacity when the grenade leaves the hand
    float strongest = 0.9f;       // its opacity just before the explosion

private:
    engine::Ref<Grenade> grenade_;
    engine::Ref<engine::SpriteRenderer> sprite_;
    engine::Color pictureColor_;
};

}  // namespace Tarvolin
