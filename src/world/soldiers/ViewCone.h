#pragma once
// The view cones the soldiers show around themselves: a radially filled picture drawn for a cone
// `pictureRadius` units long, stretched to `length` and opened `halfAngle` degrees to either side
// of the soldier's facing.

namespace engine {
class FilledImage;
}

namespace Tarvolin {

/// The length the view cone pictures of the player and of the enemies are drawn for.
constexpr float kViewConePictureRadius = 25.0f;

/// Activates the cone's object and lays the picture out: scale, fill and turn.
void showViewCone(engine::FilledImage& image, float length, float pictureRadius, float halfAngle);

/// Deactivates the cone's object; nothing without a picture.
void hideViewCone(engine::FilledImage* image);

}  // namespace Tarvolin
