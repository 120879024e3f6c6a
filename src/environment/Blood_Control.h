#pragma once
// A blood decal: each copy takes one of three looks and a random turn, so that splashes vary.

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace Tarvolin {

class Blood_Control final : public engine::Component {
    ENGINE_COMPONENT(Blood_Control)
public:
    static constexpr float kLowestAngle = 1.0f;
    static constexpr float kHighestAngle = 360.0f;

    void describe(engine::Describer& v);

    void onStart() override;

    int look() const { return randomSprite; }

    engine::Sprite bloodSprite1;
    engine::Sprite bloodSprite2;
    engine::Sprite bloodSprite3;

private:
    const engine::Sprite& spriteOfLook() const;

    int randomSprite = 0;
};

}  // namespace Tarvolin
