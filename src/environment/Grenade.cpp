#include "environment/Grenade.h"

#include "engine/core/Reflection.h"

namespace Tarvolin {

void Grenade::describe(engine::Describer& v) {
    v.field("Wait", Wait);
    v.field("Damage", Damage);
}

}  // namespace Tarvolin
