/*
 * Runs a grenade from its start to its removal, paced by the physics tick. One count, Wait, serves
 * twice: it grows by 0.1 a tick as the fuse, is set back to 0 by the explosion, then grows in
 * whole steps to time how long the blast circle stays on. The exploded flag picks which of the two
 * runs and also gates the trigger callback, so contacts push and hurt only after the explosion.
 * Set-up has to come first, since it finds the colliders and gives the blast circle its radius.
 */
#include "environment/Grenade.h"

#include "enemy/Enemy_Control.h"
#include "engine/audio/SoundPlacement.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "soldier/Soldier_Control.h"
#include "world/Scene_Control.h"
#include "world/SoundCaptions.h"
#include "world/WorldNames.h"

namespace Tarvolin {

namespace {

constexpr float kBlastStep = 1.0f;
// The fuse's last moments are told to the captions: the grenade is about to go off.
constexpr float kFuseWarningSeconds = 0.8f;
constexpr float kPinKickMin = 0.1f;
constexpr float kPinKickMax = 1.0f;
constexpr float kPinSpin = 1.0f;
constexpr float kPushFactorMin = 1.0f;
constexpr float kPushFactorMax = 5.0f;
constexpr float kPushSpin = 10.0f;

}  // namespace

void Grenade::describe(engine::Describer& v) {
    v.field("RedTeamTag", RedTeamTag);
    v.field("BlueTeamTag", BlueTeamTag);
    v.field("Wait", Wait);
    v.field("powerThrowGrenades", powerThrowGrenades);
    v.state("anim", anim);
    v.state("myRigidbody", myRigidbody);
    v.state("myRadiusCollider", myRadiusCollider);
    v.state("myPolygonCollider", myPolygonCollider);
    v.state("Sound_wave", Sound_wave);
    v.field("myRadiusExplosion", myRadiusExplosion);
    v.field("myTimeDelay", myTimeDelay);
    v.state("exploded", exploded);
    v.state("decoli", decoli);
    v.field("Damage", Damage);
    v.field("ExplosionAudioClip", ExplosionAudioClip);
    v.field("myPinRigidbody", myPinRigidbody);
    v.routine("waitEcho", &Grenade::waitEcho);
}

// ---------------------------------------------------------------------------------------------
// Set-up

void Grenade::onStart() {
    exploded = false;
    Wait = 0.0f;
    anim = object().getComponent<engine::Animator>();
    myPolygonCollider = object().getComponent<engine::PolygonCollider>();
    myRadiusCollider = object().getComponent<engine::CircleCollider>();
    if (engine::SceneObject* wave = object().findChild(Parts::SoundWave))
        Sound_wave = wave->getComponent<engine::CircleCollider>();
    // In a scene without a hub decoli keeps its default of true, so the pin still flies.
    if (const Scene_Control* hub = Scene_Control::find(scene())) decoli = hub->UseDecoli;
    if (myRadiusCollider) myRadiusCollider->setRadius(myRadiusExplosion);
    if (decoli) throwPin();
}

void Grenade::throwPin() {
    engine::SceneObject* pin =
        scene().spawn(myPinRigidbody, object().position(), object().rotation());
    engine::Body* body = pin ? pin->getComponent<engine::Body>() : nullptr;
    if (!body) return;
    engine::Random& random = scene().random();
    body->addRelativeImpulse({0.0f, random.range(kPinKickMin, kPinKickMax)});
    body->addTorqueImpulse(random.range(-kPinSpin, kPinSpin));
}

// ---------------------------------------------------------------------------------------------
// Physics tick: layer, fuse, blast

void Grenade::onPhysicsTick() {
    settleOntoGrenadeLayer();
    if (!exploded) burnFuse();
    // Not an else: burnFuse may have just set exploded, and the blast count then takes its first
    // step in this same tick.
    if (exploded) countBlast();
}

void Grenade::settleOntoGrenadeLayer() {
    if (Wait >= kSettleAt && object().layer() == Layers::ThrownGrenade)
        object().setLayer(Layers::SettledGrenade);
}

void Grenade::burnFuse() {
    // The count is a 32-bit float grown by repeated steps of 0.1, so 30 steps stay just below 3:
    // a fuse of 3 burns in the 32nd tick, one of 1 in the 11th.
    const bool burnt = Wait >= myTimeDelay;
    // Turns the warning's seconds into units of the count. At a fixed step of 0.02 s, 0.8 s is 40
    // ticks or 4.0 of count, so a fuse of 5 warns once Wait reaches 1.
    const float warnAt = myTimeDelay - kFuseWarningSeconds / scene().time().fixedDelta * kFuseStep;
    // A fuse shorter than the warning is told in its first tick.
    const bool warned = Wait > 0.0f && Wait >= warnAt;
    Wait += kFuseStep;
    if (burnt) return Explosion();
    // Raised once, on the tick whose step carries the count to warnAt.
    if (!warned && Wait >= warnAt)
        scene().soundCues().raise(Captions::GrenadeFuse, object().position().xy());
}

// With a fuse of 3 the count goes to 1, 2 and 3 in the explosion's own tick and the two after it,
// and the next tick turns the circle off. A longer fuse therefore also keeps the blast circle on
// for longer.
void Grenade::countBlast() {
    if (Wait < myTimeDelay)
        Wait += kBlastStep;
    else if (Wait >= kBlastStep && myRadiusCollider)
        myRadiusCollider->setEnabled(false);
}

void Grenade::Explosion() {
    // Without this reset a fuse of 1 or more would leave the count past myTimeDelay, and
    // countBlast would turn the blast circle off in the very tick that turned it on.
    Wait = 0.0f;
    exploded = true;
    if (anim) anim->setTrigger("Explosion");
    engine::playClipAt(scene(), ExplosionAudioClip, object().position().xy(), Captions::Explosion);
    if (myPolygonCollider) myPolygonCollider->setEnabled(false);
    if (myRadiusCollider) myRadiusCollider->setEnabled(true);
    if (Sound_wave) Sound_wave->setEnabled(true);
    start("waitEcho");
    // The delay leaves the object alive while the blast count runs and waitEcho turns the sound
    // circle off.
    scene().destroy(&object(), kRemovalAfterExplosion);
}

engine::Routine Grenade::waitEcho() {
    co_await engine::wait(kSoundCircleSeconds);
    if (Sound_wave) Sound_wave->setEnabled(false);
}

// ---------------------------------------------------------------------------------------------
// The blast

void Grenade::onTriggerEntered(const engine::Contact& contact) {
    // Only the blast circle reaches out: the sound circle and the outline belong to the same
    // body and report their contacts here too.
    if (!exploded || !contact.otherObject || contact.own != myRadiusCollider.get()) return;
    engine::SceneObject& other = *contact.otherObject;
    push(other);
    hurt(other);
}

void Grenade::push(engine::SceneObject& other) {
    engine::Body* body = other.getComponent<engine::Body>();
    if (!body) return;
    engine::Random& random = scene().random();
    const engine::Vec2 offset = other.position().xy() - object().position().xy();
    // The offset is not normalised, so the impulse grows with distance: a body 2 units away gets
    // between 2 and 10, one exactly at the centre none.
    body->addImpulse(offset * random.range(kPushFactorMin, kPushFactorMax));
    body->addTorqueImpulse(random.range(-kPushSpin, kPushSpin));
}

// The tag is read from the touched object, the component is looked up through its children, and
// without one nothing happens. Damage is assigned, not added, so it replaces whatever value the
// target held.
void Grenade::hurt(engine::SceneObject& other) {
    if (other.tag() == RedTeamTag)
        if (auto* enemy = other.getComponentInChildren<Enemy_Control>()) enemy->Damage = Damage;
    if (other.tag() == BlueTeamTag)
        if (auto* soldier = other.getComponentInChildren<Soldier_Control>())
            soldier->Damage = Damage;
}

}  // namespace Tarvolin
