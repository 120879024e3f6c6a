/*
 * Flashes an object's sprites when it is hit and handles the note and cry of its death. hit()
 * saves each sprite's colour in tinted_ before tinting it, and onFrameTick calls endFlash() to put
 * the colours back once flashEnds_ has passed.
 */
#include "world/Hit_Feedback.h"

#include "engine/Engine.h"
#include "engine/audio/SoundPlacement.h"
#include "engine/core/SceneObject.h"
#include "engine/draw/SpriteRenderer.h"

namespace Tarvolin {

namespace {

engine::Color multiplied(engine::Color a, engine::Color b) {
    // Alpha comes from the first colour alone, so a tint leaves the sprite's transparency as it
    // was.
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a};
}

}  // namespace

void Hit_Feedback::describe(engine::Describer& v) {
    v.field("flashColor", flashColor);
    v.field("flashSeconds", flashSeconds);
    v.field("deathCry", deathCry);
    v.field("reportsDeath", reportsDeath);
    v.state("lastHitBy", lastHitBy);
}

void Hit_Feedback::checkFields(std::vector<engine::FieldProblem>& problems) const {
    if (!(flashSeconds >= 0.0f && flashSeconds <= 5.0f))
        problems.push_back({"flashSeconds", "must be from 0 to 5 seconds"});
}

void Hit_Feedback::onCreate() {
    cries_.seedFor(engine().options().seed, object().path());
}

void Hit_Feedback::hit() {
    // Moved before the early return, so a repeated hit extends the flash without saving already
    // tinted colours as the originals.
    flashEnds_ = engine().time().now + flashSeconds;
    if (flashing()) return;  // a hit during a flash lengthens it
    found_.clear();
    object().getComponentsInChildren(found_);
    for (engine::SpriteRenderer* sprite : found_) {
        tinted_.push_back({sprite, sprite->color()});
        sprite->setColor(multiplied(sprite->color(), flashColor));
    }
}

void Hit_Feedback::died() {
    if (reportsDeath)
        engine().handover()[kDeathNote] = lastHitBy.empty() ? "Killed" : "Killed by " + lastHitBy;
    engine::playClipAt(engine(), cries_.pick(engine().assets(), deathCry),
                       object().position().xy());
}

void Hit_Feedback::onFrameTick() {
    if (flashing() && engine().time().now >= flashEnds_) endFlash();
}

void Hit_Feedback::endFlash() {
    for (const Tinted& t : tinted_)
        if (t.sprite) t.sprite->setColor(t.color);
    tinted_.clear();
}

}  // namespace Tarvolin
