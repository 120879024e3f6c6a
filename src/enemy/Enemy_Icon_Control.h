#pragma once
// What the player is shown of one enemy, on the enemy root: its sprites hidden while the player
// does not see it (when `HideOn`), the far-enemy marker "Enemy_Icon" placed on the player and
// pointing at a seen enemy 500 units or more away, and the corpse always shown.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/draw/SpriteRenderer.h"

namespace Tarvolin {

class Enemy_Icon_Control final : public engine::Component {
    ENGINE_COMPONENT(Enemy_Icon_Control)
public:
    void describe(engine::Describer& v);

    bool Hide = false;
    bool Death = false;
    bool HideOn = false;
    engine::Ref<engine::SceneObject> playerTransform;
    float distance = 0.0f;

private:
    engine::Ref<engine::SceneObject> enemyIconTransform;
    float z = 0.0f;
    std::vector<engine::Ref<engine::SpriteRenderer>> mySpriteRenders;
};

}  // namespace Tarvolin
