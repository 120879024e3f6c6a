#pragma once
// The level hub: the alarm, the reinforcements it brings a fixed time after the alarm, the
// count-down after which a waiting VIP leaves, and whether the player is indoors. Everything else
// finds it by the tag "Respawn" and reads and writes its public fields.

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "world/Sounds_Control.h"

namespace Tarvolin {

class Scene_Control final : public engine::Component {
    ENGINE_COMPONENT(Scene_Control)
public:
    template <class V>
    void describe(V& v) {
        v.field("UseDecoli", UseDecoli);
        v.field("Alarm", Alarm);
        v.field("ReinforcementON", ReinforcementON);
        v.field("EnemyExtractionReady", EnemyExtractionReady);
        v.field("WaitExtraction", WaitExtraction);
        v.field("EnemyLeave", EnemyLeave);
        v.field("ReinforcmentsTime", ReinforcmentsTime);
        v.field("EnemyExtractionTime", EnemyExtractionTime);
        v.field("decoliShowTime", decoliShowTime);
        v.state("ReinforcementWait", ReinforcementWait);
        v.state("myAudioSours", myAudioSours);
        v.field("reinforcement", reinforcement);
        v.state("soundControl", soundControl);
        v.routine("ReinforcementArrived", &Scene_Control::ReinforcementArrived);
        v.routine("WaitEnemyExtraction", &Scene_Control::WaitEnemyExtraction);
    }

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
