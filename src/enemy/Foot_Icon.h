#pragma once
// A footprint that an enemy the player does not see leaves on its steps. It lasts as long as its
// animation says: the animation calls `Destroy`, which removes it.

#include "engine/core/Component.h"

namespace Tarvolin {

class Foot_Icon final : public engine::Component {
    ENGINE_COMPONENT(Foot_Icon)
public:
    void describe(engine::Describer& v);

private:
    // Animation event.
    void Destroy();
};

}  // namespace Tarvolin
