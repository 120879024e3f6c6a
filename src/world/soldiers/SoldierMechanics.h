#pragma once
// What the player's soldier and the enemies do alike: fire the weapon in hand (bullet, shell,
// shot sound and sound circle), take a hit, follow the shield and VIP switches, lie down as a
// corpse, ramp their push strength and turn. Each soldier class hands these functions views of
// references to its own fields, so the fields (the level format) stay where they are.

#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
class CircleCollider;
class Collider;
class Component;
class PhysicsWorld;
struct LayerMask;
struct Vec2;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace Tarvolin {

enum class WeaponSlot { Main, Secondary };

/// The weapon a soldier holds, seen through its fields of that weapon.
struct WeaponInHand {
    WeaponSlot slot;
    const engine::Template& bullet;
    const engine::Template& shell;
    bool silenced;
    const engine::SoundClip& fireClip;
    const engine::SoundClip& silencedFireClip;
    const engine::SoundClip& reloadClip;
    float fireRate;  // shots per second; 0 is single shots
    int& magazine;
    int fullMagazine;
    int* stock;  // the spare bullets, or nothing for a soldier whose reloads never run out
    float damageFactor = 1.0f;  // on the damage the bullet template holds
};

/// The soldier's parts the shared mechanics use, seen through references to its fields.
struct SoldierRig {
    engine::Ref<engine::Animator>& anim;
    engine::Ref<engine::SceneObject>& muzzle;          // SpawnBullet
    engine::Ref<engine::SceneObject>& shellPort;       // SpawnShell
    engine::Ref<engine::SceneObject>& bloodPoint;      // SpawnBlood
    engine::Ref<engine::CircleCollider>& soundCircle;  // Sound_wave
    bool& soundCircleOpen;                             // soundWave
    bool shells;                                       // decoli: spent shells are spawned
    std::vector<engine::Ref<engine::SpriteRenderer>>& sprites;
};

/// Every soldier class declares a routine of this name that ends in `closeSoundCircle`.
constexpr const char* kEchoRoutine = "waitEcho";

/// One shot: the "Shoot" trigger, a bullet owned by the soldier's outer object, one bullet less
/// in the magazine, a spent shell (when the level spawns them), the shot sound and its circle.
void fireShot(engine::Component& soldier, const SoldierRig& rig, const WeaponInHand& weapon);

/// How far the shot of this weapon carries.
float shotSoundRadius(const WeaponInHand& weapon);

/// Widens the sound circle to `radius`; opens it for the echo time unless it is open already.
void openSoundCircle(engine::Component& soldier, const SoldierRig& rig, float radius);
/// Opens the circle and starts a fresh echo even while one runs.
void reopenSoundCircle(engine::Component& soldier, const SoldierRig& rig);
void closeSoundCircle(const SoldierRig& rig);

/// Fills the magazine: from the stock when the weapon has one, else to full.
void refillMagazine(const WeaponInHand& weapon);

/// Blood where the soldier was hit (scattered a little) and the pending damage off its HP.
void takePendingDamage(engine::Component& soldier, const SoldierRig& rig,
                       const engine::Template& hitBlood, int& damage, int& hp);

/// The switches a level or a script flips to put the shield up or make the soldier a VIP: each
/// change plays the pose and hands the soldier the pistol (on) or the rifle (off).
struct PoseSwitches {
    bool shield;
    bool vip;
    bool& shieldOn;
    bool& vipOn;
    bool& secondaryInHand;
};
void followShieldAndVip(const SoldierRig& rig, const PoseSwitches& poses);

/// The corpse: shrunk to `scale`, turned at random, its sprites drawn in the corpse order, the
/// death animation of the weapon in hand and a pool of blood.
void layCorpse(engine::Component& soldier, const SoldierRig& rig, float scale,
               const engine::Template& bloodPool, WeaponSlot inHand);

/// The ground a soldier standing at `point` is on: of the colliders of `mask` there, the one
/// drawn on top (the highest sorting order of its picture, the later made among equals; a
/// ground with no picture lies under every drawn one). None when there is none. `found` is
/// scratch space kept by the caller.
const engine::Collider* groundUnder(const engine::PhysicsWorld& physics, engine::Vec2 point,
                                    const engine::LayerMask& mask,
                                    std::vector<engine::Collider*>& found);

/// The clip of a step on `ground`: wooden on "Floor", gravel on "Gravel", grass on "Grass"; none
/// on any other ground.
const engine::SoundClip* footStepClip(const engine::SceneObject& ground,
                                      const engine::SoundClip& wooden,
                                      const engine::SoundClip& gravel,
                                      const engine::SoundClip& grass);

/// The push strength one physics tick later: it eases down toward the aiming strength and up
/// toward the walking strength, and snaps to either when it overshoots.
float rampPushStrength(float current, bool aiming, float walking, float aimingStrength);

/// The signed shortest turn from one facing to another, in degrees. Exactly half a turn keeps
/// the sign of `to - from` (-180 when `to` is half a turn below `from`), where
/// `engine::deltaAngle` always answers +180.
float shortestTurn(float from, float to);

}  // namespace Tarvolin
