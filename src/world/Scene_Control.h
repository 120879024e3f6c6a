#pragma once
// The level hub: the alarm, the reinforcements it brings a fixed time after the alarm, the
// count-down after which a waiting VIP leaves, and whether the player is indoors. Everything else
// finds it by the tag "Respawn" and reads and writes its public fields.

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

namespace Tarvolin {

class Sounds_Control;

class Scene_Control final : public engine::Component {
    ENGINE_COMPONENT(Scene_Control)
public:
    void describe(engine::Describer& v);

    void onStart() override;
    void onFrameTick() override;
    void onTriggerStays(const engine::Contact& contact) override;
    void onTriggerExited(const engine::Contact& contact) override;

    /// The hub of the current level, or nothing.
    static Scene_Control* find(engine::Scene& scene);

    bool UseDecoli = true;
    bool Alarm = false;
    bool ReinforcementON = false;
    bool EnemyExtractionReady = false;
    bool WaitExtraction = false;
    bool EnemyLeave = false;
    float ReinforcmentsTime = 30.0f;
    float EnemyExtractionTime = 30.0f;
    float decoliShowTime = 10.0f;
    std::vector<engine::Ref<engine::SceneObject>> reinforcement;

private:
    engine::Routine ReinforcementArrived();
    engine::Routine WaitEnemyExtraction();

    bool ReinforcementWait = false;
    engine::Ref<engine::AudioSource> myAudioSours;
    engine::Ref<Sounds_Control> soundControl;
};

}  // namespace Tarvolin
