/*
 * Shows the input bound to one slot of an action and passes a press of its button on to the
 * Options_Menu found above it. The slot keeps no binding itself: show is handed the bindings, and
 * Listen only tells the menu which slot asked. Both do nothing when what they need is absent.
 */
#include "interface/Control_Binding.h"

#include <string>

#include "engine/content/InputLabels.h"
#include "engine/content/TextTable.h"
#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "interface/Options_Menu.h"

namespace Tarvolin {

void Control_Binding::describe(engine::Describer& v) {
    v.field("action", action,
            {"WalkUp", "WalkDown", "WalkLeft", "WalkRight", "Aim", "Fire", "Reload", "ChangeWeapon",
             "Grenade", "Pause"});
    v.field("slot", slot);
    v.field("label", label);
    v.operation("Listen", &Control_Binding::Listen);
}

void Control_Binding::checkFields(std::vector<engine::FieldProblem>& problems) const {
    if (slot < 0 || slot >= engine::InputBindings::kSlots)
        problems.push_back({"slot", "a slot is 0 to " +
                                        std::to_string(engine::InputBindings::kSlots - 1) +
                                        ", found " + std::to_string(slot)});
    if (!label) problems.push_back({"label", "the slot needs a text to show its input"});
    if (!object().getComponentInParent<Options_Menu>())
        problems.push_back({"Options_Menu", "a control slot sits below an Options_Menu"});
}

void Control_Binding::Listen() {
    // Without an Options_Menu above, the press is dropped; checkFields reports that case.
    if (Options_Menu* options = object().getComponentInParent<Options_Menu>())
        options->listenFor(*this);
}

void Control_Binding::show(const engine::InputBindings& bindings) {
    // The slot is tested before it goes to bindings.at, so a slot of -1 or kSlots leaves the label
    // as it was.
    if (!label || slot < 0 || slot >= engine::InputBindings::kSlots) return;
    const std::string name =
        engine::inputLabel(bindings.at(action, slot), scene().input(), scene().texts());
    label->setText(name.empty() ? scene().texts().text("controls.empty") : name);
}

}  // namespace Tarvolin
