#include "soldier/Change_Cursor.h"

#include "engine/content/Settings.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/draw/Cursor.h"
#include "soldier/InputSchemeSwitch.h"
#include "soldier/Soldier_Control.h"

void Change_Cursor::describe(engine::Describer& v) {
    v.field("cursorTexture", cursorTexture);
    v.field("cursorMode", cursorMode, {"Auto", "ForceSoftware"});
    v.field("hotSpot", hotSpot);
    v.state("mobileControl", mobileControl);
}

// Touch play as the stored scheme says, also in a scene without a soldier (a menu), or as the
// player's soldier is set up.
void Change_Cursor::onStart() {
    const Tarvolin::Soldier_Control* soldier = Tarvolin::Soldier_Control::findPlayer(scene());
    mobileControl = scene().settings().inputScheme() == Tarvolin::InputSchemeSwitch::kTouchScheme ||
                    (soldier && soldier->MobileControl);
}

void Change_Cursor::onFrameTick() {
    if (mobileControl)
        scene().cursor().reset();
    else
        scene().cursor().set(cursorTexture, hotSpot, cursorMode);
}
