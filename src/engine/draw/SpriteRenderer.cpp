#include "engine/draw/SpriteRenderer.h"

namespace engine {

void SpriteRenderer::checkFields(std::vector<FieldProblem>& problems) const {
    if (drawMode_ == SpriteDrawMode::Tiled && (size_.x <= 0.0f || size_.y <= 0.0f))
        problems.push_back({"size", "a tiled sprite needs a positive size"});
}

}  // namespace engine
