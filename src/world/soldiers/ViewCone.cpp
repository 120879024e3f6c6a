#include "world/soldiers/ViewCone.h"

#include "engine/core/SceneObject.h"
#include "engine/draw/FilledImage.h"

namespace Tarvolin {

void showViewCone(engine::FilledImage& image, float length, float pictureRadius, float halfAngle) {
    engine::SceneObject& cone = image.object();
    cone.setActive(true);
    // Shown every frame, the cone mostly keeps its size and opening: its pose is written only
    // when they change.
    const float scale = length / pictureRadius;
    const engine::Vec3 size{scale, scale, scale};
    if (cone.localScale() != size) cone.setLocalScale(size);
    image.setFillAmount(halfAngle / 180.0f);
    const float turn = halfAngle + 90.0f;
    if (cone.localRotation() != turn) cone.setLocalRotation(turn);
}

void hideViewCone(engine::FilledImage* image) {
    if (image) image->object().setActive(false);
}

}  // namespace Tarvolin
