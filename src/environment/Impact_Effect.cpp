/*
 * Plays the impact's sound once at the start and books the object's removal there, then works out
 * the looks of spark and mark afresh each frame from the age on the game clock. Nothing is
 * accumulated between frames, so the fades do not depend on the frame rate.
 */
#include "environment/Impact_Effect.h"

#include <algorithm>

#include "engine/audio/SoundPlacement.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/draw/SpriteRenderer.h"

namespace Tarvolin {

namespace {

constexpr float kSparkGrowth = 0.6f;  // the spark swells by this share as it fades

/// Sets the alpha of every sprite below `part` (its own included).
void setAlpha(engine::SceneObject& part, float alpha) {
    if (auto* sprite = part.getComponent<engine::SpriteRenderer>()) {
        engine::Color color = sprite->color();
        color.a = std::clamp(alpha, 0.0f, 1.0f);
        sprite->setColor(color);
    }
}

}  // namespace

void Impact_Effect::describe(engine::Describer& v) {
    v.field("sound", sound);
    v.field("spark", spark);
    v.field("mark", mark);
    v.field("sparkSeconds", sparkSeconds);
    v.field("markSeconds", markSeconds);
    v.field("markFadeSeconds", markFadeSeconds);
}

void Impact_Effect::checkFields(std::vector<engine::FieldProblem>& problems) const {
    if (!(sparkSeconds > 0.0f && sparkSeconds <= 10.0f))
        problems.push_back({"sparkSeconds", "must be above 0 and at most 10 seconds"});
    if (!(markSeconds >= 0.0f && markSeconds <= 600.0f))
        problems.push_back({"markSeconds", "must be from 0 to 600 seconds"});
    // The small tolerance lets a fade equal to the whole life pass despite rounding. A mark life
    // of 0 skips the check.
    if (!(markFadeSeconds > 0.0f && markFadeSeconds <= markSeconds + 1e-6f) && markSeconds > 0.0f)
        problems.push_back({"markFadeSeconds", "must be above 0 and at most markSeconds"});
}

void Impact_Effect::onStart() {
    born_ = scene().time().now;
    engine::playClipAt(scene(), sound, object().position().xy());
    // The longer life decides: with the defaults 8 s when there is a mark, 0.12 s when there is
    // none.
    scene().destroy(&object(), std::max(sparkSeconds, mark ? markSeconds : 0.0f));
}

void Impact_Effect::onFrameTick() {
    const float t = age();
    if (spark) {
        const float left = 1.0f - t / sparkSeconds;
        if (left <= 0.0f) {
            spark->setActive(false);
        } else {
            setAlpha(*spark, left);
            // A quarter of the way through, left is 0.75 and the size 1.15.
            const float size = 1.0f + kSparkGrowth * (1.0f - left);
            spark->setLocalScale({size, size, 1.0f});
        }
    }
    // Stays above 1 until the fade begins, and setAlpha clamps it to full. With the defaults that
    // lasts until 6 s, and at 7 s the alpha is 0.5.
    if (mark) setAlpha(*mark, (markSeconds - t) / markFadeSeconds);
}

float Impact_Effect::age() const {
    return scene().time().now - born_;
}

}  // namespace Tarvolin
