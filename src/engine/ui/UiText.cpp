/*
 * Exposes a text label's fields to a Describer and reports a font size of zero or less as a
 * problem; 1 passes.
 */
#include "engine/ui/UiText.h"

namespace engine {

void UiText::checkFields(std::vector<FieldProblem>& problems) const {
    if (fontSize_ <= 0) problems.push_back({"fontSize", "must be a positive number of pixels"});
}

void UiText::describe(Describer& v) {
    v.field("text", text_);
    v.field("fontSize", fontSize_);
    v.field("color", color_);
    v.field("alignment", alignment_, {"Left", "Center", "Right"});
}

}  // namespace engine
