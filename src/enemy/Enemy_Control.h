#pragma once
// The fighting half of an enemy soldier, on the soldier object below the enemy root: hit points,
// a main rifle and a secondary pistol (each possibly silenced), fire control when its vision says
// a target is in the line of fire, endless reloads, the sound circle of every shot, the shield and
// VIP poses, footsteps the player hears only when close, and the death that turns it into a
// corpse. Its animations pace it by calling the switch operations (aim, fire window, end of
// reload, weapon flip, footstep) as animation events.

#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "world/soldiers/ClipVariety.h"
#include "world/soldiers/SoldierMechanics.h"

namespace engine {
class Animator;
class CircleCollider;
class Collider;
class SpriteRenderer;
}  // namespace engine

namespace Tarvolin {

class Enemy_Icon_Control;

class Enemy_Control final : public engine::Component {
    ENGINE_COMPONENT(Enemy_Control)
public:
    void describe(engine::Describer& v);

    void onStart() override;
    void onFrameTick() override;
    void onPhysicsTick() override;
    void checkFields(std::vector<engine::FieldProblem>& problems) const override;

    /// Raises or lowers the weapon (animator trigger "Aim"); called by the enemy's vision.
    void AimWeapon();
    /// The damage a bullet of this template does when this enemy fires it, at the difficulty
    /// the player chose; 0 for a template without a bullet.
    int bulletDamage(const engine::Template& bullet) const;

    bool Aim = false;
    engine::Ref<engine::SceneObject> SpawnBullet;
    engine::Ref<engine::SceneObject> SpawnShell;
    engine::SoundClip FootStepGrassAudioClip;
    engine::SoundClip FootStepWoodenAudioClip;
    engine::SoundClip FootStepGravelAudioClip;
    bool FooIconShow = false;
    engine::Template hitBloodObject;
    engine::Template bloodObject;
    bool MainWeapon = false;
    bool MainWeaponSilencer = false;
    engine::Template mainBullet;
    engine::Template bigShell;
    engine::SoundClip mainFireAudioClip;
    engine::SoundClip mainSilencerFireAudioClip;
    engine::SoundClip mainReloadAudioClip;
    float mainWepFireRate = 0.0f;
    int mainBullets = 30;
    bool SecWeapon = false;
    bool SecWeaponSilencer = false;
    engine::Template secBullet;
    engine::Template smallShell;
    engine::SoundClip secFireAudioClip;
    engine::SoundClip secSilencerFireAudioClip;
    engine::SoundClip secReloadAudioClip;
    float secWepFireRate = 0.0f;
    int secBullets = 12;
    bool Shield = false;
    bool Vip = false;
    bool TargetIn = false;
    int HP = 30;
    float deathScale = 0.0f;
    int Damage = 0;
    bool DeathTest = false;
    int setScore = 1;
    int FootIconRadiusShow = 50;
    engine::LayerMask FootStepSoundLayer;
    engine::LayerMask FootStepShowLayer;
    engine::Template FootIcon;

private:
    void AimModON();
    void AimModOFF();
    void ShootON();
    void ShootOFF();
    void ReloadOFF();
    void FlipBoolWepon();
    void FootStep();
    void Shoot();
    void ReloadWeapon();
    void Death();
    void applyDifficulty();
    engine::Routine waitEcho();

    SoldierRig rig();
    WeaponInHand weaponInHand();

    bool ChangeWep = false;
    bool shieldON = false;
    bool vipON = false;
    bool shootON = false;
    bool Reload = false;
    engine::Ref<engine::CircleCollider> Sound_wave;
    float timeToFire = 0.0f;
    engine::Ref<engine::SceneObject> MainWeaponSilencerObject1;
    engine::Ref<engine::SceneObject> MainWeaponSilencerObject2;
    engine::Ref<engine::SceneObject> MainWeaponFlash1;
    engine::Ref<engine::SceneObject> MainWeaponFlash2;
    engine::Ref<engine::SceneObject> SpawnBlood;
    int mainSetBullets = 0;
    engine::Ref<engine::SceneObject> SecWeaponSilencerObject;
    engine::Ref<engine::SceneObject> SecWeaponFlash;
    int secSetBullets = 0;
    engine::Ref<engine::Animator> anim;
    bool soundWave = false;
    bool decoli = true;
    std::vector<engine::Ref<engine::SpriteRenderer>> mySpriteRenders;
    engine::Ref<Enemy_Icon_Control> EnemyIconControl;
    std::vector<engine::Collider*> nearby_;  // reused by every footstep
    ClipVariety steps_;
    float damageFactor = 1.0f;  // of the difficulty, on the damage of every bullet fired
};

}  // namespace Tarvolin
