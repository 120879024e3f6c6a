#pragma once
// One level on the main menu's missions screen: its name, its best results and a button that
// plays it. The levels up to the highest ever finished can be played, and the one after it
// (level 1 at first); the others show as locked and their button does nothing. Which levels were
// finished is the settings' record of finished levels, kept apart from the progress "Level"
// (which a replayed earlier level lowers); a stored "Level" from 1 to 4 was finished too, so a
// game whose settings come from before the record opens its levels as far as it got.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"

namespace engine {
class Settings;
class TextTable;
struct MissionBest;
}  // namespace engine

namespace Tarvolin {

class Mission_Row final : public engine::Component {
    ENGINE_COMPONENT(Mission_Row)
public:
    void describe(engine::Describer& v);

    void checkFields(std::vector<engine::FieldProblem>& problems) const override;
    void onEnable() override;

    void Play();

    /// The highest shipped level ever finished (or stored as the progress), 0 for none.
    static int highestFinished(const engine::Settings& settings);
    static bool unlocked(const engine::Settings& settings, int level);
    /// "Best: 1:05 · Ghost · 3 killed · 75% hits · seen 0 times · 1 grenade".
    static std::string bestLine(const engine::TextTable& texts, const engine::MissionBest& best);

    int level = 1;
    engine::Ref<engine::UiButton> button;
    engine::Ref<engine::UiText> stateText;
    engine::Ref<engine::UiText> bestText;

private:
    void show();
};

}  // namespace Tarvolin
