#pragma once
// A destructible block (tagged "Block"): armed bullets and grenades wear its hit points down; below
// half of them it shows its cracked sprite, when they are gone its rubble, drawn under every corpse
// and touched by nothing. Debris flies at both stages.

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace Tarvolin {

class Block_Control final : public engine::Component {
    ENGINE_COMPONENT(Block_Control)
public:
    static constexpr float kArmed = 0.6f;
    static constexpr int kRubbleSortingOrder = -23;

    void describe(engine::Describer& v);

    void onStart() override;
    void onTriggerEntered(const engine::Contact& contact) override;

    bool cracked() const { return crack; }
    int hitPointsLeft() const { return HPInt; }

    engine::Sprite wholeSprite;
    engine::Sprite brokenSprite;
    engine::Sprite destroySprite;
    engine::Template debris;
    int HP = 30;

private:
    void takeHit(float wait, int damage);
    void showCrack();
    void showRubble();
    void setSprite(const engine::Sprite& sprite);

    int HPInt = 0;
    int Damage = 0;
    bool crack = false;
};

}  // namespace Tarvolin
