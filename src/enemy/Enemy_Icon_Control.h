#pragma once
// What the player is shown of one enemy, on the enemy root: its sprites hidden while the player
// does not see it (when `HideOn`), the far-enemy marker "Enemy_Icon" placed on the player and
// pointing at a seen enemy 500 units or more away, and the corpse always shown. It alone switches
// those sprites and the marker's picture, so it writes them only when what it wants of them
// changes: a frame like the last touches none of them.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/draw/SpriteRenderer.h"

namespace Tarvolin {

class Enemy_Icon_Control final : public engine::Component {
    ENGINE_COMPONENT(Enemy_Icon_Control)
public:
    /// The marker shows for a seen enemy this far from the player or farther.
    static constexpr float kMarkerDistance = 500.0f;

    void describe(engine::Describer& v);

    void onStart() override;
    void onFrameTick() override;

    bool Hide = false;
    bool Death = false;
    bool HideOn = false;
    engine::Ref<engine::SceneObject> playerTransform;
    float distance = 0.0f;

private:
    void pointMarkerAtEnemy();
    void showEnemy(bool shown);
    void showMarker(bool shown);

    /// What the last write left: the sprites (and the marker) shown, hidden, or not yet known.
    enum class Shown : unsigned char { Unknown, Yes, No };
    static Shown shownAs(bool shown) { return shown ? Shown::Yes : Shown::No; }

    engine::Ref<engine::SceneObject> enemyIconTransform;
    float z = 0.0f;
    std::vector<engine::Ref<engine::SpriteRenderer>> mySpriteRenders;
    engine::Ref<engine::SpriteRenderer> marker_;  // the marker's picture, found at start
    Shown piecesShown_ = Shown::Unknown;
    Shown markerShown_ = Shown::Unknown;
};

}  // namespace Tarvolin
