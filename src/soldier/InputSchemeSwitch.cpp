#include "soldier/InputSchemeSwitch.h"

#include "engine/Engine.h"
#include "engine/core/SceneObject.h"

namespace Tarvolin {

void InputSchemeSwitch::checkFields(std::vector<engine::FieldProblem>& problems) const {
    if (!soldier) problems.push_back({"soldier", "the touch controls need the soldier they steer"});
}

void InputSchemeSwitch::onCreate() {
    const bool touch = engine().settings().inputScheme() == kTouchScheme;
    if (soldier) soldier->MobileControl = touch;
    if (!touch) object().setActive(false);
}

}  // namespace Tarvolin
