/*
 * Plays one fade for a death, driven by the note the last scene left in the handover. onStart
 * takes the note and sets both parts to full strength, or hides both when there is none.
 * onFrameTick then works out each strength from the time since the start, and show writes them to
 * the two objects.
 */
#include "interface/Death_Beat.h"

#include <algorithm>

#include "engine/core/Handover.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace Tarvolin {

void Death_Beat::describe(engine::Describer& v) {
    v.field("flash", flash);
    v.field("message", message);
    v.field("flashSeconds", flashSeconds);
    v.field("messageSeconds", messageSeconds);
    v.field("fadeSeconds", fadeSeconds);
    v.state("running", running_);
}

void Death_Beat::checkFields(std::vector<engine::FieldProblem>& problems) const {
    if (!flash) problems.push_back({"flash", "the red image is not set"});
    if (!message) problems.push_back({"message", "the text is not set"});
    // Written as a negated range so that NaN, which fails every comparison, is reported too. Zero
    // is refused because onFrameTick divides by this value.
    if (!(flashSeconds > 0.0f && flashSeconds <= 10.0f))
        problems.push_back({"flashSeconds", "must be above 0 and at most 10 seconds"});
    if (!(messageSeconds >= 0.0f && messageSeconds <= 10.0f))
        problems.push_back({"messageSeconds", "must be from 0 to 10 seconds"});
    if (!(fadeSeconds > 0.0f && fadeSeconds <= 10.0f))
        problems.push_back({"fadeSeconds", "must be above 0 and at most 10 seconds"});
}

void Death_Beat::onStart() {
    // Read before show writes the image's alpha, as this is the full strength that later fades
    // scale.
    if (flash) flashAlpha_ = flash->color().a;
    std::optional<std::string>& death = scene().handover().endNote;
    running_ = death.has_value();
    if (running_) {
        if (message) message->setText(*death);
        // `death` refers to the handover's own note, so this clears it there and the next scene
        // does not play the same death again.
        death.reset();
    }
    startedAt_ = scene().time().now;
    show(running_ ? 1.0f : 0.0f, running_ ? 1.0f : 0.0f);
}

void Death_Beat::onFrameTick() {
    if (!running_) return;
    const float age = scene().time().now - startedAt_;
    const float flashLeft = std::clamp(1.0f - age / flashSeconds, 0.0f, 1.0f);
    // Negative time past the hold gives more than 1, which clamps to 1. With a 1.0 s hold and a
    // 0.4 s fade, age 1.2 gives 0.5 and age 1.4 gives 0.
    const float messageLeft = std::clamp(1.0f - (age - messageSeconds) / fadeSeconds, 0.0f, 1.0f);
    show(flashLeft, messageLeft);
    // Decided after show, so the last running tick has already hidden both objects.
    running_ = flashLeft > 0.0f || messageLeft > 0.0f;
}

void Death_Beat::show(float flashOpacity, float messageOpacity) {
    if (flash) {
        flash->object().setActive(flashOpacity > 0.0f);
        engine::Color color = flash->color();
        color.a = flashAlpha_ * flashOpacity;
        flash->setColor(color);
    }
    if (message) {
        message->object().setActive(messageOpacity > 0.0f);
        engine::Color color = message->color();
        color.a = messageOpacity;
        message->setColor(color);
    }
}

}  // namespace Tarvolin
