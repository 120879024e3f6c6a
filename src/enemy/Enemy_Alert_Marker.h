#pragma once
// A badge over an enemy the player can see: "?" when it starts to investigate a sound, "!" when
// it engages; each pops up, holds a moment and fades. With the colour-safe setting the badge
// stays as long as the state lasts, so that the state shows by shape as well as by the sight's
// colour. It sits on the enemy root beside the route follower and shows the sprite of its child
// `mark`, kept upright above the soldier.

#include "enemy/EnemyAwareness.h"
#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace Tarvolin {

class Enemy_Icon_Control;
class Folow_Point_Control;

class Enemy_Alert_Marker final : public engine::Component {
    ENGINE_COMPONENT(Enemy_Alert_Marker)
public:
    void describe(engine::Describer& v);
    void checkFields(std::vector<engine::FieldProblem>& problems) const override;

    void onStart() override;
    void onLateFrameTick() override;

    engine::Ref<engine::SceneObject> mark;
    engine::Sprite searchingSprite;
    engine::Sprite engagingSprite;
    float height = 5.0f;  // units above the soldier
    float holdSeconds = 1.2f;
    float fadeSeconds = 0.6f;

    /// The badge's opacity now: 1 while held, falling to 0 over the fade, 0 when none shows.
    float opacity() const;

private:
    void popUp(const engine::Sprite& sprite);
    bool seenByPlayer() const;

    engine::Ref<Folow_Point_Control> follower_;
    engine::Ref<Enemy_Icon_Control> icon_;
    Awareness last_ = Awareness::Calm;
    float shownAt_ = -1.0f;
};

}  // namespace Tarvolin
