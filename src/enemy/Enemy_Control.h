#pragma once
// The fighting half of an enemy soldier, on the soldier object below the enemy root: hit points,
// a main rifle and a secondary pistol (each possibly silenced), fire control when its vision says
// a target is in the line of fire, endless reloads, the sound circle of every shot, the shield and
// VIP poses, footsteps the player hears only when close, and the death that turns it into a
// corpse. Its animations pace it by calling the switch operations (aim, fire window, end of
// reload, weapon flip, footstep) as animation events.

#include <vector>

#include "enemy/Enemy_Icon_Control.h"
#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"

namespace Tarvolin {

class Enemy_Control final : public engine::Component {
    ENGINE_COMPONENT(Enemy_Control)
public:
    template <class V>
    void describe(V& v) {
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
        v.routine("waitEcho", &Enemy_Control::waitEcho);
    }

    void onStart() override;
    void onFrameTick() override;
    void onPhysicsTick() override;
    void checkFields(std::vector<engine::FieldProblem>& problems) const override;

    /// Raises or lowers the weapon (animator trigger "Aim"); called by the enemy's vision.
    void AimWeapon();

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
    engine::Routine waitEcho();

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
    // The enemy's icon control, once the icon class joins the game; found by class name so that
    // this class does not depend on it.
    engine::Ref<Enemy_Icon_Control> EnemyIconControl;
    std::vector<engine::Collider*> nearby_;  // reused by every footstep
};

}  // namespace Tarvolin
