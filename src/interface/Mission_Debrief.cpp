/*
 * Fills the debrief panel from one of two sources, chosen by inMenu. In a level, finishLevel takes
 * the figures from the Mission_Record, stores them in the settings and leaves a copy in the
 * handover; on the menu, onStart reads that copy back. Both ways end in show, which turns figures
 * into texts. The copy stays in the handover until Dismiss clears it, so going back to the menu
 * before that shows it again.
 */
#include "interface/Mission_Debrief.h"

#include <cmath>
#include <string>

#include "engine/content/Settings.h"
#include "engine/content/TextTable.h"
#include "engine/core/Handover.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "interface/Ana_Menu_Git.h"
#include "world/Mission_Record.h"

namespace Tarvolin {

namespace {

// Lets a panel leave labels out: levelText is not required by checkFields, and an unset label is
// skipped.
void write(const engine::Ref<engine::UiText>& label, const std::string& text) {
    if (label) label->setText(text);
}

}  // namespace

void Mission_Debrief::describe(engine::Describer& v) {
    v.field("inMenu", inMenu);
    v.field("levelText", levelText);
    v.field("ratingText", ratingText);
    v.field("timeText", timeText);
    v.field("killsText", killsText);
    v.field("shotsText", shotsText);
    v.field("alarmText", alarmText);
    v.field("seenText", seenText);
    v.field("grenadesText", grenadesText);
    v.operation("Dismiss", &Mission_Debrief::Dismiss);
}

void Mission_Debrief::checkFields(std::vector<engine::FieldProblem>& problems) const {
    const auto require = [&](bool bound, const char* field) {
        if (!bound) problems.push_back({field, "the debrief needs this text to show"});
    };
    require(bool(ratingText), "ratingText");
    require(bool(timeText), "timeText");
    require(bool(killsText), "killsText");
    require(bool(shotsText), "shotsText");
    require(bool(alarmText), "alarmText");
    require(bool(seenText), "seenText");
    require(bool(grenadesText), "grenadesText");
}

std::string Mission_Debrief::clockText(float seconds) {
    // NaN, infinity and negative times count as 0 and give "0:00", which also keeps lround within
    // what it can convert. 65.9 is floored to 65, then split into 1 and 5, and the added zero
    // makes "1:05". Minutes are not carried into hours: 3600 gives "60:00".
    const long whole =
        std::isfinite(seconds) && seconds > 0.0f ? std::lround(std::floor(seconds)) : 0;
    const long rest = whole % 60;
    return std::to_string(whole / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

const char* Mission_Debrief::ratingKey(engine::MissionRating rating) {
    switch (rating) {
        case engine::MissionRating::Ghost:
            return "debrief.rating_ghost";
        case engine::MissionRating::Silent:
            return "debrief.rating_silent";
        case engine::MissionRating::Loud:
            break;
    }
    // Outside the switch, so a value that matches no case still gets a key and the function never
    // returns null.
    return "debrief.rating_loud";
}

void Mission_Debrief::onStart() {
    if (inMenu) {
        // A reference, not a copy: the run stays in the handover while the panel shows it.
        const std::optional<engine::MissionDebrief>& left = scene().handover().debrief;
        if (left)
            show(*left);
        else
            object().setActive(false);
        return;
    }
    finishLevel();
}

// Once, when the level is won: the count-down beside it stores the progress when it ends.
void Mission_Debrief::finishLevel() {
    const Ana_Menu_Git* countDown = object().getComponent<Ana_Menu_Git>();
    // The level's number comes from the count-down on the same object. Without one it is 0, which
    // means unknown: the settings are left alone, but the figures are still shown and handed over.
    const int level = countDown ? countDown->Level : 0;
    const Mission_Record* record = Mission_Record::find(scene());
    if (!record) {
        // A hub without a tally: the level is finished all the same, its figures unknown.
        if (level > 0) scene().settings().recordFinished(std::to_string(level));
        // The handover is not written on this path, so the menu gets no debrief from this level.
        showUnknown();
        return;
    }
    const engine::MissionDebrief debrief{.level = level, .figures = record->figures()};
    if (level > 0) scene().settings().recordMission(std::to_string(level), debrief.figures);
    // Handed over whether or not the level has a number, as the menu's panel needs only the
    // debrief itself.
    scene().handover().debrief = debrief;
    show(debrief);
}

void Mission_Debrief::showUnknown() {
    for (const engine::Ref<engine::UiText>* label :
         {&ratingText, &timeText, &killsText, &shotsText, &alarmText, &seenText, &grenadesText})
        write(*label, kUnknown);
}

void Mission_Debrief::show(const engine::MissionDebrief& debrief) {
    const engine::TextTable& texts = scene().texts();
    const engine::MissionFigures& run = debrief.figures;
    write(levelText, texts.format("debrief.level", {{"level", std::to_string(debrief.level)}}));
    // The rating is worked out from the figures each time rather than stored with them, so the
    // level and the menu agree.
    write(ratingText, texts.text(ratingKey(engine::ratingOf(run))));
    write(timeText, clockText(run.seconds));
    write(killsText, std::to_string(run.kills));
    write(shotsText, texts.format("debrief.shots_value", {{"fired", std::to_string(run.shotsFired)},
                                                          {"hit", std::to_string(run.shotsHit)}}));
    write(alarmText, texts.text(run.alarm ? "debrief.alarm_raised" : "debrief.alarm_quiet"));
    write(seenText, std::to_string(run.timesSeen));
    write(grenadesText, std::to_string(run.grenades));
}

void Mission_Debrief::Dismiss() {
    // Cleared before hiding, so the panel hides itself in onStart the next time the menu loads.
    scene().handover().debrief.reset();
    object().setActive(false);
}

}  // namespace Tarvolin
