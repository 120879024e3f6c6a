/*
 * Flies a bullet and decides by the tag of what it touches whether it stops, hurts a soldier or
 * passes on. Every stop goes through showHitSprite, which sets the stopped flag, and then
 * schedules the removal. Damage is handed over by writing it into the soldier's control component.
 * Wait grows with the physics ticks and gates the block and table cases.
 */
#include "environment/Bullet.h"

#include "enemy/Enemy_Control.h"
#include "enemy/Folow_Point_Control.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "soldier/Soldier_Control.h"
#include "world/Mission_Record.h"
#include "world/WorldNames.h"

namespace Tarvolin {

namespace {

// At 0.1 a tick, Wait goes from 0 to kArmed (0.6) in about six physics ticks.
constexpr float kArmingPerTick = 0.1f;
// An armed bullet stops at a block unless a draw of 0..4 gives 0, at a table only on a 0 of 0..2.
constexpr int kBlockDraws = 5;
constexpr int kTableDraws = 3;

}  // namespace

void Bullet::describe(engine::Describer& v) {
    v.field("RedTeamTag", RedTeamTag);
    v.field("BlueTeamTag", BlueTeamTag);
    v.field("parentTransform", parentTransform);
    v.field("parentTag", parentTag);
    v.state("myRigidbody", myRigidbody);
    v.field("bulletSpeed", bulletSpeed);
    v.field("Damage", Damage);
    v.state("hitShield", hitShield);
    v.field("Wait", Wait);
    v.field("hitSprite", hitSprite);
}

void Bullet::onStart() {
    Wait = 0.0f;
    myRigidbody = object().getComponent<engine::Body>();
    // The force is relative to the bullet's own rotation, so the spawner aims it by turning the
    // object.
    if (myRigidbody) myRigidbody->addRelativeForce({bulletSpeed, 0.0f});
    hitShield = false;
    // Limits the flight of a bullet that meets nothing.
    scene().destroy(&object(), kLifetime);
}

void Bullet::onPhysicsTick() {
    if (Wait < kArmed) Wait += kArmingPerTick;
}

void Bullet::onTriggerEntered(const engine::Contact& contact) {
    if (!contact.otherObject) return;
    engine::SceneObject& other = *contact.otherObject;
    const std::string& tag = other.tag();

    if (tag == Tags::Wall || tag == Tags::Door) {
        // The bullet exists for a moment after it stops. The flag keeps it from hurting a soldier
        // just behind the wall or door in that time.
        hitShield = true;
        stop();
    }
    if (tag == Tags::Untagged) stop();
    if (tag == RedTeamTag && !hitShield) hitEnemy(other);
    if (tag == BlueTeamTag && !hitShield) hitPlayerSoldier(other);
    // Draws of 1 to 4 stop it, four in five; the table below stops one in three. The armed test
    // comes first, so an unarmed bullet passes without using up a random number.
    if (tag == Tags::Block && armed() && scene().random().range(0, kBlockDraws) >= 1) stop();
    if (tag == Tags::Table && armed() && scene().random().range(0, kTableDraws) == 0) stop();
}

void Bullet::hitEnemy(engine::SceneObject& enemyRoot) {
    showHitSprite();
    traceHit(enemyRoot);
    // The damage is assigned, not added to what the field holds.
    if (auto* enemy = enemyRoot.getComponentInChildren<Enemy_Control>()) enemy->Damage = Damage;
    // Only shots from the blue team count as hits in the mission record.
    if (parentTag == BlueTeamTag)
        if (Mission_Record* record = Mission_Record::find(scene())) record->shotHit();
    auto* follower = enemyRoot.getComponent<Folow_Point_Control>();
    // An enemy hit by the blue team without a target in sight is alarmed and aims at the shooter.
    // One that already has a target keeps it.
    if (follower && !follower->targetInSight && parentTag == BlueTeamTag) {
        follower->targetInSight = true;
        follower->AimTarget = parentTransform;
        follower->Alarm = true;
    }
    stopInSoldier();
}

// Unlike hitEnemy, this neither counts a hit nor raises an alarm.
void Bullet::hitPlayerSoldier(engine::SceneObject& soldierRoot) {
    showHitSprite();
    traceHit(soldierRoot);
    if (auto* soldier = soldierRoot.getComponentInChildren<Soldier_Control>())
        soldier->Damage = Damage;
    stopInSoldier();
}

// A bullet stops at the first soldier it hurts: its trigger goes off, so in its last moment it
// neither hurts a second soldier nor rings or cracks what lies behind the first (the shield of a
// bearer shot in the back).
void Bullet::stopInSoldier() {
    if (auto* trigger = object().getComponent<engine::Collider>()) trigger->setEnabled(false);
    scheduleRemovalAfterStop();
}

void Bullet::traceHit(const engine::SceneObject& soldierRoot) {
    // The shooter may have been removed while the bullet was in flight, hence the fallback text.
    const engine::SceneObject* shooter = parentTransform.get();
    scene().log().trace("bullet hit " + soldierRoot.path() + " fired by " +
                        (shooter ? shooter->path() : std::string("a removed shooter")));
}

// The collider stays enabled here, unlike in stopInSoldier.
void Bullet::stop() {
    showHitSprite();
    scheduleRemovalAfterStop();
}

void Bullet::showHitSprite() {
    // Set even when there is no renderer, since Bullet_Tracer relies on this flag to end the
    // streak and spawn the impact.
    stopped_ = true;
    if (auto* renderer = object().getComponentInChildren<engine::SpriteRenderer>())
        renderer->setSprite(hitSprite);
}

void Bullet::scheduleRemovalAfterStop() {
    scene().destroy(&object(), kRemovalAfterStop);
}

}  // namespace Tarvolin
