/*
 * Picks one of three states per frame from the player's soldier, testing for a reload before
 * raised or lowered, and passes its text key and colour to `showState`. The soldier is looked up
 * once at start; without one the frame tick does nothing.
 */
#include "interface/Weapon_Readiness.h"

#include "engine/content/TextTable.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "soldier/Soldier_Control.h"

namespace Tarvolin {

void Weapon_Readiness::describe(engine::Describer& v) {
    v.field("mainMagazine", mainMagazine);
    v.field("secMagazine", secMagazine);
    v.field("stateText", stateText);
    v.field("raisedText", raisedText);
    v.field("loweredText", loweredText);
    v.field("reloadingText", reloadingText);
    v.field("raisedColor", raisedColor);
    v.field("loweredColor", loweredColor);
    v.field("reloadingColor", reloadingColor);
}

void Weapon_Readiness::onStart() {
    soldier_ = Soldier_Control::findPlayer(scene());
}

void Weapon_Readiness::onFrameTick() {
    const Soldier_Control* soldier = soldier_.get();
    if (!soldier) return;
    if (soldier->reloading()) {
        const engine::Ref<engine::UiImage>& bar =
            soldier->secondaryInHand() ? secMagazine : mainMagazine;
        // The product goes back into the same bar, so UI_menu has to write a fresh fill earlier in
        // the frame. On a leftover fill the factors would compound: two frames at progress 0.5
        // would leave a quarter.
        if (bar) bar->setFillAmount(bar->fillAmount() * soldier->reloadProgress());
        showState(reloadingText, reloadingColor);
    } else if (soldier->weaponRaised()) {
        showState(raisedText, raisedColor);
    } else {
        showState(loweredText, loweredColor);
    }
}

void Weapon_Readiness::showState(const std::string& key, engine::Color color) {
    engine::UiText* text = stateText.get();
    if (!text) return;
    const std::string& words = scene().texts().text(key);
    if (text->text() != words) text->setText(words);
    text->setColor(color);
}

}  // namespace Tarvolin
