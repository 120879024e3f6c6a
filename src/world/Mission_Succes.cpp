/*
 * Shows one of two objects to the player's soldier in the zone, chosen by Basarili, which this
 * code reads but does not set.
 */
#include "world/Mission_Succes.h"

#include "engine/core/Reflection.h"
#include "world/WorldNames.h"

namespace {

bool isPlayersSoldier(const engine::Contact& contact) {
    return contact.otherObject && contact.otherObject->compareTag(Tarvolin::Tags::BlueTeam);
}

}  // namespace

void Mission_Succes::describe(engine::Describer& v) {
    v.field("Basarili_OBJ", Basarili_OBJ);
    v.field("Gorevi_Yap", Gorevi_Yap);
    v.field("Basarili", Basarili);
}

void Mission_Succes::checkFields(std::vector<engine::FieldProblem>& problems) const {
    if (!Basarili_OBJ)
        problems.push_back({"Basarili_OBJ", "the success zone needs the object shown on success"});
    if (!Gorevi_Yap)
        problems.push_back({"Gorevi_Yap", "the success zone needs the reminder object"});
}

void Mission_Succes::onTriggerStays(const engine::Contact& contact) {
    if (!isPlayersSoldier(contact)) return;
    // Chosen anew on each contact, so success gained while the soldier stands in the zone shows
    // its object without leaving first.
    const engine::Ref<engine::SceneObject>& shown = Basarili ? Basarili_OBJ : Gorevi_Yap;
    if (shown) shown->setActive(true);
}

void Mission_Succes::onTriggerExited(const engine::Contact& contact) {
    // Basarili is tested so that leaving after success keeps whatever is on show.
    if (isPlayersSoldier(contact) && !Basarili && Gorevi_Yap) Gorevi_Yap->setActive(false);
}
