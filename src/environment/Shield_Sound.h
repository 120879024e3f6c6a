#pragma once
// A soldier's shield rings when a bullet enters it. It neither stops nor hurts the bullet.

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace Tarvolin {

class Shield_Sound final : public engine::Component {
    ENGINE_COMPONENT(Shield_Sound)
public:
    void describe(engine::Describer& v);

    void onTriggerEntered(const engine::Contact& contact) override;

    engine::SoundClip shieldHitAudio;
};

}  // namespace Tarvolin
