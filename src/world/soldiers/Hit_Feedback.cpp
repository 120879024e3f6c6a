/*
 * Tints a soldier's sprites for a short time after a hit, and at death plays a cry and may write a
 * death note. The list of tinted sprites is also the flash state: hit fills it, and the frame tick
 * empties it once the end time has passed. The note is built from the last shooter and weapon, so
 * hitBy has to be called before died for them to appear.
 */
#include "world/soldiers/Hit_Feedback.h"

#include "engine/audio/SoundPlacement.h"
#include "engine/content/AssetStore.h"
#include "engine/content/TextTable.h"
#include "engine/core/Handover.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/draw/SpriteRenderer.h"

namespace Tarvolin {

namespace {

engine::Color multiplied(engine::Color a, engine::Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

void Hit_Feedback::describe(engine::Describer& v) {
    v.field("flashColor", flashColor);
    v.field("flashSeconds", flashSeconds);
    v.field("deathCry", deathCry);
    v.field("reportsDeath", reportsDeath);
    v.state("lastShooter", lastShooter);
    v.state("lastWeapon", lastWeapon);
}

void Hit_Feedback::checkFields(std::vector<engine::FieldProblem>& problems) const {
    // Written as a negated range so that NaN, which fails both comparisons, is reported too.
    if (!(flashSeconds >= 0.0f && flashSeconds <= 5.0f))
        problems.push_back({"flashSeconds", "must be from 0 to 5 seconds"});
}

void Hit_Feedback::onCreate() {
    cries_.seedFor(scene().random().seedGiven(), object().path());
}

void Hit_Feedback::hit() {
    flashEnds_ = scene().time().now + flashSeconds;
    // The end time is already moved by now. Going on would store the tinted colours as the
    // sprites' own, and the soldier would stay tinted after the flash.
    if (flashing()) return;  // a hit during a flash lengthens it
    found_.clear();
    object().getComponentsInChildren(found_);
    for (engine::SpriteRenderer* sprite : found_) {
        tinted_.push_back({sprite, sprite->color()});
        sprite->setColor(multiplied(sprite->color(), flashColor));
    }
}

void Hit_Feedback::died() {
    if (reportsDeath) scene().handover().endNote = deathNote();
    engine::playClipAt(scene(), cries_.pick(scene().assets(), deathCry), object().position().xy());
}

// Falls back step by step: no shooter gives the plain text, no weapon names only the shooter. A
// weapon "pistol" is looked up as "weapon.pistol", and its raw name is used when the table has no
// such key.
std::string Hit_Feedback::deathNote() const {
    const engine::TextTable& texts = scene().texts();
    if (lastShooter.empty()) return texts.text("death.killed");
    if (lastWeapon.empty()) return texts.format("death.killed_by", {{"shooter", lastShooter}});
    const std::string weaponKey = "weapon." + lastWeapon;
    const std::string weapon = texts.has(weaponKey) ? texts.text(weaponKey) : lastWeapon;
    return texts.format("death.killed_by_weapon", {{"shooter", lastShooter}, {"weapon", weapon}});
}

void Hit_Feedback::onFrameTick() {
    if (flashing() && scene().time().now >= flashEnds_) endFlash();
}

void Hit_Feedback::endFlash() {
    // A sprite may be gone before its flash ends, so each reference is tested before its colour is
    // given back.
    for (const Tinted& t : tinted_)
        if (t.sprite) t.sprite->setColor(t.color);
    tinted_.clear();
}

}  // namespace Tarvolin
