/*
 * Turns changes in an enemy's awareness into a short-lived badge. Each late frame tick compares
 * the current awareness with last_; a change to searching or engaging swaps the sprite and stamps
 * shownAt_, and opacity() derives the badge's alpha from the age of that stamp. A negative
 * shownAt_ means that no badge is due.
 */
#include "enemy/Enemy_Alert_Marker.h"

#include <algorithm>

#include "enemy/Enemy_Icon_Control.h"
#include "enemy/Folow_Point_Control.h"
#include "engine/content/Settings.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/draw/SpriteRenderer.h"

namespace Tarvolin {

void Enemy_Alert_Marker::describe(engine::Describer& v) {
    v.field("mark", mark);
    v.field("searchingSprite", searchingSprite);
    v.field("engagingSprite", engagingSprite);
    v.field("height", height);
    v.field("holdSeconds", holdSeconds);
    v.field("fadeSeconds", fadeSeconds);
}

void Enemy_Alert_Marker::checkFields(std::vector<engine::FieldProblem>& problems) const {
    if (!mark) problems.push_back({"mark", "the badge's object is not set"});
    // The ranges are tested as negated conditions so that NaN, which fails every comparison, is
    // reported as well.
    if (!(height >= -50.0f && height <= 50.0f))
        problems.push_back({"height", "must be from -50 to 50 units"});
    if (!(holdSeconds >= 0.0f && holdSeconds <= 30.0f))
        problems.push_back({"holdSeconds", "must be from 0 to 30 seconds"});
    // Zero is refused because opacity() divides by this value.
    if (!(fadeSeconds > 0.0f && fadeSeconds <= 30.0f))
        problems.push_back({"fadeSeconds", "must be above 0 and at most 30 seconds"});
}

void Enemy_Alert_Marker::onStart() {
    follower_ = object().getComponent<Folow_Point_Control>();
    icon_ = object().getComponent<Enemy_Icon_Control>();
    if (mark) mark->setActive(false);
}

void Enemy_Alert_Marker::onLateFrameTick() {
    // Each handle is read once: every read reaches its target's life flag.
    engine::SceneObject* badge = mark.get();
    const Folow_Point_Control* follower = follower_.get();
    if (!badge || !follower) return;
    const Awareness now = awarenessOf(*follower);
    if (now != last_) {
        if (now == Awareness::Searching) popUp(searchingSprite);
        if (now == Awareness::Engaging) popUp(engagingSprite);
        // Death removes the badge at once. A return to calm leaves the stamp alone, so a badge
        // still within its time finishes its hold and fade.
        if (now == Awareness::Dead) shownAt_ = -1.0f;
        last_ = now;
    }
    // Must follow the update of last_, which opacity() reads to decide whether the colour-safe
    // setting holds the badge.
    const float alpha = opacity();
    const bool shown = alpha > 0.0f && seenByPlayer();
    badge->setActive(shown);
    if (!shown) return;
    // Position and rotation are set again each shown frame, so the badge stays above the soldier
    // and upright however the enemy turns.
    badge->setPosition(object().position().xy() + engine::Vec2(0.0f, height));
    badge->setRotation(0.0f);
    if (auto* sprite = badge->getComponent<engine::SpriteRenderer>()) {
        engine::Color color = sprite->color();
        color.a = alpha;
        sprite->setColor(color);
    }
}

float Enemy_Alert_Marker::opacity() const {
    if (shownAt_ < 0.0f) return 0.0f;
    const bool alert = last_ == Awareness::Searching || last_ == Awareness::Engaging;
    if (alert && scene().settings().colourSafe()) return 1.0f;
    const float age = scene().time().now - shownAt_;
    if (age <= holdSeconds) return 1.0f;
    // With a hold of 1.2 and a fade of 0.6 seconds, an age of 1.5 gives 1 - 0.3 / 0.6 = 0.5, and
    // from 1.8 on the clamp keeps it at 0.
    return std::clamp(1.0f - (age - holdSeconds) / fadeSeconds, 0.0f, 1.0f);
}

// Reads mark without a test, so call it only once the badge is known to exist, as onLateFrameTick
// does. A new stamp restarts the hold, even in the middle of a fade.
void Enemy_Alert_Marker::popUp(const engine::Sprite& sprite) {
    shownAt_ = scene().time().now;
    if (auto* renderer = mark->getComponent<engine::SpriteRenderer>()) renderer->setSprite(sprite);
}

/// An enemy hidden from the player (its icon control says so) shows no badge either.
bool Enemy_Alert_Marker::seenByPlayer() const {
    const Enemy_Icon_Control* icon = icon_.get();
    return !icon || !icon->isActiveAndEnabled() || !icon->Hide;
}

}  // namespace Tarvolin
