/*
 * Shows the level's objective on a card for a set time after the start. onStart settles the words,
 * taking them from a Mission_Succes reminder through reminderWords when none are given, and raises
 * the card; onFrameTick adds up the shown time and lowers it.
 */
#include "interface/Objective_Card.h"

#include <vector>

#include "engine/content/TextTable.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "world/Mission_Succes.h"

namespace Tarvolin {

void Objective_Card::describe(engine::Describer& v) {
    v.field("card", card);
    v.field("text", text);
    v.field("objective", objective);
    v.field("showSeconds", showSeconds);
    v.state("shownFor", shownFor_);
}

void Objective_Card::checkFields(std::vector<engine::FieldProblem>& problems) const {
    if (!(showSeconds >= 0.0f && showSeconds <= 600.0f))
        problems.push_back({"showSeconds", "must be from 0 to 600 seconds"});
}

void Objective_Card::onStart() {
    if (objective.empty()) objective = reminderWords();
    if (text && !objective.empty()) text->setText(objective);
    // No words or a time of 0 keeps the card hidden from the start.
    show(!objective.empty() && showSeconds > 0.0f);
}

void Objective_Card::onFrameTick() {
    // Time counts only while the card itself is active, and stops once it is lowered.
    if (!card || !card->activeSelf()) return;
    shownFor_ += scene().time().deltaTime;
    if (shownFor_ >= showSeconds) show(false);
}

std::string Objective_Card::reminderWords() {
    const std::vector<engine::Component*>& zones =
        scene().activeOfClasses({Mission_Succes::classTag()});
    for (const engine::Component* c : zones) {
        // The cast holds because the scene was asked for this class alone.
        const engine::SceneObject* reminder =
            static_cast<const Mission_Succes&>(*c).Gorevi_Yap.get();
        if (!reminder) continue;
        std::vector<engine::UiText*> texts;
        reminder->getComponentsInChildren(texts, /*includeInactive=*/true);
        // A reminder not shown yet has not taken its words from the table.
        for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
            if (!(*it)->key().empty()) return scene().texts().text((*it)->key());
            if (!(*it)->text().empty()) return (*it)->text();
        }
    }
    return {};
}

void Objective_Card::show(bool shown) {
    if (card && card->activeSelf() != shown) card->setActive(shown);
}

}  // namespace Tarvolin
