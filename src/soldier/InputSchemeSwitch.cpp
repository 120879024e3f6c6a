#include "soldier/InputSchemeSwitch.h"

#include "engine/Engine.h"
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
    const bool touch = engine().settings().inputScheme() == kTouchScheme;
    if (soldier) soldier->MobileControl = touch;
    if (!touch) object().setActive(false);
}

}  // namespace Tarvolin
