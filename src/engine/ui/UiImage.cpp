/*
 * Names the image's fields for the describer; the option names stand in the order of their enums.
 */
#include "engine/ui/UiImage.h"

namespace engine {

void UiImage::describe(Describer& v) {
    v.field("sprite", sprite_);
    v.field("color", color_);
    v.field("fillAmount", fillAmount_);
    v.field("fillMethod", fillMethod_, {"None", "Horizontal", "Radial"});
    v.field("fillOrigin", fillOrigin_, {"Bottom", "Right", "Top", "Left"});
    v.field("clockwise", clockwise_);
}

}  // namespace engine
