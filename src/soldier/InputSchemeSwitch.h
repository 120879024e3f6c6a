#pragma once
// Shows a level's touch controls only when the player plays by touch. It sits on the root of the
// on-screen controls and, at creation, reads the stored input scheme: "touch" shows the controls
// and puts the soldier in mobile play; any other scheme ("desktop", the default) hides them, so
// mouse clicks reach the game.

#include <vector>

#include "engine/core/Component.h"

namespace Tarvolin {

class Soldier_Control;

class InputSchemeSwitch final : public engine::Component {
    ENGINE_COMPONENT(InputSchemeSwitch)
public:
    void describe(engine::Describer& v);

    static constexpr const char* kTouchScheme = "touch";

    void onCreate() override;
    void checkFields(std::vector<engine::FieldProblem>& problems) const override;

    engine::Ref<Soldier_Control> soldier;
};

}  // namespace Tarvolin
