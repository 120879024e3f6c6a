#pragma once
// A thrown grenade. The thrower spawns it with its throw impulse; from then on it counts its fuse
// in steps of 0.1 per physics tick (`Wait`), settles from the thrown layer (17) onto the grenade
// layer (13) once the count reaches 1.5, and when the fuse has burnt explodes: the animator's
// "Explosion", its clip, its sound circle for 0.1 s, and for a few physics ticks its blast circle,
// which pushes every body it reaches (harder the farther from the centre) and hurts every soldier
// of either side, the thrower included. Removed 4 s after the explosion. A pin flies off when the
// grenade starts, if the level wants debris.

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PolygonCollider.h"

namespace Tarvolin {

class Grenade final : public engine::Component {
    ENGINE_COMPONENT(Grenade)
public:
    static constexpr float kFuseStep = 0.1f;
    static constexpr float kSettleAt = 1.5f;
    static constexpr float kRemovalAfterExplosion = 4.0f;

    void describe(engine::Describer& v);

    void onStart() override;
    void onPhysicsTick() override;
    void onTriggerEntered(const engine::Contact& contact) override;

    bool hasExploded() const { return exploded; }

    std::string RedTeamTag;
    std::string BlueTeamTag;
    float Wait = 0.0f;
    float powerThrowGrenades = 0.0f;
    float myRadiusExplosion = 0.0f;
    float myTimeDelay = 0.0f;
    int Damage = 1;
    engine::SoundClip ExplosionAudioClip;
    engine::Template myPinRigidbody;

private:
    void Explosion();
    engine::Routine waitEcho();

    void throwPin();
    void settleOntoGrenadeLayer();
    void burnFuse();
    void countBlast();
    void push(engine::SceneObject& other);
    void hurt(engine::SceneObject& other);

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Body> myRigidbody;
    engine::Ref<engine::CircleCollider> myRadiusCollider;
    engine::Ref<engine::PolygonCollider> myPolygonCollider;
    engine::Ref<engine::CircleCollider> Sound_wave;
    bool exploded = false;
    bool decoli = true;
};

}  // namespace Tarvolin
