#pragma once
// Says what the level wants at its start: a card on the HUD that shows the level's objective for
// `showSeconds` of game time. The words are the level's: `objective` when the level sets it,
// otherwise those of the reminder its success zone shows (the last text of Mission_Succes's
// `Gorevi_Yap`), so that every level says its goal at once, not only at the way out. While the
// game is paused the card steps aside for the pause screen and comes back with the game.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiText.h"

namespace Tarvolin {

class Objective_Card final : public engine::Component {
    ENGINE_COMPONENT(Objective_Card)
public:
    void describe(engine::Describer& v);
    void checkFields(std::vector<engine::FieldProblem>& problems) const override;

    void onStart() override;
    void onFrameTick() override;

    engine::Ref<engine::SceneObject> card;
    engine::Ref<engine::UiText> text;
    std::string objective;
    float showSeconds = 6.0f;

private:
    std::string reminderWords();
    void show(bool shown);

    float shownFor_ = 0.0f;
    bool showing_ = false;  // its time is not up
};

}  // namespace Tarvolin
