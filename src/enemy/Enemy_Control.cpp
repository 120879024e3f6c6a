#include "enemy/Enemy_Control.h"

#include <cmath>

#include "enemy/Enemy_FieldOfView.h"
#include "enemy/Folow_Point_Control.h"
#include "engine/Engine.h"
#include "engine/audio/SoundPlacement.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "environment/Bullet.h"
#include "interface/Outfits.h"
#include "interface/UI_menu.h"
#include "world/Scene_Control.h"
#include "world/WeaponParts.h"
#include "world/WorldNames.h"

namespace Tarvolin {

namespace {

struct WeaponSound {
    float radius;
    const engine::SoundClip* clip;
};

}  // namespace

void Enemy_Control::checkFields(std::vector<engine::FieldProblem>& problems) const {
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
    Damage = 0;
    secSetBullets = secBullets;
    mainSetBullets = mainBullets;
    if (const Scene_Control* hub = Scene_Control::find(scene())) decoli = hub->UseDecoli;

    if (engine::SceneObject* circle = object().findChild(Parts::SoundWave))
        Sound_wave = circle->getComponent<engine::CircleCollider>();
    EnemyIconControl = object().getComponentInParent<Enemy_Icon_Control>();
    SpawnBlood = object().findChild(Parts::SpawnBlood);

    const WeaponPartRefs parts{MainWeaponSilencerObject1, MainWeaponSilencerObject2,
                               MainWeaponFlash1,          MainWeaponFlash2,
                               SecWeaponSilencerObject,   SecWeaponFlash};
    findWeaponParts(object(), parts);
    showSilencersAndFlashes(parts, MainWeaponSilencer, SecWeaponSilencer);

    std::vector<engine::SpriteRenderer*> renderers;
    object().getComponentsInChildren(renderers);
    mySpriteRenders.assign(renderers.begin(), renderers.end());

    if (SecWeapon && anim) anim->setTrigger("Change");
}

// ---------------------------------------------------------------------------------------------
// Frame tick: death, damage, poses, reloads

void Enemy_Control::onFrameTick() {
    if (HP <= 0 && !DeathTest) {
        shootON = false;
        DeathTest = true;
        if (engine::SceneObject* hud = scene().findWithTag(Tags::GameController))
            if (UI_menu* menu = hud->getComponent<UI_menu>()) menu->Score += setScore;
        Death();
    }
    if (Damage >= 1) {
        const int a = engine().random().range(-3, 3);
        const int b = engine().random().range(-3, 3);
        if (SpawnBlood) {
            const engine::Vec3 at = SpawnBlood->position();
            scene().spawn(hitBloodObject, {at.x + a, at.y + b, at.z}, object().rotation());
        }
        HP -= Damage;
        Damage = 0;
    }
    if (Shield && !shieldON) {
        shieldON = true;
        if (anim) {
            anim->setTrigger("Shield");
            anim->setBool("ShieldOn", true);
        }
        ChangeWep = true;
    } else if (!Shield && shieldON) {
        shieldON = false;
        if (anim) {
            anim->setTrigger("Shield");
            anim->setBool("ShieldOn", false);
        }
        ChangeWep = false;
    }
    if (Vip && !vipON) {
        vipON = true;
        if (anim) {
            anim->setTrigger("Vip");
            anim->setBool("VipOn", true);
        }
        ChangeWep = true;
    } else if (!Vip && vipON) {
        vipON = false;
        if (anim) {
            anim->setTrigger("Vip");
            anim->setBool("VipOn", false);
        }
        ChangeWep = false;
    }
    if (mainBullets == 0 && Aim && !Reload) ReloadWeapon();
    if (secBullets == 0 && Aim && !Reload) ReloadWeapon();
}

// ---------------------------------------------------------------------------------------------
// Physics tick: fire control

void Enemy_Control::onPhysicsTick() {
    const float now = engine().time().now;
    const bool secondary = ChangeWep;
    const float rate = secondary ? secWepFireRate : mainWepFireRate;
    const int loaded = secondary ? secBullets : mainBullets;
    if (rate != 0.0f) {
        if (now > timeToFire && shootON && loaded >= 1 && TargetIn && !Reload) {
            timeToFire = now + 1.0f / rate;
            Shoot();
        }
    } else if (shootON && loaded >= 1 && TargetIn) {
        Shoot();
    }
}

void Enemy_Control::Shoot() {
    const bool secondary = ChangeWep;
    if (anim) anim->setTrigger("Shoot");

    engine::SceneObject* root = object().parent();
    if (SpawnBullet) {
        const engine::Template& bulletTemplate = secondary ? secBullet : mainBullet;
        if (engine::SceneObject* fired =
                scene().spawn(bulletTemplate, SpawnBullet->position(), SpawnBullet->rotation())) {
            if (Bullet* bullet = fired->getComponent<Bullet>()) {
                bullet->parentTransform = root;
                bullet->parentTag = root ? root->tag() : std::string();
            }
        }
    }
    (secondary ? secBullets : mainBullets) -= 1;

    if (decoli && SpawnShell) {
        const engine::Template& shellTemplate = secondary ? smallShell : bigShell;
        if (engine::SceneObject* shell =
                scene().spawn(shellTemplate, SpawnShell->position(), SpawnShell->rotation())) {
            const float kick = secondary ? engine().random().range(1.0f, 2.0f)
                                         : engine().random().range(2.0f, 3.0f);
            const float spin = engine().random().range(-1.0f, 1.0f);
            if (engine::Body* body = shell->getComponent<engine::Body>()) {
                body->addRelativeImpulse({0.0f, -kick});
                body->addTorqueImpulse(spin);
            }
        }
    }

    const bool silenced = secondary ? SecWeaponSilencer : MainWeaponSilencer;
    const WeaponSound sound =
        secondary
            ? WeaponSound{silenced ? SoundRadius::SecondaryWeaponSilenced
                                   : SoundRadius::SecondaryWeapon,
                          silenced ? &secSilencerFireAudioClip : &secFireAudioClip}
            : WeaponSound{silenced ? SoundRadius::MainWeaponSilenced : SoundRadius::MainWeapon,
                          silenced ? &mainSilencerFireAudioClip : &mainFireAudioClip};
    if (Sound_wave) Sound_wave->setRadius(sound.radius);
    engine::playClipAt(engine(), *sound.clip, object().position().xy());

    if (!soundWave) {
        soundWave = true;
        if (Sound_wave) Sound_wave->setEnabled(true);
        start("waitEcho");
    }
}

engine::Routine Enemy_Control::waitEcho() {
    co_await engine::wait(kSoundCircleSeconds);
    if (Sound_wave) Sound_wave->setEnabled(false);
    soundWave = false;
}

void Enemy_Control::ReloadWeapon() {
    shootON = false;
    Reload = true;
    if (anim) {
        anim->resetTrigger("Shoot");
        anim->setTrigger("Reload");
    }
    if (!ChangeWep) {
        mainBullets = mainSetBullets;
        engine::playClipAt(engine(), mainReloadAudioClip, object().position().xy());
    } else {
        secBullets = secSetBullets;
        engine::playClipAt(engine(), secReloadAudioClip, object().position().xy());
    }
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
void Enemy_Control::ShootON() {
    shootON = true;
}
void Enemy_Control::ShootOFF() {
    shootON = false;
}
void Enemy_Control::ReloadOFF() {
    Reload = false;
}
void Enemy_Control::FlipBoolWepon() {
    ChangeWep = !ChangeWep;
}

void Enemy_Control::FootStep() {
    const engine::Vec2 here = object().position().xy();
    engine::PhysicsWorld& physics = scene().physics();
    physics.overlapCircle(here, static_cast<float>(FootIconRadiusShow), FootStepShowLayer, nearby_);
    if (nearby_.empty() || !nearby_.front()->object().compareTag(Tags::BlueTeam)) return;

    const engine::Collider* ground = physics.overlapPoint(here, FootStepSoundLayer);
    if (!ground) return;
    const engine::SceneObject& surface = ground->object();
    if (surface.compareTag(Tags::Floor))
        engine::playClipAt(engine(), FootStepWoodenAudioClip, here);
    else if (surface.compareTag(Tags::Gravel))
        engine::playClipAt(engine(), FootStepGravelAudioClip, here);
    else if (surface.compareTag(Tags::Grass))
        engine::playClipAt(engine(), FootStepGrassAudioClip, here);
    else
        return;

    const Enemy_Icon_Control* icon = EnemyIconControl.get();
    if (icon && icon->Hide && FootIcon && FooIconShow)
        scene().spawn(FootIcon, object().position(), object().rotation());
}

// ---------------------------------------------------------------------------------------------
// Death

void Enemy_Control::Death() {
    if (Sound_wave) Sound_wave->setRadius(SoundRadius::EnemyDeath);
    soundWave = true;
    if (Sound_wave) Sound_wave->setEnabled(true);
    start("waitEcho");

    if (Enemy_Icon_Control* icon = EnemyIconControl.get()) icon->Death = true;
    if (Folow_Point_Control* route = object().getComponentInParent<Folow_Point_Control>()) {
        route->death = true;
        route->setEnabled(false);
    }
    if (Enemy_FieldOfView* vision = object().getComponentInParent<Enemy_FieldOfView>())
        vision->Death = true;

    if (engine::SceneObject* root = object().parent()) {
        if (const std::optional<int> layer = engine().project().layerByName(Layers::DeathName))
            root->setLayer(*layer);
        root->setTag(Tags::Death);
    }
    if (Outfits* outfits = object().getComponent<Outfits>()) outfits->setEnabled(false);
    if (engine::BoxCollider* box = object().getComponent<engine::BoxCollider>())
        box->setEnabled(false);
    object().setLocalScale({deathScale, deathScale, deathScale});
    object().setLocalRotation(engine().random().range(1.0f, 360.0f));

    for (const engine::Ref<engine::SpriteRenderer>& renderer : mySpriteRenders)
        if (renderer)
            if (const std::optional<int> order = corpseSortingOrder(renderer->object().name()))
                renderer->setSortingOrder(*order);

    if (anim) anim->setBool(ChangeWep ? "Secondary_Weapon_Death" : "Main_Weapon_Death", true);

    if (SpawnBlood)
        scene().spawn(bloodObject, SpawnBlood->position(), engine().random().range(1.0f, 360.0f));
    setEnabled(false);
}

}  // namespace Tarvolin
