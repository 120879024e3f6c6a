#pragma once
// One slot of the controls page: the input bound to `action` in slot `slot` (0 to 3), shown in
// `label`. Pressing the slot's button (`Listen`) asks the options screen above it to bind the
// next key, mouse button or gamepad button pressed to this slot.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/InputBindings.h"
#include "engine/ui/UiText.h"

namespace Tarvolin {

class Control_Binding final : public engine::Component {
    ENGINE_COMPONENT(Control_Binding)
public:
    void describe(engine::Describer& v);

    void checkFields(std::vector<engine::FieldProblem>& problems) const override;

    void Listen();
    /// Shows the input bound now as the player's keyboard and pad name it, or "-" for an empty
    /// slot.
    void show(const engine::InputBindings& bindings);

    engine::Action action = engine::Action::WalkUp;
    int slot = 0;
    engine::Ref<engine::UiText> label;
};

}  // namespace Tarvolin
