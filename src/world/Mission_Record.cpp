/*
 * Collects one run's figures: other code raises the counters, onStart stamps the time, onFrameTick
 * latches the hub's alarm, and figures() copies it all out.
 */
#include "world/Mission_Record.h"

#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "world/Scene_Control.h"
#include "world/WorldNames.h"

namespace Tarvolin {

void Mission_Record::describe(engine::Describer& v) {
    v.state("shotsFired", shotsFired);
    v.state("shotsHit", shotsHit);
    v.state("kills", kills);
    v.state("timesSeen", timesSeen);
    v.state("grenades", grenades);
    v.state("alarm", alarm);
}

// Null both without a hub and when the hub carries no record, so callers must test the result.
Mission_Record* Mission_Record::find(engine::Scene& scene) {
    engine::SceneObject* hub = scene.findWithTag(Tags::Respawn);
    return hub ? hub->getComponent<Mission_Record>() : nullptr;
}

void Mission_Record::onStart() {
    hub = object().getComponent<Scene_Control>();
    startedAt = scene().time().preciseNow;
}

// The hub's alarm is the level's: once raised it counts, even after it ends.
void Mission_Record::onFrameTick() {
    if (hub && hub->Alarm) alarm = true;
}

engine::MissionFigures Mission_Record::figures() const {
    // Asks the hub again, because the alarm may have been raised since the last onFrameTick. The
    // subtraction below is done in double and narrowed afterwards, which keeps short differences
    // exact late in a session.
    const bool raised = alarm || (hub && hub->Alarm);
    return engine::MissionFigures{
        .seconds = static_cast<float>(scene().time().preciseNow - startedAt),
        .kills = kills,
        .shotsFired = shotsFired,
        .shotsHit = shotsHit,
        .alarm = raised,
        .timesSeen = timesSeen,
        .grenades = grenades,
    };
}

}  // namespace Tarvolin
