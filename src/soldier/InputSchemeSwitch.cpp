/*
 * Turns the stored input scheme into two flags on the soldier and the active state of the switch's
 * own object. `apply` does this for one switch, at creation or on request, and `applyAll` repeats
 * it across a scene.
 */
#include "soldier/InputSchemeSwitch.h"

#include <string>
#include <vector>

#include "engine/content/Settings.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "soldier/Soldier_Control.h"

namespace Tarvolin {

void InputSchemeSwitch::describe(engine::Describer& v) {
    v.field("soldier", soldier);
}

void InputSchemeSwitch::checkFields(std::vector<engine::FieldProblem>& problems) const {
    if (!soldier) problems.push_back({"soldier", "the touch controls need the soldier they steer"});
}

void InputSchemeSwitch::onCreate() {
    apply();
}

void InputSchemeSwitch::apply() {
    const std::string& scheme = scene().settings().inputScheme();
    const bool alternative = scheme == kAlternativeScheme;
    const bool touch = alternative || scheme == kTouchScheme;
    // Without a soldier the controls are still shown or hidden.
    if (soldier) {
        soldier->MobileControl = touch;
        soldier->alternativeMobileControl = alternative;
    }
    if (object().activeSelf() != touch) object().setActive(touch);
}

void InputSchemeSwitch::applyAll(engine::Scene& scene) {
    std::vector<InputSchemeSwitch*> switches;
    // Passing true includes inactive objects. A switch hides itself by deactivating its own
    // object, so without this the controls could not come back when the player returns to touch.
    scene.root().getComponentsInChildren(switches, true);
    for (InputSchemeSwitch* s : switches) s->apply();
}

}  // namespace Tarvolin
