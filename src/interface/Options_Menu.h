#pragma once
// The options screen, reached from the main menu and from pause: the effects and ambience
// volumes (heard at once), fullscreen, the interface's size (75 % to 200 % in steps of 25 %, Left
// and Right step it; the screen is laid out anew at once, and the label says when the window
// is too small for the size chosen), the input scheme (keyboard and mouse, on-screen sticks,
// alternative sticks), the language (the system's until one is chosen), captions of the sounds (off
// or on), the colours of the enemies' sight (standard or colour-safe) and the controls page, where
// every action is bound to up to four inputs (press a slot, then the key, mouse button or gamepad
// button; Escape cancels, Backspace clears the slot; an input already in use is refused with a
// warning; reset restores the defaults). Everything is kept in the settings file at once.
// The difficulty (Recruit, Regular, Veteran, see world/Difficulty.h) holds from the next level
// started, and its hint states what it does to the enemies.

#include <cstdint>
#include <vector>

#include "engine/content/TextTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/InputBindings.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"

namespace Tarvolin {

class Control_Binding;

class Options_Menu final : public engine::Component {
    ENGINE_COMPONENT(Options_Menu)
public:
    void describe(engine::Describer& v);

    void checkFields(std::vector<engine::FieldProblem>& problems) const override;
    void onEnable() override;
    void onFrameTick() override;
    void onDisable() override;

    void Open();
    void Close();
    void ToggleFullscreen();
    void NextScheme();
    void PreviousScheme();
    void LargerInterface();
    void SmallerInterface();
    /// A click: one step larger, and from the largest back to the smallest.
    void CycleInterface();
    void NextLanguage();
    void PreviousLanguage();
    void ShowControls();
    void ShowMain();
    void ResetControls();
    void NextDifficulty();
    void PreviousDifficulty();
    void ToggleCaptions();
    void ToggleColours();

    /// The next input pressed goes to this slot.
    void listenFor(Control_Binding& slot);
    bool listening() const { return bool(listeningTo); }
    /// The screen is open, or closed by the pause key this frame: the HUD leaves that key alone.
    bool holdsPauseKey() const;

    /// The text key of what the scheme button reads for a stored scheme.
    static const char* schemeLabel(const std::string& scheme);
    static const char* nextScheme(const std::string& scheme);
    static const char* previousScheme(const std::string& scheme);
    /// The next step of the interface scale from `scale` toward `direction` (+1 larger, -1
    /// smaller), within the range the settings keep; a scale between steps goes to the next one.
    static float steppedScale(float scale, int direction);
    static constexpr float kScaleStep = 0.25f;

    engine::Ref<engine::UiSlider> effectsVolume;
    engine::Ref<engine::UiSlider> ambienceVolume;
    engine::Ref<engine::UiText> fullscreenText;
    engine::Ref<engine::UiText> schemeText;
    engine::Ref<engine::UiText> languageText;
    engine::Ref<engine::UiText> interfaceScaleText;
    engine::Ref<engine::SceneObject> mainPage;
    engine::Ref<engine::SceneObject> controlsPage;
    engine::Ref<engine::UiText> promptText;
    engine::Ref<engine::UiText> difficultyText;
    engine::Ref<engine::UiText> difficultyHint;
    engine::Ref<engine::UiText> captionsText;
    engine::Ref<engine::UiText> coloursText;

private:
    void followVolumes();
    void followPressedInput();
    /// A pad of another family was used or the keyboard's layout changed: the slots say so.
    void followInputNames();
    void bind(engine::InputCode code);
    void applyBindings(const engine::InputBindings& bindings);
    void showSettings();
    void showSlots();
    void prompt(std::string text);
    void stopListening();
    void stepLanguage(int step);
    std::string interfaceScaleLabel();
    void stepDifficulty(int step);
    void showDifficulty();
    engine::TextTable& texts() const;
    std::string actionText(engine::Action action) const;
    std::string inputText(const engine::InputCode& code) const;

    engine::Ref<Control_Binding> listeningTo;
    std::uint64_t closedInFrame = 0;
    bool firstListeningFrame = false;
    engine::Vec2 labelledFor;  // the screen size the interface scale's label was written for
    engine::PadFamily shownPadFamily = engine::PadFamily::Generic;
    std::uint64_t shownLayoutChanges = 0;
};

}  // namespace Tarvolin
