#pragma once
// The heads-up display of a level and its pause control, on the object tagged "GameController":
// life, magazines, reserves and grenades of the player's soldier, the restart, menu, pause and
// play buttons, the time scale, and the score that dying enemies add to.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace Tarvolin {

class Soldier_Control;

class UI_menu final : public engine::Component {
    ENGINE_COMPONENT(UI_menu)
public:
    void describe(engine::Describer& v);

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

private:
    void Menu();
    void Restart();
    void Pause();
    void Play();

    engine::Ref<Soldier_Control> SolContScr;
    int textLifeSet = 0;
    float LifeBar = 0.0f;
    float LifeBarSet = 0.0f;
    float mainAmmo = 0.0f;
    float mainAmmoInt = 0.0f;
    float secAmmo = 0.0f;
    float secAmmoInt = 0.0f;
    float Grenade = 0.0f;
};

}  // namespace Tarvolin
