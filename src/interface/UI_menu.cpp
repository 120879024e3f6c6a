#include "interface/UI_menu.h"

#include "engine/core/Reflection.h"
#include "soldier/Soldier_Control.h"

namespace Tarvolin {

void UI_menu::describe(engine::Describer& v) {
    v.state("SolContScr", SolContScr);
    v.field("imgLifebar", imgLifebar);
    v.field("imgMainWep", imgMainWep);
    v.field("imgSecWep", imgSecWep);
    v.state("textLifeSet", textLifeSet);
    v.state("LifeBar", LifeBar);
    v.state("LifeBarSet", LifeBarSet);
    v.state("mainAmmo", mainAmmo);
    v.state("mainAmmoInt", mainAmmoInt);
    v.state("secAmmo", secAmmo);
    v.state("secAmmoInt", secAmmoInt);
    v.state("Grenade", Grenade);
    v.field("textLife", textLife);
    v.field("textMainAmmo", textMainAmmo);
    v.field("textSecAmmo", textSecAmmo);
    v.field("textGrenade", textGrenade);
    v.field("restartButton", restartButton);
    v.field("menuButton", menuButton);
    v.field("pauseButton", pauseButton);
    v.field("playButton", playButton);
    v.field("Score", Score);
    v.operation("RestartSet", &UI_menu::RestartSet);
    v.operation("MenuSet", &UI_menu::MenuSet);
    v.operation("Menu", &UI_menu::Menu);
    v.operation("Restart", &UI_menu::Restart);
    v.operation("Pause", &UI_menu::Pause);
    v.operation("Play", &UI_menu::Play);
}

// The read-outs and the buttons come with the HUD itself.
void UI_menu::RestartSet() {}
void UI_menu::MenuSet() {}
void UI_menu::Menu() {}
void UI_menu::Restart() {}
void UI_menu::Pause() {}
void UI_menu::Play() {}

}  // namespace Tarvolin
