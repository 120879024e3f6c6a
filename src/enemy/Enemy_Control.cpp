/*
 * Runs an enemy soldier's fighting life: taking damage, aiming, firing, reloading, footsteps and
 * death. Outside callers only set flags such as shootON, Aim and Reload through the small
 * operations; the frame tick acts on health and empty magazines, and the physics tick decides when
 * a shot leaves. Both hand the work to helper functions, which receive the soldier's parts through
 * rig() and the current weapon through weaponInHand(). onStart must run first, since it finds
 * those parts, notes the full magazine sizes and applies the difficulty. Death() ends it all by
 * disabling the component.
 */
#include "enemy/Enemy_Control.h"

#include <cmath>

#include "enemy/Enemy_FieldOfView.h"
#include "enemy/Enemy_Icon_Control.h"
#include "enemy/Folow_Point_Control.h"
#include "engine/anim/Animator.h"
#include "engine/audio/SoundPlacement.h"
#include "engine/content/AssetStore.h"
#include "engine/content/Project.h"
#include "engine/content/Settings.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "environment/Bullet.h"
#include "interface/Outfits.h"
#include "interface/UI_menu.h"
#include "world/Difficulty.h"
#include "world/Mission_Record.h"
#include "world/Scene_Control.h"
#include "world/SoundCaptions.h"
#include "world/WorldNames.h"
#include "world/soldiers/WeaponParts.h"

namespace Tarvolin {

void Enemy_Control::describe(engine::Describer& v) {
    v.state("ChangeWep", ChangeWep);
    v.state("shieldON", shieldON);
    v.state("vipON", vipON);
    v.state("shootON", shootON);
    v.state("Reload", Reload);
    v.field("Aim", Aim);
    v.field("SpawnBullet", SpawnBullet);
    v.field("SpawnShell", SpawnShell);
    v.state("Sound_wave", Sound_wave);
    v.field("FootStepGrassAudioClip", FootStepGrassAudioClip);
    v.field("FootStepWoodenAudioClip", FootStepWoodenAudioClip);
    v.field("FootStepGravelAudioClip", FootStepGravelAudioClip);
    v.field("FooIconShow", FooIconShow);
    v.state("timeToFire", timeToFire);
    v.field("hitBloodObject", hitBloodObject);
    v.field("bloodObject", bloodObject);
    v.field("MainWeapon", MainWeapon);
    v.field("MainWeaponSilencer", MainWeaponSilencer);
    v.field("mainBullet", mainBullet);
    v.field("bigShell", bigShell);
    v.field("mainFireAudioClip", mainFireAudioClip);
    v.field("mainSilencerFireAudioClip", mainSilencerFireAudioClip);
    v.field("mainReloadAudioClip", mainReloadAudioClip);
    v.state("MainWeaponSilencerObject1", MainWeaponSilencerObject1);
    v.state("MainWeaponSilencerObject2", MainWeaponSilencerObject2);
    v.state("MainWeaponFlash1", MainWeaponFlash1);
    v.state("MainWeaponFlash2", MainWeaponFlash2);
    v.state("SpawnBlood", SpawnBlood);
    v.field("mainWepFireRate", mainWepFireRate);
    v.field("mainBullets", mainBullets);
    v.state("mainSetBullets", mainSetBullets);
    v.field("SecWeapon", SecWeapon);
    v.field("SecWeaponSilencer", SecWeaponSilencer);
    v.field("secBullet", secBullet);
    v.field("smallShell", smallShell);
    v.field("secFireAudioClip", secFireAudioClip);
    v.field("secSilencerFireAudioClip", secSilencerFireAudioClip);
    v.field("secReloadAudioClip", secReloadAudioClip);
    v.state("SecWeaponSilencerObject", SecWeaponSilencerObject);
    v.state("SecWeaponFlash", SecWeaponFlash);
    v.field("secWepFireRate", secWepFireRate);
    v.field("secBullets", secBullets);
    v.state("secSetBullets", secSetBullets);
    v.field("Shield", Shield);
    v.field("Vip", Vip);
    v.state("anim", anim);
    v.field("TargetIn", TargetIn);
    v.field("HP", HP);
    v.field("deathScale", deathScale);
    v.field("Damage", Damage);
    v.field("DeathTest", DeathTest);
    v.state("soundWave", soundWave);
    v.state("decoli", decoli);
    v.field("setScore", setScore);
    v.state("mySpriteRenders", mySpriteRenders);
    v.field("FootIconRadiusShow", FootIconRadiusShow);
    v.field("FootStepSoundLayer", FootStepSoundLayer);
    v.field("FootStepShowLayer", FootStepShowLayer);
    v.field("FootIcon", FootIcon);
    v.operation("AimWeapon", &Enemy_Control::AimWeapon);
    v.operation("AimModON", &Enemy_Control::AimModON);
    v.operation("AimModOFF", &Enemy_Control::AimModOFF);
    v.operation("ShootON", &Enemy_Control::ShootON);
    v.operation("ShootOFF", &Enemy_Control::ShootOFF);
    v.operation("ReloadOFF", &Enemy_Control::ReloadOFF);
    v.operation("FlipBoolWepon", &Enemy_Control::FlipBoolWepon);
    v.operation("FootStep", &Enemy_Control::FootStep);
    v.routine(kEchoRoutine, &Enemy_Control::waitEcho);
}

void Enemy_Control::checkFields(std::vector<engine::FieldProblem>& problems) const {
    // NaN already fails the comparison with zero; isfinite is there for infinity, which would pass
    // it and make the pause between shots, 1 / rate, zero. Zero itself is allowed because
    // onPhysicsTick branches on it before dividing.
    if (!(mainWepFireRate >= 0.0f && std::isfinite(mainWepFireRate)))
        problems.push_back(
            {"mainWepFireRate", "the fire rate must be zero (every physics tick) or positive"});
    if (!(secWepFireRate >= 0.0f && std::isfinite(secWepFireRate)))
        problems.push_back(
            {"secWepFireRate", "the fire rate must be zero (every physics tick) or positive"});
    if (mainBullets < 0)
        problems.push_back({"mainBullets", "a magazine cannot hold fewer than 0 bullets"});
    if (secBullets < 0)
        problems.push_back({"secBullets", "a magazine cannot hold fewer than 0 bullets"});
    if (FootIconRadiusShow < 0)
        problems.push_back({"FootIconRadiusShow", "the footstep radius must be zero or positive"});
    if (!std::isfinite(deathScale))
        problems.push_back({"deathScale", "the corpse scale must be a number"});
}

// ---------------------------------------------------------------------------------------------
// Set-up

void Enemy_Control::onStart() {
    anim = object().getComponent<engine::Animator>();
    // The footstep picker is seeded with the object's path as well as the scene's seed, so that
    // soldiers at different paths do not share one seed.
    steps_.seedFor(scene().random().seedGiven(), object().path());
    Damage = 0;
    // The magazine counts written in the level are taken as the full sizes here, before any shot.
    // From then on secBullets and mainBullets are the live counts that the ticks test, and the two
    // copies are what a reload goes back to.
    secSetBullets = secBullets;
    mainSetBullets = mainBullets;
    if (const Scene_Control* hub = Scene_Control::find(scene())) decoli = hub->UseDecoli;
    // Call this once only: it multiplies the fire rates in place. With a factor of 1.5 a rate of 4
    // becomes 6, and a second call would make it 9.
    applyDifficulty();

    if (engine::SceneObject* circle = object().findChild(Parts::SoundWave))
        Sound_wave = circle->getComponent<engine::CircleCollider>();
    EnemyIconControl = object().getComponentInParent<Enemy_Icon_Control>();
    SpawnBlood = object().findChild(Parts::SpawnBlood);

    const WeaponPartRefs parts{MainWeaponSilencerObject1, MainWeaponSilencerObject2,
                               MainWeaponFlash1,          MainWeaponFlash2,
                               SecWeaponSilencerObject,   SecWeaponFlash};
    // The lookup comes first because the next call works on the parts it finds.
    findWeaponParts(object(), parts);
    showSilencersAndFlashes(parts, MainWeaponSilencer, SecWeaponSilencer);

    // Gathered once and handed on by rig(), so a sprite renderer added below the soldier later is
    // not in the list.
    std::vector<engine::SpriteRenderer*> renderers;
    object().getComponentsInChildren(renderers);
    mySpriteRenders.assign(renderers.begin(), renderers.end());

    // Only the animator is told to change weapons here. weaponInHand() goes by ChangeWep, which
    // changes when FlipBoolWepon is called.
    if (SecWeapon && anim) anim->setTrigger("Change");
}

// The player's difficulty scales what the level wrote: the fire rates here, the damage of every
// bullet as it is fired.
void Enemy_Control::applyDifficulty() {
    const Difficulty& difficulty = difficultyNamed(scene().settings().difficulty());
    // A rate of zero stays zero under the scaling, so a weapon that fires on every physics tick
    // does so at any difficulty.
    mainWepFireRate *= difficulty.enemyFireRate;
    secWepFireRate *= difficulty.enemyFireRate;
    damageFactor = difficulty.enemyDamage;
}

// Reads the damage from the bullet's template, without spawning one, and scales it by
// damageFactor, so the answer holds only after onStart. A missing template, a template without a
// root, or a root without a Bullet gives 0.
int Enemy_Control::bulletDamage(const engine::Template& bullet) const {
    const Bullet* written = bullet && bullet->root ? bullet->root->getComponent<Bullet>() : nullptr;
    return written ? scaledDamage(written->Damage, damageFactor) : 0;
}

// Gathers the parts that the shared soldier helpers work on. It is built anew for each call
// instead of being stored, so a helper gets the fields as they stand at that moment.
SoldierRig Enemy_Control::rig() {
    return SoldierRig{.anim = anim,
                      .muzzle = SpawnBullet,
                      .shellPort = SpawnShell,
                      .bloodPoint = SpawnBlood,
                      .soundCircle = Sound_wave,
                      .soundCircleOpen = soundWave,
                      .shells = decoli,
                      .sprites = mySpriteRenders};
}

// The one place where ChangeWep is turned into a weapon: false gives the main slot, true the
// secondary. Firing, reloading and the corpse all go through it, so they agree on the slot. Both
// slots leave stock null and carry the same damageFactor.
WeaponInHand Enemy_Control::weaponInHand() {
    if (!ChangeWep)
        return WeaponInHand{.slot = WeaponSlot::Main,
                            .bullet = mainBullet,
                            .shell = bigShell,
                            .silenced = MainWeaponSilencer,
                            .fireClip = mainFireAudioClip,
                            .silencedFireClip = mainSilencerFireAudioClip,
                            .reloadClip = mainReloadAudioClip,
                            .fireRate = mainWepFireRate,
                            .magazine = mainBullets,
                            .fullMagazine = mainSetBullets,
                            .stock = nullptr,
                            .damageFactor = damageFactor};
    return WeaponInHand{.slot = WeaponSlot::Secondary,
                        .bullet = secBullet,
                        .shell = smallShell,
                        .silenced = SecWeaponSilencer,
                        .fireClip = secFireAudioClip,
                        .silencedFireClip = secSilencerFireAudioClip,
                        .reloadClip = secReloadAudioClip,
                        .fireRate = secWepFireRate,
                        .magazine = secBullets,
                        .fullMagazine = secSetBullets,
                        .stock = nullptr,
                        .damageFactor = damageFactor};
}

// ---------------------------------------------------------------------------------------------
// Frame tick: death, damage, poses, reloads

void Enemy_Control::onFrameTick() {
    // DeathTest is a latch: HP stays at or below zero after the death, and without it the score
    // and the kill would be counted again on a later tick. The test stands before
    // takePendingDamage, so health lost further down in this tick leads to death on the next one.
    if (HP <= 0 && !DeathTest) {
        shootON = false;
        DeathTest = true;
        // Score and mission record are both optional: in a scene without the tagged object, its
        // UI_menu or a Mission_Record, the soldier still dies and that count is skipped.
        if (engine::SceneObject* hud = scene().findWithTag(Tags::GameController))
            if (UI_menu* menu = hud->getComponent<UI_menu>()) menu->Score += setScore;
        if (Mission_Record* record = Mission_Record::find(scene())) record->enemyKilled();
        Death();
    }
    takePendingDamage(*this, rig(), hitBloodObject, Damage, HP);
    followShieldAndVip(rig(), {Shield, Vip, shieldON, vipON, ChangeWep});
    // Reload stays true from ReloadWeapon until ReloadOFF is called, which keeps an empty magazine
    // from starting a new reload each frame. It also lets at most one of these two lines start a
    // reload in a tick.
    if (mainBullets == 0 && Aim && !Reload) ReloadWeapon();
    if (secBullets == 0 && Aim && !Reload) ReloadWeapon();
}

// ---------------------------------------------------------------------------------------------
// Physics tick: fire control

void Enemy_Control::onPhysicsTick() {
    const float now = scene().time().now;
    const WeaponInHand inHand = weaponInHand();
    const float rate = inHand.fireRate;
    const int loaded = inHand.magazine;
    if (rate != 0.0f) {
        // Firing needs several consents at once: the pause is over, ShootON was called, a round is
        // loaded, a target is in and no reload is running.
        if (now > timeToFire && shootON && loaded >= 1 && TargetIn && !Reload) {
            // At a rate of 4 a shot at 10.0 seconds sets the next time to 10.25; the comparison is
            // strict, so the next shot falls on the first tick after that.
            timeToFire = now + 1.0f / rate;
            Shoot();
        }
    } else if (shootON && loaded >= 1 && TargetIn) {
        // A rate of zero skips the timer and the division by the rate. Here a reload stops the
        // fire through shootON, which ReloadWeapon clears.
        Shoot();
    }
}

void Enemy_Control::Shoot() {
    fireShot(*this, rig(), weaponInHand());
}

engine::Routine Enemy_Control::waitEcho() {
    // The circle stays open for this long. rig() is built after the wait, so closing works on the
    // fields as they are then, not as they were when the routine began.
    co_await engine::wait(kSoundCircleSeconds);
    closeSoundCircle(rig());
}

// Starts a reload of the weapon in hand. Afterwards two separate calls are needed before timed
// fire resumes: ReloadOFF to clear Reload, and ShootON because shootON is dropped here.
void Enemy_Control::ReloadWeapon() {
    shootON = false;
    Reload = true;
    if (anim) {
        // Clears a shot trigger that may still be pending, so that it cannot compete with the
        // reload pose.
        anim->resetTrigger("Shoot");
        anim->setTrigger("Reload");
    }
    const WeaponInHand inHand = weaponInHand();
    // The magazine is refilled at the start of the reload, not at its end, so the round count
    // alone does not hold back timed fire meanwhile; the Reload flag does.
    refillMagazine(inHand);
    engine::playClipAt(scene(), inHand.reloadClip, object().position().xy());
}

// ---------------------------------------------------------------------------------------------
// Operations the animation and the vision call

void Enemy_Control::AimWeapon() {
    if (anim) anim->setTrigger("Aim");
}
void Enemy_Control::AimModON() {
    Aim = true;
}
void Enemy_Control::AimModOFF() {
    Aim = false;
}
// Only gives leave to fire. The shot itself comes from onPhysicsTick, once its other conditions
// hold.
void Enemy_Control::ShootON() {
    shootON = true;
}
void Enemy_Control::ShootOFF() {
    shootON = false;
}
void Enemy_Control::ReloadOFF() {
    Reload = false;
}
// A toggle, not a setter: it must be called exactly once per weapon change, since a second call
// brings the former weapon back.
void Enemy_Control::FlipBoolWepon() {
    ChangeWep = !ChangeWep;
}

// Plays one step, and does so only when the first collider found within FootIconRadiusShow carries
// the BlueTeam tag. Nothing near, no ground underfoot or no clip for that ground ends it silently.
void Enemy_Control::FootStep() {
    const engine::Vec2 here = object().position().xy();
    engine::PhysicsWorld& physics = scene().physics();
    physics.overlapCircle(here, static_cast<float>(FootIconRadiusShow), FootStepShowLayer, nearby_);
    if (nearby_.empty() || !nearby_.front()->object().compareTag(Tags::BlueTeam)) return;

    // nearby_ is handed over again as the buffer for this search, so the result of the first one
    // has to be used before this call.
    const engine::Collider* ground = groundUnder(physics, here, FootStepSoundLayer, nearby_);
    if (!ground) return;
    const engine::SoundClip* step = footStepClip(ground->object(), FootStepWoodenAudioClip,
                                                 FootStepGravelAudioClip, FootStepGrassAudioClip);
    if (!step) return;
    // Steps of an enemy the player does not see are captioned; a seen one shows its own steps.
    const Enemy_Icon_Control* icon = EnemyIconControl.get();
    const bool unseen = icon && icon->Hide;
    const engine::SoundClip& clip = steps_.pick(scene().assets(), *step);
    if (unseen)
        engine::playClipAt(scene(), clip, here, Captions::Footsteps);
    else
        engine::playClipAt(scene(), clip, here);

    // The mark stands in for a soldier who is hidden, so a visible one leaves none. Coming after
    // the early returns, it appears only where a step was also heard.
    if (unseen && FootIcon && FooIconShow)
        scene().spawn(FootIcon, object().position(), object().rotation());
}

// ---------------------------------------------------------------------------------------------
// Death

void Enemy_Control::Death() {
    // The radius is set before the circle is reopened; the other way round it would open with the
    // radius of the last sound.
    if (Sound_wave) Sound_wave->setRadius(SoundRadius::EnemyDeath);
    reopenSoundCircle(*this, rig());

    if (Enemy_Icon_Control* icon = EnemyIconControl.get()) icon->Death = true;
    if (Folow_Point_Control* route = object().getComponentInParent<Folow_Point_Control>()) {
        // The flag tells readers of the follower that this enemy is dead, while disabling the
        // follower stops it from walking the body onward.
        route->death = true;
        route->setEnabled(false);
    }
    if (Enemy_FieldOfView* vision = object().getComponentInParent<Enemy_FieldOfView>())
        vision->Death = true;

    // The corpse, its mark included, moves to the corpses' layer: allies look for their dead
    // there, and no sight ray toward the player meets it.
    const std::optional<int> corpses = scene().project().layerByName(Layers::DeathName);
    // If the project has no such layer, soldier and parent keep the layers they have, but the
    // parent still receives the death tag below.
    if (corpses) object().setLayer(*corpses);
    if (engine::SceneObject* root = object().parent()) {
        if (corpses) root->setLayer(*corpses);
        root->setTag(Tags::Death);
    }
    if (Outfits* outfits = object().getComponent<Outfits>()) outfits->setEnabled(false);
    if (engine::BoxCollider* box = object().getComponent<engine::BoxCollider>())
        box->setEnabled(false);
    // The slot is read at the moment of death, so the corpse matches the weapon then in hand.
    layCorpse(*this, rig(), deathScale, bloodObject, weaponInHand().slot);
    // Comes last, once the corpse is laid: with the component disabled its ticks stop, and with
    // them firing, reloading and the taking of damage.
    setEnabled(false);
}

}  // namespace Tarvolin
