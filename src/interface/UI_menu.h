#pragma once
// The heads-up display of a level and its pause control, on the object tagged "GameController":
// life, magazines, reserves and grenades of the player's soldier, the restart, menu, pause and
// play buttons, the time scale, and the score that dying enemies add to.
//
// Beyond the read-outs every level has, the HUD names the weapon in hand (`textWeapon`), shows
// `alarmSign` while the level's alarm is raised, shows `pausePanel` (the "Paused" title and the
// way to the options) while paused, and the pause key (Escape, a gamepad's start button) presses
// pause or play, whichever of the two is shown, unless the options screen (`optionsScreen`) is
// open, which takes the key for itself.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace Tarvolin {

class Options_Menu;
class Scene_Control;
class Soldier_Control;

class UI_menu final : public engine::Component {
    ENGINE_COMPONENT(UI_menu)
public:
    void describe(engine::Describer& v);

    void checkFields(std::vector<engine::FieldProblem>& problems) const override;
    void onStart() override;
    void onFrameTick() override;

    void RestartSet();
    void MenuSet();

    engine::Ref<engine::UiImage> imgLifebar;
    engine::Ref<engine::UiImage> imgMainWep;
    engine::Ref<engine::UiImage> imgSecWep;
    engine::Ref<engine::UiText> textLife;
    engine::Ref<engine::UiText> textMainAmmo;
    engine::Ref<engine::UiText> textSecAmmo;
    engine::Ref<engine::UiText> textGrenade;
    engine::Ref<engine::SceneObject> restartButton;
    engine::Ref<engine::SceneObject> menuButton;
    engine::Ref<engine::SceneObject> pauseButton;
    engine::Ref<engine::SceneObject> playButton;
    int Score = 0;
    engine::Ref<engine::UiText> textWeapon;
    engine::Ref<engine::SceneObject> alarmSign;
    engine::Ref<engine::SceneObject> pausePanel;
    engine::Ref<Options_Menu> optionsScreen;

    /// The life read-out: `hp` × 100 ÷ `startHp` truncated, "0" once life is gone.
    static int lifePercent(int hp, int startHp);
    /// A count as the HUD writes it: the shortest plain decimal form of the value as a float.
    static std::string countText(float value);

private:
    void Menu();
    void Restart();
    void Pause();
    void Play();

    void showReadOuts();
    void showWeaponAndAlarm();
    void followPauseKey();

    engine::Ref<Soldier_Control> SolContScr;
    int textLifeSet = 0;
    float LifeBar = 0.0f;
    float LifeBarSet = 0.0f;
    float mainAmmo = 0.0f;
    float mainAmmoInt = 0.0f;
    float secAmmo = 0.0f;
    float secAmmoInt = 0.0f;
    float Grenade = 0.0f;
    engine::Ref<Scene_Control> sceneControl;
};

}  // namespace Tarvolin
