#pragma once
// A fired bullet: a small trigger with a body, pushed once when it starts and then flying free.
// On contact it stops (shows its hit sprite and is removed a moment later), passes through, or
// hands its damage to the first soldier it hits and touches nothing after it. `Wait` arms it: only
// an armed bullet can stop at, or damage, blocks and tables. The shooter writes `parentTransform`
// and `parentTag` right after spawning it.

#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace engine {
class Body;
}

namespace Tarvolin {

class Bullet final : public engine::Component {
    ENGINE_COMPONENT(Bullet)
public:
    static constexpr float kArmed = 0.6f;
    static constexpr float kLifetime = 2.0f;
    static constexpr float kRemovalAfterStop = 0.02f;

    void describe(engine::Describer& v);

    void onStart() override;
    void onPhysicsTick() override;
    void onTriggerEntered(const engine::Contact& contact) override;

    bool armed() const { return Wait >= kArmed; }
    /// The bullet has stopped (it shows its hit sprite and is about to go).
    bool stopped() const { return stopped_; }

    std::string RedTeamTag;
    std::string BlueTeamTag;
    engine::Ref<engine::SceneObject> parentTransform;
    std::string parentTag;
    float bulletSpeed = 100.0f;
    int Damage = 1;
    float Wait = 0.0f;
    engine::Sprite hitSprite;

private:
    void stop();
    void hitEnemy(engine::SceneObject& enemyRoot);
    void hitPlayerSoldier(engine::SceneObject& soldierRoot);
    /// Notes the hit and its shooter in the log (not echoed), for whoever reads the dump.
    void traceHit(const engine::SceneObject& soldierRoot);
    void stopInSoldier();
    void showHitSprite();
    void scheduleRemovalAfterStop();

    engine::Ref<engine::Body> myRigidbody;
    bool hitShield = false;
    bool stopped_ = false;
};

}  // namespace Tarvolin
