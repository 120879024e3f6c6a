#pragma once
// Shows a level's touch controls only when the player plays by touch. It sits on the root of the
// on-screen controls and, at creation, reads the stored input scheme: "touch" shows the controls
// and puts the soldier in mobile play; any other scheme ("desktop", the default) hides them, so
// mouse clicks reach the game.

#include "engine/core/Component.h"
#include "soldier/Soldier_Control.h"

namespace Tarvolin {

class InputSchemeSwitch final : public engine::Component {
    ENGINE_COMPONENT(InputSchemeSwitch)
public:
    template <class V>
    void describe(V& v) {
        v.field("soldier", soldier);
    }

    static constexpr const char* kTouchScheme = "touch";

    void onCreate() override;
    void checkFields(std::vector<engine::FieldProblem>& problems) const override;

    engine::Ref<Soldier_Control> soldier;
};

}  // namespace Tarvolin
