#pragma once
// Shows a level's touch controls only when the player plays by touch. It sits on the root of the
// on-screen controls and, at creation, reads the stored input scheme: "touch" shows the controls
// and puts the soldier in mobile play; "alternative" does the same with the alternative sticks
// (the move stick turns the soldier, the aim stick raises the weapon); any other scheme
// ("desktop", the default) hides them, so mouse clicks reach the game. The options screen calls
// `apply` again when the player changes the scheme during a level.

#include <vector>

#include "engine/core/Component.h"

namespace Tarvolin {

class Soldier_Control;

class InputSchemeSwitch final : public engine::Component {
    ENGINE_COMPONENT(InputSchemeSwitch)
public:
    void describe(engine::Describer& v);

    static constexpr const char* kDesktopScheme = "desktop";
    static constexpr const char* kTouchScheme = "touch";
    static constexpr const char* kAlternativeScheme = "alternative";

    void onCreate() override;
    void checkFields(std::vector<engine::FieldProblem>& problems) const override;

    /// Puts the soldier and the controls in the stored scheme.
    void apply();
    /// Applies the stored scheme to every switch of the scene, shown or not.
    static void applyAll(engine::Scene& scene);

    engine::Ref<Soldier_Control> soldier;
};

}  // namespace Tarvolin
