/*
 * Shows and hides a view cone by scaling, filling and turning the object of one image.
 */
#include "world/ViewCone.h"

#include "engine/core/SceneObject.h"
#include "engine/draw/FilledImage.h"

namespace Tarvolin {

void showViewCone(engine::FilledImage& image, float length, float pictureRadius, float halfAngle) {
    engine::SceneObject& cone = image.object();
    cone.setActive(true);
    const float scale = length / pictureRadius;
    cone.setLocalScale({scale, scale, scale});
    // The fill is twice halfAngle out of 360: a halfAngle of 45 fills 0.25 and turns the picture
    // to 135 degrees.
    image.setFillAmount(halfAngle / 180.0f);
    cone.setLocalRotation(halfAngle + 90.0f);
}

void hideViewCone(engine::FilledImage* image) {
    if (image) image->object().setActive(false);
}

}  // namespace Tarvolin
