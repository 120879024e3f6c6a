#include "enemy/Enemy_Icon_Control.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "world/WorldNames.h"

namespace Tarvolin {

namespace {

// The marker is drawn leaning 6 degrees, so it is turned to the enemy's direction less 96.
constexpr float kMarkerOffset = 96.0f;
constexpr float kMarkerTurnLimit = 500.0f;

}  // namespace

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

void Enemy_Icon_Control::onStart() {
    Hide = true;
    enemyIconTransform = object().findChild(Parts::EnemyIcon);
    marker_ =
        enemyIconTransform ? enemyIconTransform->getComponent<engine::SpriteRenderer>() : nullptr;
    piecesShown_ = Shown::Unknown;
    markerShown_ = Shown::Unknown;
    // Every piece, also those off now: the soldier's outfit and animator switch pieces on later,
    // and a hidden enemy must not show them.
    std::vector<engine::SpriteRenderer*> renderers;
    object().getComponentsInChildren(renderers, /*includeInactive=*/true);
    mySpriteRenders.assign(renderers.begin(), renderers.end());
    showMarker(false);
}

void Enemy_Icon_Control::onFrameTick() {
    // Tested before Hide, so an enemy that dies while hidden still becomes visible.
    if (Death) {
        showEnemy(true);
        showMarker(false);
        setEnabled(false);
    } else if (Hide) {
        showMarker(false);
        // With HideOn off, the sprites are left as they are and only the marker reacts.
        if (HideOn) showEnemy(false);
    } else {
        if (HideOn) showEnemy(true);
        pointMarkerAtEnemy();
    }
}

void Enemy_Icon_Control::pointMarkerAtEnemy() {
    if (!enemyIconTransform) return;
    if (!playerTransform) {
        showMarker(false);
        return;
    }
    const engine::Vec2 player = playerTransform->position().xy();
    const engine::Vec2 enemy = object().position().xy();
    distance = engine::distance(player, enemy);
    // At exactly 500 units the marker shows.
    if (distance < kMarkerDistance) {
        showMarker(false);
        return;
    }
    showMarker(true);
    enemyIconTransform->setPosition(player);
    // An enemy straight above the player gives 90 - 96 = -6 degrees; one straight to the right
    // gives 0 - 96 = -96.
    z = std::atan2(enemy.y - player.y, enemy.x - player.x) * engine::kRadToDeg - kMarkerOffset;
    enemyIconTransform->setRotation(
        engine::moveTowardsAngle(enemyIconTransform->rotation(), z, kMarkerTurnLimit));
}

void Enemy_Icon_Control::showEnemy(bool shown) {
    if (piecesShown_ == shownAs(shown)) return;
    for (const engine::Ref<engine::SpriteRenderer>& renderer : mySpriteRenders)
        if (renderer) renderer->setEnabled(shown);
    piecesShown_ = shownAs(shown);
    markerShown_ = Shown::Unknown;  // the marker's picture may be one of the pieces
}

void Enemy_Icon_Control::showMarker(bool shown) {
    if (markerShown_ == shownAs(shown)) return;
    if (!marker_ && enemyIconTransform)  // a picture given to the marker after the start
        marker_ = enemyIconTransform->getComponent<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* marker = marker_.get()) {
        marker->setEnabled(shown);
        markerShown_ = shownAs(shown);
    }
}

}  // namespace Tarvolin
