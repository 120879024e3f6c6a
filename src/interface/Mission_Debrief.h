#pragma once
// How the run went, on the panel of a finished level and again on the main menu. In a level it
// sits on the end-of-level count-down's panel: when the panel first shows (the level is won) it
// takes the run from the hub's Mission_Record, shows it, keeps the level finished and its bests
// in the settings, and leaves the run for the menu. On the menu (`inMenu`) it shows what the last
// level left until the player dismisses it, and hides itself when nothing was left. A level whose
// hub keeps no tally is finished all the same; its panel shows "-" for every figure.
//
// The rating: "Ghost" when no enemy ever spotted the player and no alarm went off, "Silent" when
// no alarm went off, "Loud" otherwise.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/MissionFigures.h"
#include "engine/ui/UiText.h"

namespace Tarvolin {

class Mission_Debrief final : public engine::Component {
    ENGINE_COMPONENT(Mission_Debrief)
public:
    void describe(engine::Describer& v);

    void checkFields(std::vector<engine::FieldProblem>& problems) const override;
    void onStart() override;

    /// Hides the menu's panel and forgets the run.
    void Dismiss();

    /// "1:05": minutes and seconds of a run, rounded down to the second.
    static std::string clockText(float seconds);
    /// The text key of a rating ("debrief.rating_ghost").
    static const char* ratingKey(engine::MissionRating rating);

    bool inMenu = false;
    engine::Ref<engine::UiText> levelText;
    engine::Ref<engine::UiText> ratingText;
    engine::Ref<engine::UiText> timeText;
    engine::Ref<engine::UiText> killsText;
    engine::Ref<engine::UiText> shotsText;
    engine::Ref<engine::UiText> alarmText;
    engine::Ref<engine::UiText> seenText;
    engine::Ref<engine::UiText> grenadesText;

private:
    void finishLevel();
    void show(const engine::MissionDebrief& debrief);
    void showUnknown();

    static constexpr const char* kUnknown = "-";
};

}  // namespace Tarvolin
