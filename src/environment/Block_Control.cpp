/*
 * Takes damage from contacts and swaps the block's look as its hit points run out.
 * onTriggerEntered passes a bullet's or grenade's wait and damage to takeHit, then compares HPInt,
 * the points left, with the thresholds; HP stays as the starting amount.
 */
#include "environment/Block_Control.h"

#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "environment/Bullet.h"
#include "environment/Grenade.h"
#include "world/WorldNames.h"

namespace Tarvolin {

void Block_Control::describe(engine::Describer& v) {
    v.field("wholeSprite", wholeSprite);
    v.field("brokenSprite", brokenSprite);
    v.field("destroySprite", destroySprite);
    v.field("debris", debris);
    v.field("HP", HP);
    v.state("HPInt", HPInt);
    v.state("Damage", Damage);
    v.state("crack", crack);
}

void Block_Control::onStart() {
    setSprite(wholeSprite);
    HPInt = HP;
}

void Block_Control::onTriggerEntered(const engine::Contact& contact) {
    if (!contact.otherObject) return;
    const engine::SceneObject& other = *contact.otherObject;
    if (other.compareTag(Tags::Bullet)) {
        if (const Bullet* bullet = other.getComponent<Bullet>())
            takeHit(bullet->Wait, bullet->Damage);
    } else if (other.compareTag(Tags::Grenade)) {
        if (const Grenade* grenade = other.getComponent<Grenade>())
            takeHit(grenade->Wait, grenade->Damage);
    } else {
        return;
    }
    // With HP 30 the crack comes at 14 points or fewer, not at 15. With both sprites set, one
    // heavy hit can pass both thresholds in the same contact: the crack is shown first, the rubble
    // sprite then replaces it, and debris is spawned at each stage.
    if (HPInt < HP / 2 && brokenSprite && !crack) showCrack();
    if (HPInt <= 0 && destroySprite) showRubble();
}

void Block_Control::takeHit(float wait, int damage) {
    // A projectile below kArmed, or a block already at zero, leaves the points unchanged.
    if (wait < kArmed || HPInt <= 0) return;
    HPInt -= damage;
    Damage = damage;
}

void Block_Control::showCrack() {
    // The flag keeps a later hit from spawning the crack debris again.
    crack = true;
    setSprite(brokenSprite);
    if (debris) scene().spawn(debris, object().position(), object().rotation());
}

void Block_Control::showRubble() {
    setSprite(destroySprite);
    if (auto* box = object().getComponent<engine::BoxCollider>()) box->setEnabled(false);
    if (auto* renderer = object().getComponent<engine::SpriteRenderer>())
        renderer->setSortingOrder(kRubbleSortingOrder);
    if (debris) scene().spawn(debris, object().position(), 0.0f);
}

void Block_Control::setSprite(const engine::Sprite& sprite) {
    if (auto* renderer = object().getComponent<engine::SpriteRenderer>())
        renderer->setSprite(sprite);
}

}  // namespace Tarvolin
