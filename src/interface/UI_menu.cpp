/*
 * Feeds the HUD from the player's soldier every frame and carries out its pause, play, restart and
 * menu actions. The life and magazine counts found at start are kept as the full marks, and each
 * tick divides the current counts by them to fill the bars. There is no separate paused flag:
 * whichever of the pause and play buttons is showing tells the pause key what to do. Pausing sets
 * the scene's time scale to 0, so each way out of it sets the scale back to 1.
 */
#include "interface/UI_menu.h"

#include <charconv>
#include <cmath>

#include "engine/content/TextTable.h"
#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRequests.h"
#include "engine/core/Time.h"
#include "interface/Menu.h"
#include "interface/Options_Menu.h"
#include "soldier/Soldier_Control.h"
#include "world/Scene_Control.h"

namespace Tarvolin {

namespace {

void setActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) object->setActive(active);
}

// Asks for activity through the whole hierarchy, so a button under a hidden parent does not count
// as shown.
bool shown(const engine::Ref<engine::SceneObject>& object) {
    return object && object->activeInHierarchy();
}

// Writes only when the value differs, as the read-outs call this every frame with mostly unchanged
// text.
void setText(const engine::Ref<engine::UiText>& text, std::string value) {
    if (text && text->text() != value) text->setText(std::move(value));
}

/// `value` of `base`; a base the level checks keep positive, 0 should one slip through.
float fractionOf(float value, float base) {
    return base > 0.0f ? value / base : 0.0f;
}

void setFill(const engine::Ref<engine::UiImage>& image, float fraction) {
    if (image) image->setFillAmount(fraction);
}

}  // namespace

// Entries given as state are filled in by onStart and the frame tick; those given as fields are
// references to be bound from outside. The operations make the button methods reachable by name.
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
    v.field("textWeapon", textWeapon);
    v.field("alarmSign", alarmSign);
    v.field("pausePanel", pausePanel);
    v.field("optionsScreen", optionsScreen);
    v.state("sceneControl", sceneControl);
    v.operation("RestartSet", &UI_menu::RestartSet);
    v.operation("MenuSet", &UI_menu::MenuSet);
    v.operation("Menu", &UI_menu::Menu);
    v.operation("Restart", &UI_menu::Restart);
    v.operation("Pause", &UI_menu::Pause);
    v.operation("Play", &UI_menu::Play);
}

// Only parts listed here are mandatory. The weapon text, alarm sign, pause panel and options
// screen may be left unbound, and the code using them checks for that.
void UI_menu::checkFields(std::vector<engine::FieldProblem>& problems) const {
    const auto require = [&](bool bound, const char* field, const char* what) {
        if (!bound) problems.push_back({field, std::string("the HUD needs ") + what});
    };
    require(bool(imgLifebar), "imgLifebar", "its life bar image");
    require(bool(imgMainWep), "imgMainWep", "its main-weapon magazine bar");
    require(bool(imgSecWep), "imgSecWep", "its secondary-weapon magazine bar");
    require(bool(textLife), "textLife", "its life percentage text");
    require(bool(textMainAmmo), "textMainAmmo", "its main-weapon reserve text");
    require(bool(textSecAmmo), "textSecAmmo", "its secondary-weapon reserve text");
    require(bool(textGrenade), "textGrenade", "its grenade count text");
    require(bool(restartButton), "restartButton", "its restart button");
    require(bool(menuButton), "menuButton", "its menu button");
    require(bool(pauseButton), "pauseButton", "its pause button");
    require(bool(playButton), "playButton", "its play button");
}

// Whole percent, rounded down: 2 of 3 gives 66, and 1 of 200 gives 0 although life remains.
// Negative life gives 0, and life above the start goes past 100.
int UI_menu::lifePercent(int hp, int startHp) {
    if (startHp <= 0) return 0;
    const float fraction = static_cast<float>(hp) / static_cast<float>(startHp);
    if (!(fraction > 0.0f)) return 0;
    // Widened before multiplying, so a large hp times 100 cannot overflow an int.
    return static_cast<int>(static_cast<long long>(hp) * 100 / startHp);
}

// Gives the shortest plain decimal form, with no exponent or trailing zeros: 12 becomes "12" and
// 2.5 becomes "2.5". The largest float has 39 digits before the point, which fits the buffer.
std::string UI_menu::countText(float value) {
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc()) return "0";
    return std::string(buffer, end);
}

// ---------------------------------------------------------------------------------------------
// Read-outs

void UI_menu::onStart() {
    SolContScr = Soldier_Control::findPlayer(scene());
    sceneControl = Scene_Control::find(scene());
    // The scene control is looked up before this return, so the alarm sign works even without a
    // player.
    if (!SolContScr) return;
    // Whatever the soldier starts with counts as full: starting with 15 rounds, 15 fills the bar
    // and 6 fill 0.4 of it.
    LifeBarSet = static_cast<float>(SolContScr->HP);
    textLifeSet = SolContScr->HP;
    mainAmmoInt = static_cast<float>(SolContScr->mainBullets);
    secAmmoInt = static_cast<float>(SolContScr->secBullets);
}

void UI_menu::onFrameTick() {
    showReadOuts();
    showWeaponAndAlarm();
    followPauseKey();
}

void UI_menu::showReadOuts() {
    if (!SolContScr) return;
    const Soldier_Control& soldier = *SolContScr;
    Grenade = static_cast<float>(soldier.Grenades);

    LifeBar = fractionOf(static_cast<float>(soldier.HP), LifeBarSet);
    setFill(imgLifebar, LifeBar);
    // Worked out from the integer counts rather than from LifeBar, so float rounding cannot shift
    // the number shown.
    setText(textLife, std::to_string(lifePercent(soldier.HP, textLifeSet)));

    mainAmmo = fractionOf(static_cast<float>(soldier.mainBullets), mainAmmoInt);
    setFill(imgMainWep, mainAmmo);
    secAmmo = fractionOf(static_cast<float>(soldier.secBullets), secAmmoInt);
    setFill(imgSecWep, secAmmo);

    setText(textMainAmmo, countText(static_cast<float>(soldier.mainBulletsStock)));
    setText(textSecAmmo, countText(static_cast<float>(soldier.secBulletsStock)));
    setText(textGrenade, countText(Grenade));
}

void UI_menu::showWeaponAndAlarm() {
    if (SolContScr) {
        const Soldier_Control& soldier = *SolContScr;
        const bool secondary = soldier.secondaryInHand();
        // The silencer is read from the weapon in hand, so switching weapons can change both
        // halves of the label.
        const bool silenced = secondary ? soldier.SecWeaponSilencer : soldier.MainWeaponSilencer;
        const char* key = secondary ? (silenced ? "hud.pistol_silenced" : "hud.pistol")
                                    : (silenced ? "hud.rifle_silenced" : "hud.rifle");
        setText(textWeapon, scene().texts().text(key));
    }
    if (alarmSign) {
        // With no scene control the sign is kept off.
        const bool alarm = sceneControl && sceneControl->Alarm;
        if (alarmSign->activeSelf() != alarm) alarmSign->setActive(alarm);
    }
}

void UI_menu::followPauseKey() {
    if (!scene().input().actionDown(engine::Action::Pause)) return;
    // While the options screen claims the key, the press must not also resume the game behind it.
    if (optionsScreen && optionsScreen->holdsPauseKey()) return;
    // The else matters: Pause shows the play button, so two separate tests would pause and resume
    // on one press. With neither button showing, the key does nothing.
    if (shown(pauseButton))
        Pause();
    else if (shown(playButton))
        Play();
}

// ---------------------------------------------------------------------------------------------
// Buttons

void UI_menu::RestartSet() {
    setActive(restartButton, true);
    setActive(menuButton, true);
}

void UI_menu::MenuSet() {
    setActive(menuButton, true);
}

void UI_menu::Menu() {
    scene().requests().loadScene(Tarvolin::Menu::kSceneName);
    // The menu button can be pressed while paused, so the zero scale set by Pause is undone here.
    scene().time().timeScale = 1.0f;
}

void UI_menu::Restart() {
    // A scene outside the build list has no index to load by; it is read again from its file.
    const int index = scene().buildIndex();
    if (index >= 0)
        scene().requests().loadScene(index);
    else
        scene().requests().reloadScene();
    scene().time().timeScale = 1.0f;
}

// Swaps the pause button for the play button, which is what followPauseKey reads on the next
// press. Keep this list and the one in Play mirrored.
void UI_menu::Pause() {
    setActive(restartButton, true);
    setActive(menuButton, true);
    setActive(pauseButton, false);
    setActive(playButton, true);
    setActive(pausePanel, true);
    scene().time().timeScale = 0.0f;
}

// Undoes everything Pause did. It also hides restart and menu buttons that RestartSet or MenuSet
// had shown.
void UI_menu::Play() {
    setActive(restartButton, false);
    setActive(menuButton, false);
    setActive(playButton, false);
    setActive(pauseButton, true);
    setActive(pausePanel, false);
    scene().time().timeScale = 1.0f;
}

}  // namespace Tarvolin
