/*
 * Shows the stored settings on the options screen and turns button operations into changes of
 * them. An operation writes the setting first, applies it where something must react at once
 * (input schemes, texts, bindings), then rewrites the labels from the settings, so the labels hold
 * no state of their own. What has no operation is polled each frame: the sliders, the screen size,
 * the names of inputs and the pressed key. Rebinding runs across frames through listeningTo:
 * listenFor sets it, followPressedInput waits for the answer, and stopListening ends it together
 * with the input system's own listening flag.
 */
#include "interface/Options_Menu.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioOutput.h"
#include "engine/content/InputLabels.h"
#include "engine/content/Settings.h"
#include "engine/content/TextTable.h"
#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/UiRect.h"
#include "interface/Control_Binding.h"
#include "soldier/InputSchemeSwitch.h"
#include "world/Difficulty.h"

namespace Tarvolin {

namespace {

// The least slider movement that counts as a change. Rounding between a slider and the stored
// value stays below it and so does not write the settings every frame.
constexpr float kVolumeStep = 0.005f;

void setActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) object->setActive(active);
}

}  // namespace

void Options_Menu::describe(engine::Describer& v) {
    v.field("effectsVolume", effectsVolume);
    v.field("ambienceVolume", ambienceVolume);
    v.field("fullscreenText", fullscreenText);
    v.field("schemeText", schemeText);
    v.field("languageText", languageText);
    v.field("interfaceScaleText", interfaceScaleText);
    v.field("mainPage", mainPage);
    v.field("controlsPage", controlsPage);
    v.field("promptText", promptText);
    v.field("captionsText", captionsText);
    v.field("coloursText", coloursText);
    v.state("listeningTo", listeningTo);
    v.operation("Open", &Options_Menu::Open);
    v.operation("Close", &Options_Menu::Close);
    v.operation("ToggleFullscreen", &Options_Menu::ToggleFullscreen);
    v.operation("NextScheme", &Options_Menu::NextScheme);
    v.operation("PreviousScheme", &Options_Menu::PreviousScheme);
    v.operation("LargerInterface", &Options_Menu::LargerInterface);
    v.operation("SmallerInterface", &Options_Menu::SmallerInterface);
    v.operation("CycleInterface", &Options_Menu::CycleInterface);
    v.operation("NextLanguage", &Options_Menu::NextLanguage);
    v.operation("PreviousLanguage", &Options_Menu::PreviousLanguage);
    v.operation("ShowControls", &Options_Menu::ShowControls);
    v.operation("ShowMain", &Options_Menu::ShowMain);
    v.operation("ResetControls", &Options_Menu::ResetControls);
    v.field("difficultyText", difficultyText);
    v.field("difficultyHint", difficultyHint);
    v.operation("NextDifficulty", &Options_Menu::NextDifficulty);
    v.operation("PreviousDifficulty", &Options_Menu::PreviousDifficulty);
    v.operation("ToggleCaptions", &Options_Menu::ToggleCaptions);
    v.operation("ToggleColours", &Options_Menu::ToggleColours);
}

// Lists the parts the screen must have. The language, interface size, captions, colours and
// difficulty texts may be left unset, and the code that writes them checks for that.
void Options_Menu::checkFields(std::vector<engine::FieldProblem>& problems) const {
    const auto require = [&](bool bound, const char* field, const char* what) {
        if (!bound) problems.push_back({field, std::string("the options screen needs ") + what});
    };
    require(bool(effectsVolume), "effectsVolume", "the effects volume slider");
    require(bool(ambienceVolume), "ambienceVolume", "the ambience volume slider");
    require(bool(fullscreenText), "fullscreenText", "the text of the fullscreen button");
    require(bool(schemeText), "schemeText", "the text of the input scheme button");
    require(bool(mainPage), "mainPage", "its main page");
    require(bool(controlsPage), "controlsPage", "its controls page");
    require(bool(promptText), "promptText", "the prompt text of the controls page");
}

// ---------------------------------------------------------------------------------------------
// Pages

void Options_Menu::Open() {
    // ShowMain follows so that a screen closed on its controls page opens on the main page again.
    object().setActive(true);
    ShowMain();
}

void Options_Menu::Close() {
    stopListening();
    // Lets holdsPauseKey still answer true for the rest of this frame, after the object is
    // switched off.
    closedInFrame = scene().time().frameCount;
    object().setActive(false);
}

// Settings, bindings or the input device may have changed while the screen was off, so both pages
// are written afresh.
void Options_Menu::onEnable() {
    showSettings();
    showSlots();
}

// Covers a screen switched off without Close; otherwise the input system would be left listening
// for a slot nobody is choosing.
void Options_Menu::onDisable() {
    stopListening();
}

// The reference and the input system's flag must change together, so the ways out of listening go
// through here. Calling it while not listening does no harm, and several callers do so.
void Options_Menu::stopListening() {
    listeningTo.reset();
    scene().input().setListeningForBinding(false);
}

void Options_Menu::ShowMain() {
    stopListening();
    setActive(controlsPage, false);
    setActive(mainPage, true);
    showSettings();
}

void Options_Menu::ShowControls() {
    setActive(mainPage, false);
    setActive(controlsPage, true);
    prompt(texts().text("controls.choose"));
    showSlots();
}

bool Options_Menu::holdsPauseKey() const {
    // The key that closed the screen still counts as pressed for whatever looks at it later in the
    // same frame. Closed in frame 500, this stays true through 500 and turns false in 501.
    return object().activeInHierarchy() || closedInFrame == scene().time().frameCount;
}

// ---------------------------------------------------------------------------------------------
// Sound, screen and scheme

void Options_Menu::showSettings() {
    const engine::Settings& settings = scene().settings();
    // Setting the sliders from the stored values also keeps followVolumes quiet, since it then
    // finds no difference.
    if (effectsVolume) effectsVolume->setValue(settings.effectsVolume());
    if (ambienceVolume) ambienceVolume->setValue(settings.ambienceVolume());
    if (fullscreenText)
        fullscreenText->setText(texts().text(settings.fullscreen() ? "options.fullscreen_on"
                                                                   : "options.fullscreen_off"));
    if (schemeText) schemeText->setText(texts().text(schemeLabel(settings.inputScheme())));
    if (interfaceScaleText) interfaceScaleText->setText(interfaceScaleLabel());
    if (languageText) {
        // The language's code stands in for its name when the table's list has no entry for it.
        std::string name = texts().language();
        for (const engine::TextTable::Language& l : texts().languages())
            if (l.code == texts().language()) name = l.name;
        languageText->setText(texts().format("options.language", {{"language", name}}));
    }
    if (captionsText)
        captionsText->setText(
            texts().text(settings.captions() ? "options.captions_on" : "options.captions_off"));
    if (coloursText)
        coloursText->setText(texts().text(settings.colourSafe() ? "options.colours_safe"
                                                                : "options.colours_standard"));
    showDifficulty();
}

// ---------------------------------------------------------------------------------------------
// Difficulty

void Options_Menu::showDifficulty() {
    const Difficulty& chosen = difficultyNamed(scene().settings().difficulty());
    if (difficultyText) difficultyText->setText(texts().text(chosen.label));
    // The hint's text key is the label's key with "_hint" added, so a new difficulty needs both
    // texts.
    if (difficultyHint) difficultyHint->setText(texts().text(std::string(chosen.label) + "_hint"));
}

void Options_Menu::NextDifficulty() {
    stepDifficulty(1);
}

void Options_Menu::PreviousDifficulty() {
    stepDifficulty(-1);
}

// Round the three, as the scheme and the language go.
void Options_Menu::stepDifficulty(int step) {
    const std::span<const Difficulty> all = difficulties();
    const Difficulty& chosen = difficultyNamed(scene().settings().difficulty());
    const auto n = static_cast<int>(all.size());
    // The index comes from subtracting addresses, which holds only while difficultyNamed returns a
    // reference into the same array that difficulties() spans. A reference to a copy would give a
    // meaningless index.
    const auto at = static_cast<int>(&chosen - all.data());
    // The second % n is needed because % keeps the sign in C++: with three entries, stepping back
    // from 0 gives -1 % 3 = -1, then (-1 + 3) % 3 = 2. Stepping on from 2 gives 3 % 3 = 0.
    const int next = ((at + step) % n + n) % n;
    scene().settings().setDifficulty(all[static_cast<std::size_t>(next)].name);
    showDifficulty();
}

void Options_Menu::onFrameTick() {
    // The label depends on the window as well as on the setting, so a resize has to rewrite it.
    // interfaceScaleLabel records the size it used, which ends the repeat.
    if (interfaceScaleText && scene().screenSize() != labelledFor)
        interfaceScaleText->setText(interfaceScaleLabel());
    followVolumes();
    followInputNames();
    // Stays last because it may close the screen and switch this object off.
    followPressedInput();
}

void Options_Menu::followVolumes() {
    engine::Settings& settings = scene().settings();
    // A missing slider reads as the stored value and so never counts as moved.
    const float effects = effectsVolume ? effectsVolume->value() : settings.effectsVolume();
    const float ambience = ambienceVolume ? ambienceVolume->value() : settings.ambienceVolume();
    // The comparison is with the stored value, not with the last frame, so a slow drag still gets
    // through: from a stored 0.500, a slider at 0.503 is ignored and at 0.506 both volumes are
    // written.
    const bool changed = std::fabs(effects - settings.effectsVolume()) > kVolumeStep ||
                         std::fabs(ambience - settings.ambienceVolume()) > kVolumeStep;
    if (!changed) return;
    settings.setEffectsVolume(effects);
    settings.setAmbienceVolume(ambience);
    // Reads the volumes back, so the sound follows what the settings hold rather than the raw
    // slider values.
    scene().audio().setVolumes(settings.effectsVolume(), settings.ambienceVolume());
}

void Options_Menu::ToggleFullscreen() {
    engine::Settings& settings = scene().settings();
    settings.setFullscreen(!settings.fullscreen());
    showSettings();
}

void Options_Menu::ToggleCaptions() {
    engine::Settings& settings = scene().settings();
    settings.setCaptions(!settings.captions());
    showSettings();
}

void Options_Menu::ToggleColours() {
    engine::Settings& settings = scene().settings();
    settings.setColourSafe(!settings.colourSafe());
    showSettings();
}

// A scheme that is neither touch nor alternative reads as desktop, the same fallback nextScheme
// and previousScheme use.
const char* Options_Menu::schemeLabel(const std::string& scheme) {
    if (scheme == InputSchemeSwitch::kTouchScheme) return "options.scheme_touch";
    if (scheme == InputSchemeSwitch::kAlternativeScheme) return "options.scheme_alternative";
    return "options.scheme_desktop";
}

// Goes desktop, touch, alternative and back to desktop. previousScheme must stay its exact reverse
// when a scheme is added.
const char* Options_Menu::nextScheme(const std::string& scheme) {
    if (scheme == InputSchemeSwitch::kTouchScheme) return InputSchemeSwitch::kAlternativeScheme;
    if (scheme == InputSchemeSwitch::kAlternativeScheme) return InputSchemeSwitch::kDesktopScheme;
    return InputSchemeSwitch::kTouchScheme;
}

const char* Options_Menu::previousScheme(const std::string& scheme) {
    if (scheme == InputSchemeSwitch::kTouchScheme) return InputSchemeSwitch::kDesktopScheme;
    if (scheme == InputSchemeSwitch::kAlternativeScheme) return InputSchemeSwitch::kTouchScheme;
    return InputSchemeSwitch::kAlternativeScheme;
}

void Options_Menu::NextScheme() {
    engine::Settings& settings = scene().settings();
    settings.setInputScheme(nextScheme(settings.inputScheme()));
    // applyAll is handed the scene and not the scheme, so the setting has to be stored before this
    // call.
    InputSchemeSwitch::applyAll(scene());
    showSettings();
}

void Options_Menu::PreviousScheme() {
    engine::Settings& settings = scene().settings();
    settings.setInputScheme(previousScheme(settings.inputScheme()));
    InputSchemeSwitch::applyAll(scene());
    showSettings();
}

// A window too small for the chosen size draws the interface smaller (UiRect::scaleFor): the
// label says so, so that a step that changes nothing on this window does not look broken.
std::string Options_Menu::interfaceScaleLabel() {
    const engine::Vec2 screen = scene().screenSize();
    labelledFor = screen;
    const float chosen = scene().settings().interfaceScale();
    const float window = engine::UiRect::scaleFor(screen, 1.0f);
    // Dividing by the window's own factor leaves the part due to the chosen size. If the window
    // alone gives 1.5 and a chosen 2.0 gives 2.25, the interface is drawn at 2.25 / 1.5 = 1.5, and
    // the label reads 200 with 150 as what fits. A factor of zero skips the division and takes the
    // chosen size.
    const float drawn = window > 0.0f ? engine::UiRect::scaleFor(screen, chosen) / window : chosen;
    const auto percent = [](float scale) {
        return std::to_string(static_cast<int>(std::lround(scale * 100.0f)));
    };
    // Compared as whole percentages, so float rounding does not make an unlimited size look
    // limited.
    if (percent(drawn) == percent(chosen))
        return texts().format("options.interface_scale", {{"percent", percent(chosen)}});
    return texts().format("options.interface_scale_limited",
                          {{"percent", percent(chosen)}, {"fits", percent(drawn)}});
}

float Options_Menu::steppedScale(float scale, int direction) {
    constexpr float kLeast = engine::Settings::kSmallestInterfaceScale;
    constexpr float kMost = engine::Settings::kLargestInterfaceScale;
    // Steps count from the smallest; a hand-written scale between two goes to the next one.
    const float steps = (scale - kLeast) / kScaleStep;
    // From 0.75, a scale of 1.1 is 1.4 steps: up gives floor(1.41) + 1 = 2, so 1.25; down gives
    // ceil(1.39) - 1 = 1, so 1.0. The 0.01 absorbs float error: a scale on a step that computes as
    // 1.9999 would otherwise step up to 2, where it already is.
    const float at =
        direction > 0 ? std::floor(steps + 0.01f) + 1.0f : std::ceil(steps - 0.01f) - 1.0f;
    return std::clamp(kLeast + at * kScaleStep, kLeast, kMost);
}

void Options_Menu::LargerInterface() {
    engine::Settings& settings = scene().settings();
    settings.setInterfaceScale(steppedScale(settings.interfaceScale(), 1));
    showSettings();
}

void Options_Menu::CycleInterface() {
    engine::Settings& settings = scene().settings();
    const float now = settings.interfaceScale();
    // steppedScale clamps at the largest size, so without this test further clicks would stay
    // there instead of wrapping.
    settings.setInterfaceScale(now >= engine::Settings::kLargestInterfaceScale
                                   ? engine::Settings::kSmallestInterfaceScale
                                   : steppedScale(now, 1));
    showSettings();
}

void Options_Menu::SmallerInterface() {
    engine::Settings& settings = scene().settings();
    settings.setInterfaceScale(steppedScale(settings.interfaceScale(), -1));
    showSettings();
}

engine::TextTable& Options_Menu::texts() const {
    return scene().texts();
}

void Options_Menu::NextLanguage() {
    stepLanguage(1);
}

void Options_Menu::PreviousLanguage() {
    stepLanguage(-1);
}

void Options_Menu::stepLanguage(int step) {
    // A local copy of the list: `code` below refers into it and must outlive the switch of
    // language.
    const std::vector<engine::TextTable::Language> shipped = texts().languages();
    // An empty list would make the % n below divide by zero.
    if (shipped.empty()) return;
    const auto n = static_cast<int>(shipped.size());
    // A current language that is not in the list counts as the first entry.
    int at = 0;
    for (int i = 0; i < n; ++i)
        if (shipped[static_cast<std::size_t>(i)].code == texts().language()) at = i;
    const int next = ((at + step) % n + n) % n;
    const std::string& code = shipped[static_cast<std::size_t>(next)].code;
    scene().settings().setLanguage(code);
    // The table must switch before the labels are written again. relabelAll comes first, then the
    // texts this screen composes from settings and bindings.
    scene().texts().use(code);
    engine::UiText::relabelAll(scene());
    showSettings();
    showSlots();
}

// ---------------------------------------------------------------------------------------------
// Controls

std::string Options_Menu::actionText(engine::Action action) const {
    return texts().text(std::string("action.") + engine::actionName(action));
}

std::string Options_Menu::inputText(const engine::InputCode& code) const {
    return engine::inputLabel(code, scene().input(), texts());
}

void Options_Menu::followInputNames() {
    const engine::Input& input = scene().input();
    // showSlots stores both values it compares here, so one change leads to one rewrite.
    if (input.padFamily() == shownPadFamily && input.layoutChanges() == shownLayoutChanges) return;
    showSlots();
}

void Options_Menu::showSlots() {
    // Recorded before the check for the page; otherwise a screen without one would come back here
    // every frame after a change.
    shownPadFamily = scene().input().padFamily();
    shownLayoutChanges = scene().input().layoutChanges();
    if (!controlsPage) return;
    std::vector<Control_Binding*> slots;
    controlsPage->getComponentsInChildren(slots, true);
    for (Control_Binding* slot : slots) slot->show(scene().input().bindings());
}

void Options_Menu::prompt(std::string text) {
    if (promptText) promptText->setText(std::move(text));
}

void Options_Menu::listenFor(Control_Binding& slot) {
    // A slot number outside the bindings' range is refused before any state changes, so bind can
    // use the number as it is.
    if (slot.slot < 0 || slot.slot >= engine::InputBindings::kSlots) return;
    listeningTo = &slot;
    firstListeningFrame = true;
    scene().input().setListeningForBinding(true);
    prompt(texts().format("controls.listen",
                          {{"action", actionText(slot.action)},
                           {"cancel", inputText(engine::InputCode::of(engine::Key::Escape))},
                           {"clear", inputText(engine::InputCode::of(engine::Key::Backspace))}}));
}

void Options_Menu::followPressedInput() {
    const engine::Input& input = scene().input();
    // Without a slot to fill, a press means leaving. Escape is tested beside the Pause action, so
    // it still works when Pause is bound to other inputs.
    if (!listeningTo) {
        // One press leaves one screen: the controls for the main page, the main page for the game.
        if (!input.actionDown(engine::Action::Pause) && !input.keyDown(engine::Key::Escape)) return;
        if (controlsPage && controlsPage->activeSelf())
            ShowMain();
        else
            Close();
        return;
    }
    // The press that chose the slot may fall in the first frame of listening: it is no answer.
    if (firstListeningFrame) {
        firstListeningFrame = false;
        return;
    }
    const std::optional<engine::InputCode> pressed = input.firstPressed();
    if (!pressed) return;
    // Escape and Backspace are taken as commands before bind sees them, so neither can be bound
    // from this screen. Until something is pressed, listening simply goes on into the next frame.
    if (*pressed == engine::InputCode::of(engine::Key::Escape)) {
        stopListening();
        prompt(texts().text("controls.unchanged"));
        return;
    }
    bind(*pressed == engine::InputCode::of(engine::Key::Backspace) ? engine::InputCode{}
                                                                   : *pressed);
}

void Options_Menu::bind(engine::InputCode code) {
    // Taken before stopListening, which empties listeningTo.
    Control_Binding& slot = *listeningTo;
    stopListening();
    // Edits a copy, so a refused input leaves the bindings in use untouched.
    engine::InputBindings bindings = scene().input().bindings();
    const std::optional<engine::InputBindings::Use> use = bindings.find(code);
    // Finding the input in this very slot is no conflict: pressing the key a slot already has
    // binds it again. A refusal has already ended listening, so the slot must be chosen anew for
    // another try.
    if (use && (use->action != slot.action || use->slot != slot.slot)) {
        prompt(texts().format("controls.in_use",
                              {{"input", inputText(code)}, {"action", actionText(use->action)}}));
        return;
    }
    bindings.set(slot.action, slot.slot, code);
    applyBindings(bindings);
    if (code.empty())
        prompt(texts().format("controls.cleared", {{"action", actionText(slot.action)}}));
    else
        prompt(texts().format("controls.bound",
                              {{"action", actionText(slot.action)}, {"input", inputText(code)}}));
}

void Options_Menu::ResetControls() {
    stopListening();
    applyBindings(engine::InputBindings::defaults());
    prompt(texts().text("controls.reset_done"));
}

void Options_Menu::applyBindings(const engine::InputBindings& bindings) {
    // The input system gets the bindings for play now and the settings keep them. showSlots reads
    // them back from the input system, so it has to come last.
    scene().input().setBindings(bindings);
    scene().settings().setBindings(bindings);
    showSlots();
}

}  // namespace Tarvolin
