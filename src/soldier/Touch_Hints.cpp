/*
 * Shows the button labels during the first few level starts and fades them out by elapsed time.
 * onStart compares the stored count with firstStarts, raises it if the labels are due and stamps
 * the start time. onFrameTick then turns the age into an opacity and passes it to showLabels,
 * until the opacity reaches zero and showing_ drops, which ends the per-frame work.
 */
#include "soldier/Touch_Hints.h"

#include <algorithm>

#include "engine/content/Settings.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiText.h"

namespace Tarvolin {

void Touch_Hints::describe(engine::Describer& v) {
    v.field("labels", labels);
    v.field("firstStarts", firstStarts);
    v.field("showSeconds", showSeconds);
    v.field("fadeSeconds", fadeSeconds);
    v.state("showing", showing_);
}

void Touch_Hints::checkFields(std::vector<engine::FieldProblem>& problems) const {
    if (firstStarts < 0 || firstStarts > 100)
        problems.push_back({"firstStarts", "must be from 0 to 100"});
    // Written as a negated range so that NaN, which fails both comparisons, is reported too.
    if (!(showSeconds >= 0.0f && showSeconds <= 60.0f))
        problems.push_back({"showSeconds", "must be from 0 to 60 seconds"});
    if (!(fadeSeconds > 0.0f && fadeSeconds <= 60.0f))
        problems.push_back({"fadeSeconds", "must be above 0 and at most 60 seconds"});
}

void Touch_Hints::onStart() {
    engine::Settings& settings = scene().settings();
    const int shownBefore = std::max(0, settings.getInt(kStoredKey, 0));
    showing_ = shownBefore < firstStarts;
    if (showing_) settings.setInt(kStoredKey, shownBefore + 1);
    shownAt_ = scene().time().now;
    showLabels(showing_ ? 1.0f : 0.0f);
}

void Touch_Hints::onFrameTick() {
    if (!showing_) return;
    const float age = scene().time().now - shownAt_;
    // With the defaults, age 3 gives 3 and is clamped to 1, age 5.5 gives 0.5, and from age 6 it
    // is 0. The division relies on fadeSeconds being above 0.
    const float opacity = std::clamp(1.0f - (age - showSeconds) / fadeSeconds, 0.0f, 1.0f);
    showLabels(opacity);
    if (opacity <= 0.0f) showing_ = false;
}

void Touch_Hints::showLabels(float opacity) {
    for (const engine::Ref<engine::SceneObject>& label : labels) {
        if (!label) continue;
        label->setActive(opacity > 0.0f);
        if (auto* text = label->getComponent<engine::UiText>()) {
            engine::Color color = text->color();
            color.a = opacity;
            text->setColor(color);
        }
    }
}

}  // namespace Tarvolin
