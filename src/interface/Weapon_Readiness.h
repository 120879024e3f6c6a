#pragma once
// Shows on the HUD whether the player's weapon is ready: the magazine bar of the weapon in hand
// fills as a reload goes (the magazine is full only when the reload is over), and a line says
// whether the weapon is raised, lowered or being reloaded, in the player's language (the three
// texts are keys of the text table; words the table lacks show as written). It sits on the
// HUD after UI_menu, whose magazine read-outs it takes over while a reload is under way.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace Tarvolin {

class Soldier_Control;

class Weapon_Readiness final : public engine::Component {
    ENGINE_COMPONENT(Weapon_Readiness)
public:
    void describe(engine::Describer& v);

    void onStart() override;
    void onFrameTick() override;

    engine::Ref<engine::UiImage> mainMagazine;
    engine::Ref<engine::UiImage> secMagazine;
    engine::Ref<engine::UiText> stateText;
    std::string raisedText = "hud.weapon_raised";
    std::string loweredText = "hud.weapon_lowered";
    std::string reloadingText = "hud.reloading";
    engine::Color raisedColor{1.0f, 0.82f, 0.3f, 1.0f};
    engine::Color loweredColor{0.7f, 0.72f, 0.76f, 1.0f};
    engine::Color reloadingColor{1.0f, 0.55f, 0.3f, 1.0f};

private:
    /// Shows the text of `key`.
    void showState(const std::string& key, engine::Color color);

    engine::Ref<Soldier_Control> soldier_;
};

}  // namespace Tarvolin
