/*
 * Carries out the shooting, noise, wounds, poses, death and footing of a soldier by writing
 * through references to the caller's fields; it keeps no state of its own. A shot spawns the
 * bullet, takes a round, may eject a shell, and ends by opening the sound circle, which the
 * soldier's echo routine closes again. Damage waits as a pending number until takePendingDamage
 * moves it into the HP; deciding that the soldier is dead and calling layCorpse is left to the
 * caller. Random values come from the scene's shared generator, so adding or dropping a draw
 * shifts the later ones.
 */
#include "world/soldiers/SoldierMechanics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/audio/SoundPlacement.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "environment/Bullet.h"
#include "environment/Bullet_Tracer.h"
#include "world/Difficulty.h"
#include "world/SoundCaptions.h"
#include "world/WorldNames.h"
#include "world/soldiers/Hit_Feedback.h"

namespace Tarvolin {

namespace {

constexpr int kHitBloodScatter = 3;
// The change in push strength for each call of rampPushStrength, so the ramp's speed depends on
// how often that is called.
constexpr float kPushRampPerTick = 3.0f;

bool isMain(const WeaponInHand& weapon) {
    return weapon.slot == WeaponSlot::Main;
}

void playAt(engine::Component& soldier, const engine::SoundClip& clip) {
    engine::playClipAt(soldier.scene(), clip, soldier.object().position().xy());
}

/// The player's own shots go uncaptioned: the captions tell what the player did not do.
void playShot(engine::Component& soldier, const WeaponInHand& weapon) {
    const engine::SoundClip& clip = weapon.silenced ? weapon.silencedFireClip : weapon.fireClip;
    // The Player tag may sit on the soldier's own object or on its parent, so both are tested.
    const engine::SceneObject* outer = soldier.object().parent();
    if (soldier.object().compareTag(Tags::Player) || (outer && outer->compareTag(Tags::Player)))
        return playAt(soldier, clip);
    engine::playClipAt(soldier.scene(), clip, soldier.object().position().xy(),
                       weapon.silenced ? Captions::SilencedShot : Captions::Gunfire);
}

void spawnBullet(engine::Component& soldier, const SoldierRig& rig, const WeaponInHand& weapon) {
    if (!rig.muzzle) return;
    engine::SceneObject* shooter = soldier.object().parent();
    engine::SceneObject* fired =
        soldier.scene().spawn(weapon.bullet, rig.muzzle->position(), rig.muzzle->rotation());
    // The owner is the shooter's parent, not the soldier object itself. Without a parent the
    // bullet keeps the owner fields and the damage of its template.
    if (Bullet* bullet = fired ? fired->getComponent<Bullet>() : nullptr; bullet && shooter) {
        bullet->parentTransform = shooter;
        bullet->parentTag = shooter->tag();
        bullet->Damage = scaledDamage(bullet->Damage, weapon.damageFactor);
    }
    if (Bullet_Tracer* tracer = fired ? fired->getComponent<Bullet_Tracer>() : nullptr)
        tracer->silenced = weapon.silenced;
}

/// A rifle kicks its shell out harder than the pistol.
void ejectShell(engine::Component& soldier, const SoldierRig& rig, const WeaponInHand& weapon) {
    if (!rig.shellPort || !weapon.shell) return;
    engine::SceneObject* shell =
        soldier.scene().spawn(weapon.shell, rig.shellPort->position(), rig.shellPort->rotation());
    engine::Body* body = shell ? shell->getComponent<engine::Body>() : nullptr;
    if (!body) return;
    engine::Random& random = soldier.scene().random();
    // Drawn only once a shell with a body exists, so a level without shells uses up fewer random
    // values.
    const float kick = isMain(weapon) ? random.range(2.0f, 3.0f) : random.range(1.0f, 2.0f);
    body->addRelativeImpulse({0.0f, -kick});
    body->addTorqueImpulse(random.range(-1.0f, 1.0f));
}

// Acts only when the switch differs from the remembered state. An unchanged switch therefore
// neither replays the pose nor overrides a weapon the soldier has changed to since. Without an
// animator the state and the weapon still follow.
void followPose(const SoldierRig& rig, bool wanted, bool& on, const char* trigger, const char* flag,
                bool& secondaryInHand) {
    if (wanted == on) return;
    on = wanted;
    if (rig.anim) {
        rig.anim->setTrigger(trigger);
        rig.anim->setBool(flag, on);
    }
    secondaryInHand = on;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Firing

void fireShot(engine::Component& soldier, const SoldierRig& rig, const WeaponInHand& weapon) {
    if (rig.anim) rig.anim->setTrigger("Shoot");
    spawnBullet(soldier, rig, weapon);
    // The view is const, but magazine is a reference, so this lowers the soldier's own count.
    // Nothing here tests for an empty magazine: the caller must make sure a round is left, since a
    // call at 0 would leave -1.
    weapon.magazine -= 1;
    if (rig.shells) ejectShell(soldier, rig, weapon);
    playShot(soldier, weapon);
    openSoundCircle(soldier, rig, shotSoundRadius(weapon));
}

// A main weapon carries 60, or 20 when silenced; a secondary one 40, or 5 when silenced.
float shotSoundRadius(const WeaponInHand& weapon) {
    if (isMain(weapon))
        return weapon.silenced ? SoundRadius::MainWeaponSilenced : SoundRadius::MainWeapon;
    return weapon.silenced ? SoundRadius::SecondaryWeaponSilenced : SoundRadius::SecondaryWeapon;
}

void refillMagazine(const WeaponInHand& weapon) {
    if (!weapon.stock) {
        weapon.magazine = weapon.fullMagazine;
        return;
    }
    // Rounds still in the magazine are pooled with the stock, so none are lost. With 12 left, 40
    // spare and room for 30, the pool of 52 gives 30 in the magazine and 22 spare; with only 10
    // spare it gives 22 and 0.
    const int pool = weapon.magazine + *weapon.stock;
    weapon.magazine = std::min(pool, weapon.fullMagazine);
    *weapon.stock = pool - weapon.magazine;
}

// ---------------------------------------------------------------------------------------------
// The sound circle

void openSoundCircle(engine::Component& soldier, const SoldierRig& rig, float radius) {
    // The radius is replaced even while the circle is open, by a smaller one too, but the running
    // echo is not restarted: a second noise does not keep the circle open longer.
    if (rig.soundCircle) rig.soundCircle->setRadius(radius);
    if (!rig.soundCircleOpen) reopenSoundCircle(soldier, rig);
}

void reopenSoundCircle(engine::Component& soldier, const SoldierRig& rig) {
    rig.soundCircleOpen = true;
    if (rig.soundCircle) rig.soundCircle->setEnabled(true);
    // The routine is started by name, and the circle stays open until it reaches closeSoundCircle.
    soldier.start(kEchoRoutine);
}

void closeSoundCircle(const SoldierRig& rig) {
    if (rig.soundCircle) rig.soundCircle->setEnabled(false);
    rig.soundCircleOpen = false;
}

// ---------------------------------------------------------------------------------------------
// Hits, poses and death

void takePendingDamage(engine::Component& soldier, const SoldierRig& rig,
                       const engine::Template& hitBlood, int& damage, int& hp) {
    if (damage <= 0) return;
    engine::Random& random = soldier.scene().random();
    const int dx = random.range(-kHitBloodScatter, kHitBloodScatter);
    const int dy = random.range(-kHitBloodScatter, kHitBloodScatter);
    if (rig.bloodPoint) {
        const engine::Vec3 at = rig.bloodPoint->position();
        soldier.scene().spawn(hitBlood, engine::Vec3(at.x + dx, at.y + dy, at.z),
                              soldier.object().rotation());
    }
    hp -= damage;
    // Cleared once it is taken off, or the next call would subtract the same hit again. The HP is
    // not held at zero, so a strong hit can leave it negative.
    damage = 0;
    if (Hit_Feedback* feedback = soldier.object().getComponent<Hit_Feedback>()) feedback->hit();
}

// The VIP switch comes second and so has the last word on the weapon: if the shield goes on and
// VIP goes off in the same call, secondaryInHand ends false.
void followShieldAndVip(const SoldierRig& rig, const PoseSwitches& poses) {
    followPose(rig, poses.shield, poses.shieldOn, "Shield", "ShieldOn", poses.secondaryInHand);
    followPose(rig, poses.vip, poses.vipOn, "Vip", "VipOn", poses.secondaryInHand);
}

void layCorpse(engine::Component& soldier, const SoldierRig& rig, float scale,
               const engine::Template& bloodPool, WeaponSlot inHand) {
    engine::Random& random = soldier.scene().random();
    engine::SceneObject& body = soldier.object();
    if (Hit_Feedback* feedback = body.getComponent<Hit_Feedback>()) feedback->died();
    body.setLocalScale({scale, scale, scale});
    body.setLocalRotation(random.range(1.0f, 360.0f));
    for (const engine::Ref<engine::SpriteRenderer>& renderer : rig.sprites)
        if (renderer)
            if (const std::optional<int> order = corpseSortingOrder(renderer->object().name()))
                renderer->setSortingOrder(*order);
    if (rig.anim)
        rig.anim->setBool(
            inHand == WeaponSlot::Secondary ? "Secondary_Weapon_Death" : "Main_Weapon_Death", true);
    // The point is read after the body was scaled and turned, so a blood point attached to the
    // body gives its place on the corpse.
    if (rig.bloodPoint)
        soldier.scene().spawn(bloodPool, rig.bloodPoint->position(), random.range(1.0f, 360.0f));
}

// ---------------------------------------------------------------------------------------------
// Movement

namespace {

// Small enough to be the point itself, large enough for the overlap test to see it.
constexpr float kGroundProbeRadius = 0.01f;

/// Where a ground is drawn: its picture's sorting order, under every picture when it has none.
long drawnLevelOf(const engine::Collider& ground) {
    const auto* picture = ground.object().getComponent<engine::SpriteRenderer>();
    // The lowest long value cannot exceed any sorting order, which puts a ground without a picture
    // at the bottom.
    return picture ? picture->sortingOrder() : std::numeric_limits<long>::min();
}

}  // namespace

const engine::Collider* groundUnder(const engine::PhysicsWorld& physics, engine::Vec2 point,
                                    const engine::LayerMask& mask,
                                    std::vector<engine::Collider*>& found) {
    physics.overlapCircle(point, kGroundProbeRadius, mask, found);
    const engine::Collider* top = nullptr;
    long topLevel = 0;
    // The colliders come in the order they were made: among equals the later one is on top.
    for (const engine::Collider* ground : found) {
        const long level = drawnLevelOf(*ground);
        // The test for no top yet lets the first ground win whatever its level; a negative one
        // would otherwise lose to the initial 0. With levels 2, 5 and 5 the third ground is
        // returned.
        if (!top || level >= topLevel) {
            top = ground;
            topLevel = level;
        }
    }
    return top;
}

// The result points at one of the caller's clips and is not a copy, so it is good only as long as
// that clip lives.
const engine::SoundClip* footStepClip(const engine::SceneObject& ground,
                                      const engine::SoundClip& wooden,
                                      const engine::SoundClip& gravel,
                                      const engine::SoundClip& grass) {
    if (ground.compareTag(Tags::Floor)) return &wooden;
    if (ground.compareTag(Tags::Gravel)) return &gravel;
    if (ground.compareTag(Tags::Grass)) return &grass;
    return nullptr;
}

// From 15 toward an aiming strength of 10 the calls give 12, then 9, which is raised to 10. From
// 15 toward a walking strength of 20 they give 18, then 21, which is cut to 20. A value already on
// the far side, such as 5 when aiming at 10, jumps to the target at once.
float rampPushStrength(float current, bool aiming, float walking, float aimingStrength) {
    if (aiming) {
        if (current > aimingStrength) current -= kPushRampPerTick;
        if (current < aimingStrength) current = aimingStrength;
    } else {
        if (current < walking) current += kPushRampPerTick;
        if (current > walking) current = walking;
    }
    return current;
}

float shortestTurn(float from, float to) {
    // fmod keeps the sign of to - from, so a turn from 270 to 90 gives -180 here, while 90 to 270
    // gives +180 and goes on to deltaAngle. The comparison is exact: only a precise half turn
    // takes this branch.
    if (std::fmod(to - from, 360.0f) == -180.0f) return -180.0f;
    return engine::deltaAngle(from, to);
}

}  // namespace Tarvolin
