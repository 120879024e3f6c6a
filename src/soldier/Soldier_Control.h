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

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "world/soldiers/ClipVariety.h"
#include "world/soldiers/SoldierMechanics.h"

class Joystick;

namespace engine {
class Animator;
class Body;
class Scene;
class CircleCollider;
class Collider;
class LineRenderer;
class SpriteRenderer;
}  // namespace engine

namespace Tarvolin {

class Mission_Record;
class Player_FieldOfView;
struct WeaponPartRefs;

class Soldier_Control final : public engine::Component {
    ENGINE_COMPONENT(Soldier_Control)
public:
    void describe(engine::Describer& v);

    /// The player's soldier of the scene (on the object tagged "Player"), or none.
    static Soldier_Control* findPlayer(engine::Scene& scene);

    void checkFields(std::vector<engine::FieldProblem>& problems) const override;
    void onCreate() override;
    void onFrameTick() override;
    void onPhysicsTick() override;

    // Requests from the keyboard, the on-screen buttons and the alternative aim stick.
    void AimWeapon();
    void ChangeWeapon();
    void ReloadWeapon();
    /// One charge step of a grenade throw; the throw starts once the charge reaches its maximum.
    void ForceThrow();
    /// Starts the throw animation, which lets the grenade go.
    void StartThrow();
    /// The pistol is in hand (the rifle otherwise).
    bool secondaryInHand() const { return ChangeWep; }
    /// The weapon is raised to aim (the raise key toggles it).
    bool weaponRaised() const { return Aim; }
    /// A magazine is being filled; how far the reload has gone, 0 to 1 (1 when none is under way).
    bool reloading() const { return Reload; }
    float reloadProgress() const;
    /// Puts the soldier in a play scheme as a level that sets these fields would: the
    /// alternative sticks fire near the aim stick's edge, the others at the level's range.
    void setMobileScheme(bool touch, bool alternative);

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
    // Animation events.
    void AimModON();
    void AimModOFF();
    void ShootON();
    void ShootOFF();
    void ReloadOFF();
    void FlipBoolWepon();
    void FootStep();
    void ThrowGrenadeSound();
    void ThrowGrenade();
    void endThrow();

    engine::Routine AimDelayOff();
    engine::Routine waitEcho();
    engine::Routine waitDeath();

    // Set-up steps.
    void findParts();
    WeaponPartRefs weaponParts();
    void applyShootRange();

    // Frame tick steps.
    void checkDeath();
    void applyPendingDamage();
    void followShieldAndVip();
    void readMobileInput();
    void readKeyboardInput();
    void reloadEmptyMagazines();
    void drawAimLine();

    // Weapons, and the views the shared soldier mechanics work through.
    SoldierRig rig();
    WeaponSlot slotInHand() const { return ChangeWep ? WeaponSlot::Secondary : WeaponSlot::Main; }
    WeaponInHand weapon(WeaponSlot slot);
    void requestKeyboardFire(WeaponSlot slot);
    void requestMobileFire(WeaponSlot slot);
    bool fireGateOpen(WeaponSlot slot);
    void Shoot();
    void playAtSoldier(const engine::SoundClip& clip);
    void Death();

    // Grenades.
    bool mayThrow() const { return !Shield && Grenades >= 1; }
    void showForceCone(bool shown);

    // Physics tick steps.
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
    ClipVariety steps_;
    engine::Ref<Mission_Record> record_;        // the level's tally, when it keeps one
    std::vector<engine::Collider*> underfoot_;  // reused by every step
    int levelShootRange_ = -1;  // the aim stick's own shoot range, before a scheme changed it
};

}  // namespace Tarvolin
