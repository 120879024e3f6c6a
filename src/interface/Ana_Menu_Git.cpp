/*
 * Counts Tiime down by the frame time and shows it, then stores Level under the progress key and
 * asks for the menu scene. The start sets Tiime, so a value given to the field beforehand has no
 * effect.
 */
#include "interface/Ana_Menu_Git.h"

#include <cmath>
#include <string>

#include "engine/content/Settings.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRequests.h"
#include "engine/core/Time.h"
#include "interface/Level_Kayit.h"
#include "interface/Menu.h"

void Ana_Menu_Git::describe(engine::Describer& v) {
    v.field("Tiime", Tiime);
    v.field("Level", Level);
    v.field("Time_Text", Time_Text);
}

void Ana_Menu_Git::checkFields(std::vector<engine::FieldProblem>& problems) const {
    if (Level < kFirstLevel || Level > kLastLevel)
        problems.push_back({"Level", "the level a count-down stores is between " +
                                         std::to_string(kFirstLevel) + " and " +
                                         std::to_string(kLastLevel) + ", found " +
                                         std::to_string(Level)});
    if (!Time_Text) problems.push_back({"Time_Text", "the count-down needs a text to show"});
}

std::string Ana_Menu_Git::secondsText(float seconds) {
    // Rounding a NaN or an infinity to an integer has no defined result, so these show as 0.
    if (!std::isfinite(seconds)) return "0";
    return std::to_string(std::lround(seconds));
}

void Ana_Menu_Git::onStart() {
    Tiime = kCountDownSeconds;
}

void Ana_Menu_Git::onFrameTick() {
    // Tested before the subtraction, so the frame that uses up the time still shows its 0 and the
    // menu is requested one frame later.
    if (Tiime <= 0.0f) {
        scene().settings().setInt(Level_Kayit::kProgressKey, Level);
        scene().requests().loadScene(Tarvolin::Menu::kSceneName);
    }
    Tiime -= scene().time().deltaTime;
    if (Time_Text) Time_Text->setText(secondsText(Tiime));
}
