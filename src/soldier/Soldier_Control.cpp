/*
 * Runs the player's soldier in two ticks that share one set of flags. The frame tick settles death
 * and damage, then reads input into aim, fire, reload and throw requests, while the physics tick
 * turns the soldier and pushes its body. Most requests only set an animator trigger and close a
 * gate; the animation events registered in describe later flip Aim, shootON, Reload and ChangeWep,
 * and those flags decide what the next tick may do. Firing, damage, refills and the corpse go
 * through shared mechanics, which get their view of the soldier from rig() and weapon(). onCreate
 * must have found the parts before either tick has anything to act on.
 */
#include "soldier/Soldier_Control.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/SoundPlacement.h"
#include "engine/content/AssetStore.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneRequests.h"
#include "engine/core/Time.h"
#include "engine/draw/Camera.h"
#include "engine/draw/LineRenderer.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "interface/Outfits.h"
#include "interface/UI_menu.h"
#include "soldier/Joystick.h"
#include "soldier/Player_FieldOfView.h"
#include "world/Mission_Record.h"
#include "world/Scene_Control.h"
#include "world/SoundCaptions.h"
#include "world/WorldNames.h"
#include "world/soldiers/WeaponParts.h"

namespace Tarvolin {

namespace {

// This and the next value feed the animator's "Speed" parameter only. The force that moves the
// body comes from moveSpeed and aimMoveSpeed by way of setMoveSpeed.
constexpr float kWalkSpeed = 1.0f;
constexpr float kAimWalkSpeed = 0.6f;
constexpr float kAimLineLengthWithoutHit = 200.0f;
constexpr float kAimDelayOffSeconds = 1.0f;
constexpr float kColliderOffAfterDeathSeconds = 3.0f;
constexpr int kAlternativeShootMargin = 10;
constexpr float kThrowChargeStep = 0.5f;
constexpr float kThrowSpin = 2.0f;

/// Angle of a stick's deflection: 0 straight up, counter-clockwise positive.
float stickAngle(float x, float y) {
    // Swapping the arguments and negating x puts zero at the top: (0, 1) gives 0, (1, 0) gives -90
    // and (-1, 0) gives 90. A stick at rest also gives 0, which turnTowardStick has to allow for.
    return std::atan2(-x, y) * engine::kRadToDeg;
}

}  // namespace

void Soldier_Control::describe(engine::Describer& v) {
    v.field("MobileControl", MobileControl);
    v.field("alternativeMobileControl", alternativeMobileControl);
    v.state("MobileAimStic", MobileAimStic);
    v.field("Joy", Joy);
    v.field("SoldierGroup", SoldierGroup);
    v.state("SoldierRigidBody", SoldierRigidBody);
    v.state("myPlayerFieldOfView", myPlayerFieldOfView);
    v.state("MobileShoot", MobileShoot);
    v.state("ChangeWep", ChangeWep);
    v.state("shieldON", shieldON);
    v.state("vipON", vipON);
    v.state("shootON", shootON);
    v.state("Reload", Reload);
    v.state("setMove", setMove);
    v.state("setBuckMove", setBuckMove);
    v.state("mobileAngle", mobileAngle);
    v.state("remeberAngel", remeberAngel);
    v.state("anim", anim);
    v.state("Aim", Aim);
    v.state("aimSet", aimSet);
    v.state("Soldier", Soldier);
    v.field("moveSpeed", moveSpeed);
    v.field("aimMoveSpeed", aimMoveSpeed);
    v.field("rottationSpeed", rottationSpeed);
    v.field("FootStepGrassAudioClip", FootStepGrassAudioClip);
    v.field("FootStepWoodenAudioClip", FootStepWoodenAudioClip);
    v.field("FootStepGravelAudioClip", FootStepGravelAudioClip);
    v.state("setMoveSpeed", setMoveSpeed);
    v.field("SpawnBullet", SpawnBullet);
    v.field("SpawnShell", SpawnShell);
    v.state("SpawnBlood", SpawnBlood);
    v.state("Sound_wave", Sound_wave);
    v.field("changeWepAudioClip", changeWepAudioClip);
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
    v.field("mainWepFireRate", mainWepFireRate);
    v.field("mainBullets", mainBullets);
    v.field("mainBulletsStock", mainBulletsStock);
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
    v.field("secBulletsStock", secBulletsStock);
    v.state("secSetBullets", secSetBullets);
    v.field("GrenadeObject", GrenadeObject);
    v.field("Grenades", Grenades);
    v.field("ThrowMaxForce", ThrowMaxForce);
    v.state("throwForceSet", throwForceSet);
    v.field("ThrowGrenadeAudioClip", ThrowGrenadeAudioClip);
    v.state("setThrowForceUp", setThrowForceUp);
    v.state("Throwing", Throwing);
    v.field("Shield", Shield);
    v.field("Vip", Vip);
    v.field("AutoReload", AutoReload);
    v.state("timeToFire", timeToFire);
    v.field("HP", HP);
    v.field("deathScale", deathScale);
    v.field("hitBloodObject", hitBloodObject);
    v.field("bloodObject", bloodObject);
    v.state("soundWave", soundWave);
    v.state("decoli", decoli);
    v.state("mobileFireCount", mobileFireCount);
    v.field("Damage", Damage);
    v.field("DeathTest", DeathTest);
    v.state("mySpriteRenders", mySpriteRenders);
    v.field("AimLine", AimLine);
    v.field("AimLineLayer", AimLineLayer);
    v.field("FootStepLayer", FootStepLayer);
    v.field("player", player);

    v.operation("AimWeapon", &Soldier_Control::AimWeapon);
    v.operation("ChangeWeapon", &Soldier_Control::ChangeWeapon);
    v.operation("ReloadWeapon", &Soldier_Control::ReloadWeapon);
    v.operation("AimModON", &Soldier_Control::AimModON);
    v.operation("AimModOFF", &Soldier_Control::AimModOFF);
    v.operation("ShootON", &Soldier_Control::ShootON);
    v.operation("ShootOFF", &Soldier_Control::ShootOFF);
    v.operation("ReloadOFF", &Soldier_Control::ReloadOFF);
    v.operation("FlipBoolWepon", &Soldier_Control::FlipBoolWepon);
    v.operation("FootStep", &Soldier_Control::FootStep);
    v.operation("ForceThrow", &Soldier_Control::ForceThrow);
    v.operation("StartThrow", &Soldier_Control::StartThrow);
    v.operation("ThrowGrenadeSound", &Soldier_Control::ThrowGrenadeSound);
    v.operation("ThrowGrenade", &Soldier_Control::ThrowGrenade);
    v.operation("endThrow", &Soldier_Control::endThrow);
    // start() and stop() look routines up by these names, so a name changed here must change at
    // those calls too. The echo routine is registered under a shared constant instead of its
    // method's name.
    v.routine("AimDelayOff", &Soldier_Control::AimDelayOff);
    v.routine(kEchoRoutine, &Soldier_Control::waitEcho);
    v.routine("waitDeath", &Soldier_Control::waitDeath);
}

// ---------------------------------------------------------------------------------------------
// Level checks

Soldier_Control* Soldier_Control::findPlayer(engine::Scene& scene) {
    // Gives null both when no object carries the tag and when the tagged object lacks this
    // component, so callers must test the result.
    engine::SceneObject* player = scene.findWithTag(Tags::Player);
    return player ? player->getComponent<Soldier_Control>() : nullptr;
}

// Appends one entry per broken rule and carries on, so a single pass reports everything wrong with
// the soldier.
void Soldier_Control::checkFields(std::vector<engine::FieldProblem>& problems) const {
    const engine::SceneObject& self = object();
    const engine::SceneObject* wave = self.findChild(Parts::SoundWave);
    if (!wave || !wave->getComponent<engine::CircleCollider>())
        problems.push_back({"Sound_wave", "needs a child \"Sound_wave\" with a circle collider"});
    if (!self.findChild(Parts::SpawnBlood))
        problems.push_back({"SpawnBlood", "needs a child \"Spawn_Blood\""});
    if (!self.getComponent<engine::Animator>())
        problems.push_back({"anim", "needs an Animator on the soldier's own object"});
    if (!self.getComponent<engine::LineRenderer>())
        problems.push_back({"AimLine", "needs a LineRenderer on the soldier's own object"});
    if (!self.getComponentInParent<engine::Body>())
        problems.push_back({"SoldierRigidBody", "needs a Body on the soldier or its parent"});
    if ((MobileControl || alternativeMobileControl) && !Joy)
        problems.push_back({"Joy", "mobile play needs the aim stick"});
    if ((MainWeapon || SecWeapon) && !SpawnBullet)
        problems.push_back({"SpawnBullet", "a soldier with a weapon needs a muzzle point"});
    if (MainWeapon && !mainBullet)
        problems.push_back({"mainBullet", "the main weapon needs a bullet template"});
    if (SecWeapon && !secBullet)
        problems.push_back({"secBullet", "the secondary weapon needs a bullet template"});
    // A negative rate would put the next shot time in the past: at -2 and time 5.0, the 1 / rate
    // step sets timeToFire to 4.5, so the weapon would fire on every tick the trigger is held.
    if (mainWepFireRate < 0.0f)
        problems.push_back({"mainWepFireRate", "a fire rate is 0 (single shot) or positive"});
    if (secWepFireRate < 0.0f)
        problems.push_back({"secWepFireRate", "a fire rate is 0 (single shot) or positive"});
    if (Grenades > 0 && !GrenadeObject)
        problems.push_back({"GrenadeObject", "a soldier with grenades needs a grenade template"});
    if (Grenades > 0 && !SpawnBullet)
        problems.push_back({"SpawnBullet", "grenades leave the hand at the muzzle point"});
    // The charge has to be able to reach this value, because reaching it is what makes ForceThrow
    // start the throw by itself. With an infinite maximum that would not happen.
    if (!std::isfinite(ThrowMaxForce) || ThrowMaxForce < 0.0f)
        problems.push_back({"ThrowMaxForce", "the largest throw is 0 (a drop) or positive"});
}

// ---------------------------------------------------------------------------------------------
// Set-up

void Soldier_Control::onCreate() {
    throwForceSet = 0.0f;
    Damage = 0;
    setThrowForceUp = false;
    Throwing = false;
    // The bullet counts set for the level double as the magazine sizes. They are copied here,
    // before any shot lowers them, and weapon() hands them on as fullMagazine.
    mainSetBullets = mainBullets;
    setMoveSpeed = moveSpeed;
    secSetBullets = secBullets;
    steps_.seedFor(scene().random().seedGiven(), object().path());

    record_ = Mission_Record::find(scene());
    findParts();
    findWeaponParts(object(), weaponParts());
    showSilencersAndFlashes(weaponParts(), MainWeaponSilencer, SecWeaponSilencer);

    // ChangeWep starts out false, meaning the main weapon, so a soldier with only a secondary one
    // has to switch at once. ChangeWeapon needs the animator, hence its place after findParts, and
    // the slot itself changes only when the animation calls FlipBoolWepon.
    if (!MainWeapon && SecWeapon) {
        shootON = false;
        ChangeWeapon();
    }
    applyShootRange();

    std::vector<engine::SpriteRenderer*> renderers;
    object().getComponentsInChildren(renderers);
    mySpriteRenders.assign(renderers.begin(), renderers.end());
    AimLine = object().getComponent<engine::LineRenderer>();
}

void Soldier_Control::setMobileScheme(bool touch, bool alternative) {
    MobileControl = touch;
    alternativeMobileControl = alternative;
    applyShootRange();
}

void Soldier_Control::applyShootRange() {
    if (!Joy) return;
    // The level's own range is saved once, with -1 meaning not saved yet. Saving it again after a
    // scheme change would store the changed value. With a level range of 60 and a MovementRange of
    // 100, the alternative scheme sets 90 and switching back restores 60.
    if (levelShootRange_ < 0) levelShootRange_ = Joy->ShootRangeValue;
    Joy->ShootRangeValue =
        alternativeMobileControl ? Joy->MovementRange - kAlternativeShootMargin : levelShootRange_;
}

void Soldier_Control::findParts() {
    Soldier = &object();
    // The body and the field of view are searched for upwards, since they may sit on an outer
    // object, while the animator must be on this one.
    SoldierRigidBody = object().getComponentInParent<engine::Body>();
    anim = object().getComponent<engine::Animator>();
    myPlayerFieldOfView = object().getComponentInParent<Player_FieldOfView>();
    // Without a Scene_Control in the scene, decoli keeps its default of true and shells stay
    // switched on.
    if (const Scene_Control* hub = Scene_Control::find(scene())) decoli = hub->UseDecoli;
    if (engine::SceneObject* wave = object().findChild(Parts::SoundWave))
        Sound_wave = wave->getComponent<engine::CircleCollider>();
    SpawnBlood = object().findChild(Parts::SpawnBlood);
}

WeaponPartRefs Soldier_Control::weaponParts() {
    return WeaponPartRefs{MainWeaponSilencerObject1, MainWeaponSilencerObject2, MainWeaponFlash1,
                          MainWeaponFlash2,          SecWeaponSilencerObject,   SecWeaponFlash};
}

// Built anew for each call, so the shared mechanics work with the soldier's present state. Don't
// keep one across ticks.
SoldierRig Soldier_Control::rig() {
    return SoldierRig{.anim = anim,
                      .muzzle = SpawnBullet,
                      .shellPort = SpawnShell,
                      .bloodPoint = SpawnBlood,
                      .soundCircle = Sound_wave,
                      .soundCircleOpen = soundWave,
                      .shells = decoli,
                      .sprites = mySpriteRenders};
}

// Lets the firing and reloading code treat both weapons alike. The stock goes in as a pointer to
// this component's own count, so the result must not outlive the soldier.
WeaponInHand Soldier_Control::weapon(WeaponSlot slot) {
    if (slot == WeaponSlot::Main)
        return WeaponInHand{.slot = slot,
                            .bullet = mainBullet,
                            .shell = bigShell,
                            .silenced = MainWeaponSilencer,
                            .fireClip = mainFireAudioClip,
                            .silencedFireClip = mainSilencerFireAudioClip,
                            .reloadClip = mainReloadAudioClip,
                            .fireRate = mainWepFireRate,
                            .magazine = mainBullets,
                            .fullMagazine = mainSetBullets,
                            .stock = &mainBulletsStock};
    return WeaponInHand{.slot = slot,
                        .bullet = secBullet,
                        .shell = smallShell,
                        .silenced = SecWeaponSilencer,
                        .fireClip = secFireAudioClip,
                        .silencedFireClip = secSilencerFireAudioClip,
                        .reloadClip = secReloadAudioClip,
                        .fireRate = secWepFireRate,
                        .magazine = secBullets,
                        .fullMagazine = secSetBullets,
                        .stock = &secBulletsStock};
}

// ---------------------------------------------------------------------------------------------
// Frame tick

void Soldier_Control::onFrameTick() {
    // Death is looked at before new damage is taken, so if damage brings HP down to 0 in this
    // tick, the death follows in the next one. Input comes before the automatic reload and the aim
    // line, which therefore see this tick's shots and aim changes.
    checkDeath();
    applyPendingDamage();
    followShieldAndVip();
    if (MobileControl)
        readMobileInput();
    else
        readKeyboardInput();
    reloadEmptyMagazines();
    drawAimLine();
}

void Soldier_Control::checkDeath() {
    // The reload request is repeated on every tick while HP is 0 or less, whereas DeathTest lets
    // the block below run only once.
    if (player && HP <= 0) scene().requests().reloadScene();
    if (HP <= 0 && !DeathTest) {
        moveSpeed = 0.0f;
        DeathTest = true;
        // Closes the fire gate, so a trigger still held at the moment of death fires nothing more
        // in this tick.
        shootON = false;
        Death();
    }
}

void Soldier_Control::applyPendingDamage() {
    takePendingDamage(*this, rig(), hitBloodObject, Damage, HP);
}

void Soldier_Control::followShieldAndVip() {
    Tarvolin::followShieldAndVip(rig(), {Shield, Vip, shieldON, vipON, ChangeWep});
}

void Soldier_Control::readMobileInput() {
    if (Joy && Joy->shoot) {
        MobileShoot = true;
        // Both slots are asked on purpose: fireGateOpen turns down the one that is not in hand.
        requestMobileFire(WeaponSlot::Main);
        requestMobileFire(WeaponSlot::Secondary);
    } else {
        MobileShoot = false;
        // Letting go of the stick re-arms a single-shot weapon, whose shot leaves timeToFire at 1.
        // A weapon with a fire rate can likewise fire on the first tick of the next press.
        timeToFire = 0.0f;
    }
    // A charge that the throw button started goes on while the button is held.
    if (setThrowForceUp && !Throwing) ForceThrow();
}

void Soldier_Control::readKeyboardInput() {
    using engine::Action;
    const engine::Input& input = scene().input();
    if (input.actionDown(Action::Aim)) AimWeapon();
    requestKeyboardFire(WeaponSlot::Main);
    requestKeyboardFire(WeaponSlot::Secondary);
    // The key works only for a soldier who owns both weapons; with one there is nothing to change
    // to.
    if (input.actionDown(Action::ChangeWeapon) && MainWeapon && SecWeapon) ChangeWeapon();
    if (input.actionDown(Action::Reload)) ReloadWeapon();
    if (input.action(Action::Grenade) && !Throwing) ForceThrow();
    // Throwing is already set if the charge reached its maximum while the key was held, so the
    // later release does not start a second throw.
    if (input.actionUp(Action::Grenade) && !Throwing) StartThrow();
}

// Asks again on each tick while a magazine is empty and its stock is not. ReloadWeapon itself
// turns the request down while the weapon is lowered or a reload is under way.
void Soldier_Control::reloadEmptyMagazines() {
    if (mainBulletsStock >= 1 && mainBullets == 0 && AutoReload) ReloadWeapon();
    if (secBulletsStock >= 1 && secBullets == 0 && AutoReload) ReloadWeapon();
}

void Soldier_Control::drawAimLine() {
    if (!AimLine) return;
    // The line shows only while the weapon is raised and usable. It has to be switched off here,
    // because the renderer would otherwise keep showing the last positions it was given.
    if (!Aim || Reload || DeathTest || !SpawnBullet) {
        AimLine->setEnabled(false);
        return;
    }
    const engine::Vec2 from = SpawnBullet->position().xy();
    const engine::Vec2 direction = SpawnBullet->right();
    const std::optional<engine::RayHit> hit =
        scene().physics().raycast(from, direction, engine::PhysicsWorld::kUnbounded, AimLineLayer);
    // With nothing in the way the line gets a fixed length: from a muzzle at (10, 5) pointing
    // along (1, 0) it ends at (210, 5).
    const engine::Vec2 to = hit ? hit->point : from + direction * kAimLineLengthWithoutHit;
    AimLine->setEnabled(true);
    AimLine->setPositionCount(2);
    AimLine->setPosition(0, from);
    AimLine->setPosition(1, to);
}

// ---------------------------------------------------------------------------------------------
// Aim mode

void Soldier_Control::AimWeapon() {
    // Cancels a delayed lowering that is still waiting, which would otherwise send a second "Aim"
    // trigger and undo this request.
    stop("AimDelayOff");
    // Aim is cleared whether the weapon is going up or down. Only the AimModON event sets it
    // again, so nothing that needs a raised weapon works during the movement.
    Aim = false;
    shootON = false;
    if (anim) anim->setTrigger("Aim");
}

void Soldier_Control::AimModON() {
    Aim = true;
}
void Soldier_Control::AimModOFF() {
    Aim = false;
}

engine::Routine Soldier_Control::AimDelayOff() {
    // The pause gives the player time to take up the stick again; followAimStick then stops this
    // routine before the weapon goes down.
    co_await engine::wait(kAimDelayOffSeconds);
    AimWeapon();
}

// ---------------------------------------------------------------------------------------------
// Weapons

bool Soldier_Control::fireGateOpen(WeaponSlot slot) {
    // shootON is driven by the animation events, so a shot also waits for the animation to allow
    // it. An empty magazine, a running reload or the other weapon being in hand each block it.
    return shootON && slotInHand() == slot && weapon(slot).magazine >= 1 && !Reload;
}

void Soldier_Control::requestKeyboardFire(WeaponSlot slot) {
    if (!fireGateOpen(slot)) return;
    const engine::Input& input = scene().input();
    const float rate = weapon(slot).fireRate;
    if (rate != 0.0f) {
        const float now = scene().time().now;
        if (input.action(engine::Action::Fire) && now > timeToFire) {
            // The rate is in shots per second: at 10, a shot at time 5.0 holds back the next until
            // after 5.1. The comparison is made once a tick, so the real rate cannot exceed the
            // frame rate.
            timeToFire = now + 1.0f / rate;
            Shoot();
        }
    } else if (input.actionDown(engine::Action::Fire)) {
        // A rate of 0 means one shot per key press, so no timer is needed here.
        Shoot();
    }
}

void Soldier_Control::requestMobileFire(WeaponSlot slot) {
    if (!fireGateOpen(slot)) return;
    const float rate = weapon(slot).fireRate;
    if (rate != 0.0f) {
        const float now = scene().time().now;
        if (now > timeToFire) {
            timeToFire = now + 1.0f / rate;
            Shoot();
        }
    } else if (timeToFire == 0.0f) {
        // For a single-shot weapon timeToFire is a latch and not a time. The first request finds
        // 0, sets 1 and fires; further requests in the same press find 1 and do nothing until
        // readMobileInput puts it back to 0.
        timeToFire += 1.0f;
        Shoot();
    }
}

void Soldier_Control::Shoot() {
    fireShot(*this, rig(), weapon(slotInHand()));
    // The shot is tallied only if the level has a Mission_Record.
    if (record_) record_->shotFired();
}

void Soldier_Control::ReloadWeapon() {
    const WeaponInHand inHand = weapon(slotInHand());
    // Needs at least one round in stock and a raised weapon. Testing Reload keeps a repeated
    // request from restarting the animation and drawing on the stock twice.
    if (*inHand.stock < 1 || !Aim || Reload) return;

    shootON = false;
    Reload = true;
    if (anim) {
        anim->setTrigger("Reload");
        // A "Shoot" trigger not yet used up would otherwise stay set and could play a firing
        // animation after the reload.
        anim->resetTrigger("Shoot");
    }
    // The refill is asked for at the start of the animation, not at its end. Reload stays true
    // until ReloadOFF, and that is what keeps the new rounds from being fired early.
    refillMagazine(inHand);
    playAtSoldier(inHand.reloadClip);
}

/// The reload animation's own clock: its state on the body layer runs from 0 to 1, and the end of
/// the reload (ReloadOFF) is called at its end.
float Soldier_Control::reloadProgress() const {
    if (!Reload) return 1.0f;
    const engine::Animator* animator = anim.get();
    if (!animator) return 0.0f;
    for (std::size_t layer = 0; layer < animator->layerCount(); ++layer)
        if (animator->currentState(layer).ends_with("_Reload"))
            return std::clamp(static_cast<float>(animator->stateTime(layer)), 0.0f, 1.0f);
    return 0.0f;
}

void Soldier_Control::ChangeWeapon() {
    shootON = false;
    if (Shield && Vip) return;
    if (!anim) return;
    if (Aim) {
        // A raised weapon needs three triggers: one to leave the aim, one to change, and one to
        // raise the new weapon again.
        anim->setTrigger("Aim");
        anim->setTrigger("Change");
        anim->setTrigger("Change_to_Aim");
    } else {
        anim->setTrigger("Change");
    }
}

void Soldier_Control::ShootON() {
    shootON = true;
}
void Soldier_Control::ShootOFF() {
    shootON = false;
}
void Soldier_Control::ReloadOFF() {
    Reload = false;
}

void Soldier_Control::FlipBoolWepon() {
    // This is the moment the weapon in hand really changes. Until the animation gets here,
    // slotInHand and all that rests on it still refer to the old weapon.
    ChangeWep = !ChangeWep;
    playAtSoldier(changeWepAudioClip);
}

void Soldier_Control::playAtSoldier(const engine::SoundClip& clip) {
    engine::playClipAt(scene(), clip, object().position().xy());
}

// ---------------------------------------------------------------------------------------------
// Grenades: charged while the throw is held, thrown by the animation

void Soldier_Control::ForceThrow() {
    if (!mayThrow()) return;
    setThrowForceUp = true;
    // With a maximum of 1.2 the calls give 0.5, 1.0 and 1.5; the fourth sets 1.2 and starts the
    // throw. With a maximum of 0 the first call starts the throw at once, with no force.
    if (throwForceSet < ThrowMaxForce) {
        // Half a unit a frame: the last step may pass the maximum for one frame.
        throwForceSet += kThrowChargeStep;
        showForceCone(true);
    } else {
        throwForceSet = ThrowMaxForce;
        StartThrow();
    }
}

void Soldier_Control::StartThrow() {
    if (!mayThrow()) return;
    Throwing = true;
    // Remembers whether the weapon was raised, so that endThrow knows whether to send the "Aim"
    // trigger again.
    aimSet = Aim;
    if (anim) anim->setBool("Throw", true);
}

void Soldier_Control::ThrowGrenadeSound() {
    engine::playClipAt(scene(), ThrowGrenadeAudioClip, object().position().xy(),
                       Captions::GrenadeThrown);
}

void Soldier_Control::ThrowGrenade() {
    if (SpawnBullet) {
        engine::SceneObject* grenade =
            scene().spawn(GrenadeObject, SpawnBullet->position(), SpawnBullet->rotation());
        if (engine::Body* body = grenade ? grenade->getComponent<engine::Body>() : nullptr) {
            // The impulse is relative to the grenade, which was spawned with the muzzle's
            // rotation, so it leaves along the muzzle's own x axis, the one the aim line follows.
            // The charge must still be in throwForceSet here.
            body->addRelativeImpulse({throwForceSet, 0.0f});
            body->addTorqueImpulse(scene().random().range(-kThrowSpin, kThrowSpin));
        }
    }
    Grenades -= 1;
    if (record_) record_->grenadeThrown();
}

void Soldier_Control::endThrow() {
    if (anim) anim->setBool("Throw", false);
    // Clears the charge for the next throw, so this event has to come after ThrowGrenade in the
    // animation. Clearing Throwing below lets input charge again.
    throwForceSet = 0.0f;
    if (aimSet) AimWeapon();
    setThrowForceUp = false;
    Throwing = false;
    showForceCone(false);
}

void Soldier_Control::showForceCone(bool shown) {
    if (!myPlayerFieldOfView) return;
    myPlayerFieldOfView->fieldOfViewForceDraw = shown;
    // The range is passed on at each charge step, so the cone grows with the force. Hiding it
    // leaves the last range in place.
    if (shown) myPlayerFieldOfView->viewForceRange = throwForceSet;
}

// ---------------------------------------------------------------------------------------------
// Damage, death and footsteps

void Soldier_Control::Death() {
    // Runs once, guarded by DeathTest in checkDeath. The menu is optional: a scene without the
    // tagged object or its UI_menu simply skips it.
    if (engine::SceneObject* hud = scene().findWithTag(Tags::GameController))
        if (UI_menu* menu = hud->getComponent<UI_menu>()) menu->RestartSet();
    start("waitDeath");
    if (Outfits* outfits = object().getComponent<Outfits>()) outfits->setEnabled(false);
    if (AimLine) AimLine->setEnabled(false);
    layCorpse(*this, rig(), deathScale, bloodObject, slotInHand());
}

engine::Routine Soldier_Control::waitDeath() {
    co_await engine::wait(kColliderOffAfterDeathSeconds);
    // The circle collider sits on the outer object, not on this one, so it has to be reached
    // through the parent. It stays on during the wait.
    if (engine::SceneObject* outer = object().parent())
        if (auto* collider = outer->getComponent<engine::CircleCollider>())
            collider->setEnabled(false);
}

engine::Routine Soldier_Control::waitEcho() {
    co_await engine::wait(kSoundCircleSeconds);
    closeSoundCircle(rig());
}

void Soldier_Control::FootStep() {
    // No ground collider under the soldier means no sound. Otherwise the ground's object decides
    // which of the three clips is used, and steps_ picks the variant to play.
    const engine::Collider* ground =
        groundUnder(scene().physics(), object().position().xy(), FootStepLayer, underfoot_);
    if (!ground) return;
    if (const engine::SoundClip* step =
            footStepClip(ground->object(), FootStepWoodenAudioClip, FootStepGravelAudioClip,
                         FootStepGrassAudioClip))
        playAtSoldier(steps_.pick(scene().assets(), *step));
}

// ---------------------------------------------------------------------------------------------
// Physics tick: movement and turning

void Soldier_Control::onPhysicsTick() {
    // The result is stored back, so each tick goes on from the strength the last one reached. It
    // must run before steering, because push uses the new value.
    setMoveSpeed = rampPushStrength(setMoveSpeed, Aim, moveSpeed, aimMoveSpeed);
    if (MobileControl)
        steerMobile();
    else
        steerWithKeyboardAndMouse();
}

void Soldier_Control::steerMobile() {
    if (DeathTest) return;
    if (alternativeMobileControl) {
        // In the alternative scheme the aim stick turns the soldier only while the weapon is
        // raised or a throw is charging. At other times the soldier faces where the movement stick
        // points, which is handled further down.
        if (Aim || setThrowForceUp) turnTowardStick("RotHorizontal", "RotVertical");
        followAimStick();
    } else {
        turnTowardStick("RotHorizontal", "RotVertical");
    }
    if (DeathTest) return;
    if (alternativeMobileControl && !Aim && !setThrowForceUp)
        turnTowardStick("Horizontal", "Vertical");

    const engine::Input& input = scene().input();
    const engine::Vec2 axes(input.virtualAxis("Horizontal"), input.virtualAxis("Vertical"));
    push(axes);
    setWalkFlags(axes);
}

void Soldier_Control::steerWithKeyboardAndMouse() {
    if (DeathTest) return;
    if (const engine::Camera* camera = engine::Camera::main(scene()); camera && Soldier) {
        const engine::Vec2 p = camera->worldToScreen(Soldier->position());
        const engine::Vec2 m = scene().input().mousePosition();
        // Subtracting 90 makes 0 mean up, as in stickAngle: a pointer with a larger y and the same
        // x gives 90 - 90 = 0, and one straight to the right gives -90.
        turnToward(std::atan2(m.y - p.y, m.x - p.x) * engine::kRadToDeg - 90.0f);
    }
    if (DeathTest) return;

    const engine::Input& input = scene().input();
    const engine::Vec2 axes(input.axis("Horizontal"), input.axis("Vertical"));
    push(axes);
    setWalkFlags(axes);
}

void Soldier_Control::followAimStick() {
    if (!Joy) return;
    // MobileAimStic holds the stick's state from the last tick, so each branch acts once per
    // change. Taking the stick up raises the weapon, and letting go starts the delayed lowering.
    if (Joy->moveStick && !MobileAimStic) {
        MobileAimStic = true;
        stop("AimDelayOff");
        if (!Aim) AimWeapon();
    } else if (!Joy->moveStick && MobileAimStic) {
        MobileAimStic = false;
        if (Aim) start("AimDelayOff");
    }
}

void Soldier_Control::turnTowardStick(const char* xAxis, const char* yAxis) {
    const engine::Input& input = scene().input();
    mobileAngle = stickAngle(input.virtualAxis(xAxis), input.virtualAxis(yAxis));
    // A stick at rest reads as exactly 0, so the last heading is kept instead of turning the
    // soldier to face up whenever the thumb is lifted.
    if (mobileAngle == 180.0f || mobileAngle == 0.0f) mobileAngle = remeberAngel;
    turnToward(mobileAngle);
    remeberAngel = mobileAngle;
}

void Soldier_Control::turnToward(float angle) {
    if (!Soldier) return;
    // Turns by at most rottationSpeed degrees per physics tick. At 20, a turn from 0 to 90 goes
    // 20, 40, 60, 80, 90 and takes five ticks.
    Soldier->setRotation(engine::moveTowardsAngle(Soldier->rotation(), angle, rottationSpeed));
}

void Soldier_Control::push(engine::Vec2 axes) {
    // The axes are not rotated by the soldier's facing, so steering and aiming stay independent of
    // each other.
    if (SoldierRigidBody) SoldierRigidBody->addForce(axes * setMoveSpeed);
}

void Soldier_Control::setWalkFlags(engine::Vec2 axes) {
    const float speed = Aim ? kAimWalkSpeed : kWalkSpeed;
    // One positive axis is enough to count as forward: (-1, 0.5) takes this branch, while (-1, 0)
    // takes the next and gets a negative "Speed".
    if (axes.x > 0.0f || axes.y > 0.0f) {
        setMove = true;
        if (anim) anim->setFloat("Speed", speed);
    } else if (axes.x < 0.0f || axes.y < 0.0f) {
        setBuckMove = true;
        if (anim) anim->setFloat("Speed", -speed);
    } else {
        setMove = false;
        setBuckMove = false;
    }
    if (anim) {
        anim->setBool("Move", setMove);
        anim->setBool("MoveBuck", setBuckMove);
    }
}

}  // namespace Tarvolin
