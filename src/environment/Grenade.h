#pragma once
// A thrown grenade. Blocks read its arming counter `Wait` and its `Damage` when it touches them;
// the fuse, the layer change, the explosion and the blast are the grenade's own.

#include "engine/core/Component.h"

namespace Tarvolin {

class Grenade final : public engine::Component {
    ENGINE_COMPONENT(Grenade)
public:
    void describe(engine::Describer& v);

    float Wait = 0.0f;
    int Damage = 1;
};

}  // namespace Tarvolin
