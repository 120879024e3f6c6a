#pragma once
// Removes its own object 6 s of game time after its first frame tick (a pause delays it).

#include "engine/core/Component.h"

class sil final : public engine::Component {
    ENGINE_COMPONENT(sil)
public:
    void describe(engine::Describer& v);

    void onFrameTick() override;

    void Sill();

    static constexpr float kLifetimeSeconds = 6.0f;
};
