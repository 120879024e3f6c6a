#pragma once
// The soldier the player steers. Turns keyboard and mouse or on-screen-stick input into movement
// and facing, raises and lowers the weapon, fires the rifle and the pistol, reloads, changes
// weapons, takes damage and plays its death. Firing, reloading and weapon changes are paced by
// the soldier's animations, which call back the animation events (`AimModON`, `ShootON`,
// `ReloadOFF`, `FlipBoolWepon`, `FootStep`, ...) at marked frames.
//
// The component sits on the soldier's own object "Soldier_default" (tag "Player"), below the
// outer soldier object (tag "Blue team") that carries the body and the circle collider.

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/draw/LineRenderer.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "soldier/Joystick.h"
#include "world/WeaponParts.h"

namespace Tarvolin {

class Player_FieldOfView;

class Soldier_Control final : public engine::Component {
    ENGINE_COMPONENT(Soldier_Control)
public:
    template <class V>
    void describe(V& v) {
        v.field("MobileControl", MobileControl);
        v.field("alternativeMobileControl", alternativeMobileControl);
        v.state("MobileAimStic", MobileAimStic);
        v.field("Joy", Joy);
        v.field("SoldierGroup", SoldierGroup);
        v.state("SoldierRigidBody", SoldierRigidBody);
        // myPlayerFieldOfView joins the dump together with the view cone.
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
        v.routine("AimDelayOff", &Soldier_Control::AimDelayOff);
        v.routine("waitEcho", &Soldier_Control::waitEcho);
        v.routine("waitDeath", &Soldier_Control::waitDeath);
    }

    void checkFields(std::vector<engine::FieldProblem>& problems) const override;
    void onCreate() override;
    void onFrameTick() override;
    void onPhysicsTick() override;

    // Requests from the keyboard, the on-screen buttons and the alternative aim stick.
    void AimWeapon();
    void ChangeWeapon();
    void ReloadWeapon();
    /// The pistol is in hand (the rifle otherwise).
    bool secondaryInHand() const { return ChangeWep; }

    bool MobileControl = false;
    bool alternativeMobileControl = false;
    engine::Ref<Joystick> Joy;
    engine::Ref<engine::SceneObject> SoldierGroup;
    float moveSpeed = 0.0f;
    float aimMoveSpeed = 0.0f;
    float rottationSpeed = 20.0f;
    engine::SoundClip FootStepGrassAudioClip;
    engine::SoundClip FootStepWoodenAudioClip;
    engine::SoundClip FootStepGravelAudioClip;
    engine::Ref<engine::SceneObject> SpawnBullet;
    engine::Ref<engine::SceneObject> SpawnShell;
    engine::SoundClip changeWepAudioClip;
    bool MainWeapon = false;
    bool MainWeaponSilencer = false;
    engine::Template mainBullet;
    engine::Template bigShell;
    engine::SoundClip mainFireAudioClip;
    engine::SoundClip mainSilencerFireAudioClip;
    engine::SoundClip mainReloadAudioClip;
    float mainWepFireRate = 0.0f;
    int mainBullets = 30;
    int mainBulletsStock = 90;
    bool SecWeapon = false;
    bool SecWeaponSilencer = false;
    engine::Template secBullet;
    engine::Template smallShell;
    engine::SoundClip secFireAudioClip;
    engine::SoundClip secSilencerFireAudioClip;
    engine::SoundClip secReloadAudioClip;
    float secWepFireRate = 0.0f;
    int secBullets = 12;
    int secBulletsStock = 90;
    engine::Template GrenadeObject;
    int Grenades = 3;
    float ThrowMaxForce = 0.0f;
    engine::SoundClip ThrowGrenadeAudioClip;
    bool Shield = false;
    bool Vip = false;
    bool AutoReload = false;
    int HP = 30;
    float deathScale = 0.0f;
    engine::Template hitBloodObject;
    engine::Template bloodObject;
    int Damage = 0;
    bool DeathTest = false;
    engine::Ref<engine::LineRenderer> AimLine;
    engine::LayerMask AimLineLayer;
    engine::LayerMask FootStepLayer;
    bool player = false;

private:
    enum class Weapon { Main, Secondary };

    // Animation events.
    void AimModON();
    void AimModOFF();
    void ShootON();
    void ShootOFF();
    void ReloadOFF();
    void FlipBoolWepon();
    void FootStep();

    engine::Routine AimDelayOff();
    engine::Routine waitEcho();
    engine::Routine waitDeath();

    // Set-up steps.
    void findParts();
    WeaponPartRefs weaponParts();

    // Frame tick steps.
    void checkDeath();
    void applyPendingDamage();
    void followShieldAndVip();
    void readMobileInput();
    void readKeyboardInput();
    void reloadEmptyMagazines();
    void drawAimLine();

    // Weapons.
    Weapon weaponInHand() const { return ChangeWep ? Weapon::Secondary : Weapon::Main; }
    void requestKeyboardFire(Weapon weapon);
    void requestMobileFire(Weapon weapon);
    bool fireGateOpen(Weapon weapon) const;
    void Shoot();
    void ejectShell(Weapon weapon);
    void openSoundCircle(Weapon weapon);
    void playAtSoldier(const engine::SoundClip& clip);
    void Death();

    // Physics tick steps.
    void rampPushStrength();
    void steerMobile();
    void steerWithKeyboardAndMouse();
    void followAimStick();
    void turnTowardStick(const char* xAxis, const char* yAxis);
    void turnToward(float angle);
    void push(engine::Vec2 axes);
    void setWalkFlags(engine::Vec2 axes);

    bool MobileAimStic = false;
    engine::Ref<engine::Body> SoldierRigidBody;
    engine::Ref<Player_FieldOfView> myPlayerFieldOfView;
    bool MobileShoot = false;
    bool ChangeWep = false;
    bool shieldON = false;
    bool vipON = false;
    bool shootON = false;
    bool Reload = false;
    bool setMove = false;
    bool setBuckMove = false;
    float mobileAngle = 0.0f;
    float remeberAngel = 0.0f;
    engine::Ref<engine::Animator> anim;
    bool Aim = false;
    bool aimSet = false;
    engine::Ref<engine::SceneObject> Soldier;
    float setMoveSpeed = 0.0f;
    engine::Ref<engine::SceneObject> SpawnBlood;
    engine::Ref<engine::CircleCollider> Sound_wave;
    engine::Ref<engine::SceneObject> MainWeaponSilencerObject1;
    engine::Ref<engine::SceneObject> MainWeaponSilencerObject2;
    engine::Ref<engine::SceneObject> MainWeaponFlash1;
    engine::Ref<engine::SceneObject> MainWeaponFlash2;
    int mainSetBullets = 0;
    engine::Ref<engine::SceneObject> SecWeaponSilencerObject;
    engine::Ref<engine::SceneObject> SecWeaponFlash;
    int secSetBullets = 0;
    float throwForceSet = 0.0f;
    bool setThrowForceUp = false;
    bool Throwing = false;
    float timeToFire = 0.0f;
    bool soundWave = false;
    bool decoli = true;
    int mobileFireCount = 0;
    std::vector<engine::Ref<engine::SpriteRenderer>> mySpriteRenders;
};

}  // namespace Tarvolin
