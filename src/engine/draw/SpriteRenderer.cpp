/*
 * Reports a tiled sprite whose size has a zero or negative side, and lists the fields under the
 * names they are described by.
 */
#include "engine/draw/SpriteRenderer.h"

namespace engine {

void SpriteRenderer::checkFields(std::vector<FieldProblem>& problems) const {
    // A simple sprite passes with any size.
    if (drawMode_ == SpriteDrawMode::Tiled && (size_.x <= 0.0f || size_.y <= 0.0f))
        problems.push_back({"size", "a tiled sprite needs a positive size"});
}

void SpriteRenderer::describe(Describer& v) {
    v.field("sprite", sprite_);
    v.field("color", color_);
    v.field("sortingOrder", sortingOrder_);
    v.field("drawMode", drawMode_, {"Simple", "Tiled"});
    v.field("size", size_);
    v.field("flipX", flipX_);
    v.field("flipY", flipY_);
}

}  // namespace engine
