/*
 * Shows one level's state and best results and starts the level when it is open. Both come from
 * the settings: highestFinished finds how far the player got, unlocked compares a level with that,
 * and show and Play each ask unlocked afresh. bestLine borrows its time and rating wording from
 * Mission_Debrief, so the two screens match.
 */
#include "interface/Mission_Row.h"

#include <algorithm>
#include <string>

#include "engine/content/Settings.h"
#include "engine/content/TextTable.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneRequests.h"
#include "interface/Ana_Menu_Git.h"
#include "interface/Level_Kayit.h"
#include "interface/Mission_Debrief.h"

namespace Tarvolin {

void Mission_Row::describe(engine::Describer& v) {
    v.field("level", level);
    v.field("button", button);
    v.field("stateText", stateText);
    v.field("bestText", bestText);
    v.operation("Play", &Mission_Row::Play);
}

void Mission_Row::checkFields(std::vector<engine::FieldProblem>& problems) const {
    if (level < Ana_Menu_Git::kFirstLevel || level > Ana_Menu_Git::kLastLevel)
        problems.push_back({"level", "a mission is a level from " +
                                         std::to_string(Ana_Menu_Git::kFirstLevel) + " to " +
                                         std::to_string(Ana_Menu_Git::kLastLevel) + ", found " +
                                         std::to_string(level)});
    if (!button) problems.push_back({"button", "the mission needs the button that plays it"});
    if (!stateText) problems.push_back({"stateText", "the mission needs a text for its state"});
    if (!bestText) problems.push_back({"bestText", "the mission needs a text for its bests"});
}

int Mission_Row::highestFinished(const engine::Settings& settings) {
    // A stored progress outside the shipped levels counts as none, so a stray value cannot open
    // levels.
    const int progress = settings.getInt(Level_Kayit::kProgressKey, 0);
    int highest = progress >= Ana_Menu_Git::kFirstLevel && progress <= Ana_Menu_Git::kLastLevel
                      ? progress
                      : 0;
    // Takes the highest of both sources. After levels 1 to 3 are finished and level 1 is replayed,
    // the progress may read 1, but the record still gives 3. Gaps do not matter: level 3 alone on
    // record also gives 3.
    for (int level = Ana_Menu_Git::kFirstLevel; level <= Ana_Menu_Git::kLastLevel; ++level)
        if (settings.finished(std::to_string(level))) highest = std::max(highest, level);
    return highest;
}

bool Mission_Row::unlocked(const engine::Settings& settings, int level) {
    // With nothing finished the highest is 0, so level 1 passes and level 2 does not; with 2
    // finished, levels 1 to 3 pass.
    return level >= Ana_Menu_Git::kFirstLevel && level <= highestFinished(settings) + 1;
}

std::string Mission_Row::bestLine(const engine::TextTable& texts, const engine::MissionBest& best) {
    std::string line = texts.format(
        "missions.best", {{"time", Mission_Debrief::clockText(best.seconds)},
                          {"rating", texts.text(Mission_Debrief::ratingKey(best.rating))},
                          {"kills", std::to_string(best.kills)},
                          {"seen", std::to_string(best.timesSeen)}});
    // Accuracy is optional, and its part is left off the line when there is none rather than shown
    // as 0%.
    if (best.accuracy)
        line +=
            texts.format("missions.best_accuracy", {{"percent", std::to_string(*best.accuracy)}});
    return line;
}

void Mission_Row::onEnable() {
    // Runs on each enabling rather than once at the start, so a row shown again picks up changed
    // settings.
    show();
}

void Mission_Row::show() {
    const engine::Settings& settings = scene().settings();
    const engine::TextTable& texts = scene().texts();
    const std::string name = std::to_string(level);
    const bool open = unlocked(settings, level);
    if (button) button->setInteractable(open);
    // The lock is tested first, so "finished" and "open" only ever describe a level that can be
    // played.
    const char* state = !open                     ? "missions.locked"
                        : settings.finished(name) ? "missions.finished"
                                                  : "missions.open";
    if (stateText) stateText->setText(texts.text(state));
    // Null when the level has no bests yet; the line then depends on whether the level is open.
    const engine::MissionBest* best = settings.best(name);
    if (!bestText) return;
    if (best)
        bestText->setText(bestLine(texts, *best));
    else
        bestText->setText(
            open ? texts.text("missions.no_best")
                 : texts.format("missions.finish_first", {{"level", std::to_string(level - 1)}}));
}

void Mission_Row::Play() {
    // Tests the lock itself instead of relying on the button being switched off. The level's
    // number is also its scene's name.
    if (unlocked(scene().settings(), level)) scene().requests().loadScene(std::to_string(level));
}

}  // namespace Tarvolin
