#pragma once
// Captions for the sounds a player must hear to play, shown while the player's settings ask for
// them: a short line on a dark plate toward the sound's source (near it when it is on screen, at
// the screen's edge in its direction with an arrow when it is not, at the top middle when it is
// heard everywhere alike), held a moment and faded. The same sound again from about the same place
// while its caption shows counts up ("Gunfire ×3") instead of adding a line. Captions never cover
// the crosshair, the HUD's read-outs or one another while there is room elsewhere.
//
// It reads the scene's sound cues, raised by the components as they play those sounds; a cue of a
// sound too far away to be heard is not captioned. It sits on the HUD with a row object per
// caption that can show at once (a UiRect and a UiImage plate, a child "Label" with UiRect and
// UiText).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "interface/CaptionLayout.h"

namespace Tarvolin {

class Sound_Captions final : public engine::Component {
    ENGINE_COMPONENT(Sound_Captions)
public:
    void describe(engine::Describer& v);
    void checkFields(std::vector<engine::FieldProblem>& problems) const override;

    void onStart() override;
    void onLateFrameTick() override;

    std::vector<engine::Ref<engine::SceneObject>> rows;
    float holdSeconds = 2.5f;
    float fadeSeconds = 0.8f;
    float mergeDistance = 25.0f;  // world units between two sounds that share a caption
    int fontSize = 22;            // reference pixels, as every interface size
    float margin = 16.0f;         // reference pixels kept from the screen's edges
    // Reference pixels from an on-screen source up to its caption's middle: below it, clear of
    // the badge over an enemy's head.
    float lift = -46.0f;
    float top = 190.0f;              // reference pixels from the top to a caption heard everywhere
    float pointerClearance = 56.0f;  // reference pixels kept clear around the crosshair

    /// A caption as it shows now (for tests and the dump's readers).
    struct Shown {
        std::string key;
        std::string text;
        int count = 1;
        engine::ScreenRect box;
        bool offScreen = false;
        float opacity = 1.0f;
    };
    const std::vector<Shown>& shown() const { return shown_; }

    /// The plate a text is shown on, in reference pixels at a font size.
    static float plateWidth(const std::string& text, int fontSize);
    static float plateHeight(int fontSize);

private:
    struct Heard {
        std::string key;
        engine::Vec2 position;
        bool placed = false;
        int count = 1;
        float first = 0.0f;
        float last = 0.0f;
    };

    void take(const std::string& key, engine::Vec2 position, bool placed);
    void forgetOld(float now);
    void gatherKeepOut();
    void layOut(float now);
    void showRow(std::size_t row, const Shown& caption);
    void hideRows();
    std::string textOf(const Heard& heard, const CaptionPlace& place) const;
    float scale() const;

    std::vector<Heard> heard_;
    std::vector<Shown> shown_;
    std::vector<engine::ScreenRect> keepOut_;
    std::uint64_t seen_ = 0;
};

}  // namespace Tarvolin
