/*
 * Runs the level's shared state: the alarm with its reinforcements, the VIP's countdown to
 * leaving, and the indoor or street ambience. Other objects set or read the public flags;
 * onFrameTick notices Alarm and EnemyExtractionReady and starts the timed routines, which raise
 * ReinforcementON and EnemyLeave when they finish.
 */
#include "world/Scene_Control.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "world/SoundCaptions.h"
#include "world/Sounds_Control.h"
#include "world/WorldNames.h"

namespace Tarvolin {

void Scene_Control::describe(engine::Describer& v) {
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
    // start() and stop() use these names, so the strings must match.
    v.routine("ReinforcementArrived", &Scene_Control::ReinforcementArrived);
    v.routine("WaitEnemyExtraction", &Scene_Control::WaitEnemyExtraction);
}

Scene_Control* Scene_Control::find(engine::Scene& scene) {
    engine::SceneObject* hub = scene.findWithTag(Tags::Respawn);
    return hub ? hub->getComponent<Scene_Control>() : nullptr;
}

void Scene_Control::onStart() {
    // ReinforcementON is also a described field; this discards a value set in the level, so that
    // only the routine raises it.
    ReinforcementON = false;
    myAudioSours = object().getComponent<engine::AudioSource>();
    if (engine::SceneObject* camera = scene().findWithTag(Tags::MainCamera))
        soundControl = camera->getComponent<Sounds_Control>();
}

void Scene_Control::onFrameTick() {
    // Nothing in this class lowers ReinforcementWait, so a second alarm brings no second call.
    if (Alarm && !ReinforcementWait) {
        ReinforcementWait = true;
        if (myAudioSours) myAudioSours->setEnabled(true);
        scene().soundCues().raiseEverywhere(Captions::Alarm);
        start("ReinforcementArrived");
    }
    if (EnemyExtractionReady) {
        if (!WaitExtraction) {
            WaitExtraction = true;
            start("WaitEnemyExtraction");
        }
    } else {
        // Withdrawn readiness cancels the countdown, and the next one starts from the full time:
        // with 10 s set, 6 s of readiness followed by a break still needs 10 s more.
        WaitExtraction = false;
        stop("WaitEnemyExtraction");
    }
}

engine::Routine Scene_Control::ReinforcementArrived() {
    co_await engine::wait(ReinforcmentsTime);
    const engine::SceneObject* first = nullptr;
    for (const engine::Ref<engine::SceneObject>& group : reinforcement) {
        // Unset entries are skipped, so `first` is the first group really present. With none,
        // ReinforcementON is still raised and the caption goes out everywhere.
        if (!group) continue;
        group->setActive(true);
        if (!first) first = group.get();
    }
    ReinforcementON = true;
    // Heard where the first group comes in.
    if (first)
        scene().soundCues().raise(Captions::Reinforcements, first->position().xy());
    else
        scene().soundCues().raiseEverywhere(Captions::Reinforcements);
}

engine::Routine Scene_Control::WaitEnemyExtraction() {
    co_await engine::wait(EnemyExtractionTime);
    EnemyLeave = true;
}

// Repeats while the player's tagged object is inside, so Street stays false until onTriggerExited
// sets it back.
void Scene_Control::onTriggerStays(const engine::Contact& contact) {
    if (contact.otherObject && contact.otherObject->compareTag(Tags::Player) && soundControl)
        soundControl->Street = false;
}

void Scene_Control::onTriggerExited(const engine::Contact& contact) {
    if (contact.otherObject && contact.otherObject->compareTag(Tags::Player) && soundControl)
        soundControl->Street = true;
}

}  // namespace Tarvolin
