#include "engine/draw/FilledImage.h"

namespace engine {

void FilledImage::describe(Describer& v) {
    v.field("sprite", sprite_);
    v.field("color", color_);
    v.field("fillAmount", fillAmount_);
    v.field("fillOrigin", fillOrigin_, {"Bottom", "Right", "Top", "Left"});
    v.field("clockwise", clockwise_);
    v.field("sortingOrder", sortingOrder_);
}

}  // namespace engine
