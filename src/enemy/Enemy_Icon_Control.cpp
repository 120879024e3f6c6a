#include "enemy/Enemy_Icon_Control.h"

#include "engine/core/Reflection.h"

namespace Tarvolin {

void Enemy_Icon_Control::describe(engine::Describer& v) {
    v.field("Hide", Hide);
    v.field("Death", Death);
    v.field("HideOn", HideOn);
    v.state("enemyIconTransform", enemyIconTransform);
    v.field("playerTransform", playerTransform);
    v.state("z", z);
    v.state("mySpriteRenders", mySpriteRenders);
    v.field("distance", distance);
}

}  // namespace Tarvolin
