/*
 * Passes the VIP's state between a trigger zone and the scene hub. Trigger contacts set the hub's
 * readiness flag, and the frame tick clears it for a dead VIP and acts on the hub's word that the
 * VIP has left. Without a hub, neither does anything.
 */
#include "world/Extraction_Enemy_Control.h"

#include "enemy/Enemy_Control.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "world/Scene_Control.h"

namespace Tarvolin {

void Extraction_Enemy_Control::describe(engine::Describer& v) {
    v.field("Target", Target);
    v.state("targetEnemyControl", targetEnemyControl);
    v.state("sceneControl", sceneControl);
}

void Extraction_Enemy_Control::checkFields(std::vector<engine::FieldProblem>& problems) const {
    if (!Target)
        problems.push_back({"Target", "the extraction point needs the VIP it lets out"});
    else if (!Target->getComponentInChildren<Enemy_Control>(true))
        problems.push_back({"Target", "the VIP '" + Target->path() + "' has no Enemy_Control"});
}

void Extraction_Enemy_Control::onStart() {
    sceneControl = Scene_Control::find(scene());
    // The search covers children, so Target may be an outer object with its controller further
    // down.
    if (Target) targetEnemyControl = Target->getComponentInChildren<Enemy_Control>();
}

void Extraction_Enemy_Control::onFrameTick() {
    if (!sceneControl) return;
    // Cleared on each tick rather than once, because onTriggerStays sets the flag without testing
    // for death.
    if (targetEnemyControl && targetEnemyControl->DeathTest)
        sceneControl->EnemyExtractionReady = false;
    if (sceneControl->EnemyLeave && Target) Target->setActive(false);
}

void Extraction_Enemy_Control::onTriggerStays(const engine::Contact& contact) {
    // Identity, not tag: a collider on a part of the VIP does not make it ready.
    if (sceneControl && Target && contact.otherObject == Target.get())
        sceneControl->EnemyExtractionReady = true;
}

}  // namespace Tarvolin
