#include "soldier/Soldier_Control.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/audio/SoundPlacement.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/draw/Camera.h"
#include "engine/physics/PhysicsWorld.h"
#include "environment/Bullet.h"
#include "interface/Outfits.h"
#include "interface/UI_menu.h"
#include "soldier/Player_FieldOfView.h"
#include "world/Scene_Control.h"
#include "world/WeaponParts.h"
#include "world/WorldNames.h"

namespace Tarvolin {

namespace {

constexpr float kPushRampPerTick = 3.0f;
constexpr float kWalkSpeed = 1.0f;
constexpr float kAimWalkSpeed = 0.6f;
constexpr float kAimLineLengthWithoutHit = 200.0f;
constexpr float kAimDelayOffSeconds = 1.0f;
constexpr float kColliderOffAfterDeathSeconds = 3.0f;
constexpr int kAlternativeShootMargin = 10;

/// Angle of a stick's deflection: 0 straight up, counter-clockwise positive.
float stickAngle(float x, float y) {
    return std::atan2(-x, y) * engine::kRadToDeg;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Level checks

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
    if (mainWepFireRate < 0.0f)
        problems.push_back({"mainWepFireRate", "a fire rate is 0 (single shot) or positive"});
    if (secWepFireRate < 0.0f)
        problems.push_back({"secWepFireRate", "a fire rate is 0 (single shot) or positive"});
}

// ---------------------------------------------------------------------------------------------
// Set-up

void Soldier_Control::onCreate() {
    throwForceSet = 0.0f;
    Damage = 0;
    setThrowForceUp = false;
    Throwing = false;
    mainSetBullets = mainBullets;
    setMoveSpeed = moveSpeed;
    secSetBullets = secBullets;

    findParts();
    findWeaponParts(object(), weaponParts());
    showSilencersAndFlashes(weaponParts(), MainWeaponSilencer, SecWeaponSilencer);

    if (!MainWeapon && SecWeapon) {
        shootON = false;
        ChangeWeapon();
    }
    if (alternativeMobileControl && Joy)
        Joy->ShootRangeValue = Joy->MovementRange - kAlternativeShootMargin;

    std::vector<engine::SpriteRenderer*> renderers;
    object().getComponentsInChildren(renderers);
    mySpriteRenders.assign(renderers.begin(), renderers.end());
    AimLine = object().getComponent<engine::LineRenderer>();
}

void Soldier_Control::findParts() {
    Soldier = &object();
    SoldierRigidBody = object().getComponentInParent<engine::Body>();
    anim = object().getComponent<engine::Animator>();
    if (const Scene_Control* hub = Scene_Control::find(scene())) decoli = hub->UseDecoli;
    if (engine::SceneObject* wave = object().findChild(Parts::SoundWave))
        Sound_wave = wave->getComponent<engine::CircleCollider>();
    SpawnBlood = object().findChild(Parts::SpawnBlood);
}

WeaponPartRefs Soldier_Control::weaponParts() {
    return WeaponPartRefs{MainWeaponSilencerObject1, MainWeaponSilencerObject2, MainWeaponFlash1,
                          MainWeaponFlash2,          SecWeaponSilencerObject,   SecWeaponFlash};
}

// ---------------------------------------------------------------------------------------------
// Frame tick

void Soldier_Control::onFrameTick() {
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
    if (player && HP <= 0) engine().reloadScene();
    if (HP <= 0 && !DeathTest) {
        moveSpeed = 0.0f;
        DeathTest = true;
        shootON = false;
        Death();
    }
}

void Soldier_Control::applyPendingDamage() {
    if (Damage <= 0) return;
    engine::Random& random = engine().random();
    const int dx = random.range(-3, 3);
    const int dy = random.range(-3, 3);
    if (SpawnBlood && hitBloodObject) {
        const engine::Vec3 at = SpawnBlood->position();
        scene().spawn(hitBloodObject, engine::Vec3(at.x + dx, at.y + dy, at.z),
                      object().rotation());
    }
    HP -= Damage;
    Damage = 0;
}

void Soldier_Control::followShieldAndVip() {
    if (Shield != shieldON) {
        shieldON = Shield;
        if (anim) {
            anim->setTrigger("Shield");
            anim->setBool("ShieldOn", shieldON);
        }
        ChangeWep = shieldON;
    }
    if (Vip != vipON) {
        vipON = Vip;
        if (anim) {
            anim->setTrigger("Vip");
            anim->setBool("VipOn", vipON);
        }
        ChangeWep = vipON;
    }
}

void Soldier_Control::readMobileInput() {
    if (Joy && Joy->shoot) {
        MobileShoot = true;
        requestMobileFire(Weapon::Main);
        requestMobileFire(Weapon::Secondary);
    } else {
        MobileShoot = false;
        timeToFire = 0.0f;
    }
}

void Soldier_Control::readKeyboardInput() {
    using engine::Action;
    const engine::Input& input = engine().input();
    if (input.actionDown(Action::Aim)) AimWeapon();
    requestKeyboardFire(Weapon::Main);
    requestKeyboardFire(Weapon::Secondary);
    if (input.actionDown(Action::ChangeWeapon) && MainWeapon && SecWeapon) ChangeWeapon();
    if (input.actionDown(Action::Reload)) ReloadWeapon();
}

void Soldier_Control::reloadEmptyMagazines() {
    if (mainBulletsStock >= 1 && mainBullets == 0 && AutoReload) ReloadWeapon();
    if (secBulletsStock >= 1 && secBullets == 0 && AutoReload) ReloadWeapon();
}

void Soldier_Control::drawAimLine() {
    if (!AimLine) return;
    if (!Aim || Reload || DeathTest || !SpawnBullet) {
        AimLine->setEnabled(false);
        return;
    }
    const engine::Vec2 from = SpawnBullet->position().xy();
    const engine::Vec2 direction = SpawnBullet->right();
    const std::optional<engine::RayHit> hit =
        scene().physics().raycast(from, direction, engine::PhysicsWorld::kUnbounded, AimLineLayer);
    const engine::Vec2 to = hit ? hit->point : from + direction * kAimLineLengthWithoutHit;
    AimLine->setEnabled(true);
    AimLine->setPositionCount(2);
    AimLine->setPosition(0, from);
    AimLine->setPosition(1, to);
}

// ---------------------------------------------------------------------------------------------
// Aim mode

void Soldier_Control::AimWeapon() {
    stop("AimDelayOff");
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
    co_await engine::wait(kAimDelayOffSeconds);
    AimWeapon();
}

// ---------------------------------------------------------------------------------------------
// Weapons

bool Soldier_Control::fireGateOpen(Weapon weapon) const {
    const int magazine = weapon == Weapon::Main ? mainBullets : secBullets;
    return shootON && weaponInHand() == weapon && magazine >= 1 && !Reload;
}

void Soldier_Control::requestKeyboardFire(Weapon weapon) {
    if (!fireGateOpen(weapon)) return;
    const engine::Input& input = engine().input();
    const float rate = weapon == Weapon::Main ? mainWepFireRate : secWepFireRate;
    if (rate != 0.0f) {
        const float now = engine().time().now;
        if (input.action(engine::Action::Fire) && now > timeToFire) {
            timeToFire = now + 1.0f / rate;
            Shoot();
        }
    } else if (input.actionDown(engine::Action::Fire)) {
        Shoot();
    }
}

void Soldier_Control::requestMobileFire(Weapon weapon) {
    if (!fireGateOpen(weapon)) return;
    const float rate = weapon == Weapon::Main ? mainWepFireRate : secWepFireRate;
    if (rate != 0.0f) {
        const float now = engine().time().now;
        if (now > timeToFire) {
            timeToFire = now + 1.0f / rate;
            Shoot();
        }
    } else if (timeToFire == 0.0f) {
        timeToFire += 1.0f;
        Shoot();
    }
}

void Soldier_Control::Shoot() {
    const Weapon weapon = weaponInHand();
    const bool main = weapon == Weapon::Main;
    if (anim) anim->setTrigger("Shoot");

    if (SpawnBullet) {
        const engine::Template& bulletTemplate = main ? mainBullet : secBullet;
        engine::SceneObject* shooter = object().parent();
        engine::SceneObject* bullet =
            scene().spawn(bulletTemplate, SpawnBullet->position(), SpawnBullet->rotation());
        if (Bullet* shot = bullet ? bullet->getComponent<Bullet>() : nullptr; shot && shooter) {
            shot->parentTransform = shooter;
            shot->parentTag = shooter->tag();
        }
    }
    (main ? mainBullets : secBullets) -= 1;

    if (decoli) ejectShell(weapon);
    openSoundCircle(weapon);
}

void Soldier_Control::ejectShell(Weapon weapon) {
    const bool main = weapon == Weapon::Main;
    const engine::Template& shellTemplate = main ? bigShell : smallShell;
    if (!SpawnShell || !shellTemplate) return;
    engine::SceneObject* shell =
        scene().spawn(shellTemplate, SpawnShell->position(), SpawnShell->rotation());
    engine::Body* body = shell ? shell->getComponent<engine::Body>() : nullptr;
    if (!body) return;
    engine::Random& random = engine().random();
    const float kick = main ? random.range(2.0f, 3.0f) : random.range(1.0f, 2.0f);
    body->addRelativeImpulse({0.0f, -kick});
    body->addTorqueImpulse(random.range(-1.0f, 1.0f));
}

void Soldier_Control::openSoundCircle(Weapon weapon) {
    const bool main = weapon == Weapon::Main;
    const bool silenced = main ? MainWeaponSilencer : SecWeaponSilencer;
    const float radius =
        main ? (silenced ? SoundRadius::MainWeaponSilenced : SoundRadius::MainWeapon)
             : (silenced ? SoundRadius::SecondaryWeaponSilenced : SoundRadius::SecondaryWeapon);
    if (Sound_wave) Sound_wave->setRadius(radius);

    const engine::SoundClip& plain = main ? mainFireAudioClip : secFireAudioClip;
    const engine::SoundClip& muffled = main ? mainSilencerFireAudioClip : secSilencerFireAudioClip;
    playAtSoldier(silenced ? muffled : plain);

    if (!soundWave) {
        soundWave = true;
        if (Sound_wave) Sound_wave->setEnabled(true);
        start("waitEcho");
    }
}

void Soldier_Control::ReloadWeapon() {
    const bool main = weaponInHand() == Weapon::Main;
    int& magazine = main ? mainBullets : secBullets;
    int& stock = main ? mainBulletsStock : secBulletsStock;
    const int fullMagazine = main ? mainSetBullets : secSetBullets;
    if (stock < 1 || !Aim || Reload) return;

    shootON = false;
    Reload = true;
    if (anim) {
        anim->setTrigger("Reload");
        anim->resetTrigger("Shoot");
    }
    const int pool = magazine + stock;
    magazine = std::min(pool, fullMagazine);
    stock = pool - magazine;
    playAtSoldier(main ? mainReloadAudioClip : secReloadAudioClip);
}

void Soldier_Control::ChangeWeapon() {
    shootON = false;
    if (Shield && Vip) return;
    if (!anim) return;
    if (Aim) {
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
    ChangeWep = !ChangeWep;
    playAtSoldier(changeWepAudioClip);
}

void Soldier_Control::playAtSoldier(const engine::SoundClip& clip) {
    engine::playClipAt(engine(), clip, object().position().xy());
}

// ---------------------------------------------------------------------------------------------
// Damage, death and footsteps

void Soldier_Control::Death() {
    if (engine::SceneObject* hud = scene().findWithTag(Tags::GameController))
        if (UI_menu* menu = hud->getComponent<UI_menu>()) menu->RestartSet();
    start("waitDeath");
    if (Outfits* outfits = object().getComponent<Outfits>()) outfits->setEnabled(false);
    if (AimLine) AimLine->setEnabled(false);

    engine::Random& random = engine().random();
    object().setLocalScale({deathScale, deathScale, deathScale});
    object().setLocalRotation(random.range(1.0f, 360.0f));
    for (const engine::Ref<engine::SpriteRenderer>& renderer : mySpriteRenders)
        if (renderer)
            if (const std::optional<int> order = corpseSortingOrder(renderer->object().name()))
                renderer->setSortingOrder(*order);
    if (anim) anim->setBool(ChangeWep ? "Secondary_Weapon_Death" : "Main_Weapon_Death", true);

    const float bloodRotation = random.range(1.0f, 360.0f);
    if (SpawnBlood && bloodObject)
        scene().spawn(bloodObject, SpawnBlood->position(), bloodRotation);
}

engine::Routine Soldier_Control::waitDeath() {
    co_await engine::wait(kColliderOffAfterDeathSeconds);
    if (engine::SceneObject* outer = object().parent())
        if (auto* collider = outer->getComponent<engine::CircleCollider>())
            collider->setEnabled(false);
}

engine::Routine Soldier_Control::waitEcho() {
    co_await engine::wait(kSoundCircleSeconds);
    if (Sound_wave) Sound_wave->setEnabled(false);
    soundWave = false;
}

void Soldier_Control::FootStep() {
    const engine::Collider* ground =
        scene().physics().overlapPoint(object().position().xy(), FootStepLayer);
    if (!ground) return;
    const engine::SceneObject& surface = ground->object();
    if (surface.compareTag(Tags::Floor)) playAtSoldier(FootStepWoodenAudioClip);
    if (surface.compareTag(Tags::Gravel)) playAtSoldier(FootStepGravelAudioClip);
    if (surface.compareTag(Tags::Grass)) playAtSoldier(FootStepGrassAudioClip);
}

// ---------------------------------------------------------------------------------------------
// Physics tick: movement and turning

void Soldier_Control::onPhysicsTick() {
    rampPushStrength();
    if (MobileControl)
        steerMobile();
    else
        steerWithKeyboardAndMouse();
}

void Soldier_Control::rampPushStrength() {
    if (Aim) {
        if (setMoveSpeed > aimMoveSpeed) setMoveSpeed -= kPushRampPerTick;
        if (setMoveSpeed < aimMoveSpeed) setMoveSpeed = aimMoveSpeed;
    } else {
        if (setMoveSpeed < moveSpeed) setMoveSpeed += kPushRampPerTick;
        if (setMoveSpeed > moveSpeed) setMoveSpeed = moveSpeed;
    }
}

void Soldier_Control::steerMobile() {
    if (DeathTest) return;
    if (alternativeMobileControl) {
        if (Aim || setThrowForceUp) turnTowardStick("RotHorizontal", "RotVertical");
        followAimStick();
    } else {
        turnTowardStick("RotHorizontal", "RotVertical");
    }
    if (DeathTest) return;
    if (alternativeMobileControl && !Aim && !setThrowForceUp)
        turnTowardStick("Horizontal", "Vertical");

    const engine::Input& input = engine().input();
    const engine::Vec2 axes(input.virtualAxis("Horizontal"), input.virtualAxis("Vertical"));
    push(axes);
    setWalkFlags(axes);
}

void Soldier_Control::steerWithKeyboardAndMouse() {
    if (DeathTest) return;
    if (const engine::Camera* camera = engine::Camera::main(scene()); camera && Soldier) {
        const engine::Vec2 p = camera->worldToScreen(Soldier->position());
        const engine::Vec2 m = engine().input().mousePosition();
        turnToward(std::atan2(m.y - p.y, m.x - p.x) * engine::kRadToDeg - 90.0f);
    }
    if (DeathTest) return;

    const engine::Input& input = engine().input();
    const engine::Vec2 axes(input.axis("Horizontal"), input.axis("Vertical"));
    push(axes);
    setWalkFlags(axes);
}

void Soldier_Control::followAimStick() {
    if (!Joy) return;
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
    const engine::Input& input = engine().input();
    mobileAngle = stickAngle(input.virtualAxis(xAxis), input.virtualAxis(yAxis));
    if (mobileAngle == 180.0f || mobileAngle == 0.0f) mobileAngle = remeberAngel;
    turnToward(mobileAngle);
    remeberAngel = mobileAngle;
}

void Soldier_Control::turnToward(float angle) {
    if (!Soldier) return;
    Soldier->setRotation(engine::moveTowardsAngle(Soldier->rotation(), angle, rottationSpeed));
}

void Soldier_Control::push(engine::Vec2 axes) {
    if (SoldierRigidBody) SoldierRigidBody->addForce(axes * setMoveSpeed);
}

void Soldier_Control::setWalkFlags(engine::Vec2 axes) {
    const float speed = Aim ? kAimWalkSpeed : kWalkSpeed;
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
