/*
 * Adds the classes for what is seen on screen to a registry: the sprite, line and filled-image
 * renderers, the camera with its follower, and the widgets. registerPresentationComponents calls
 * this as its whole work.
 */
#include "engine/Camera.h"
#include "engine/CameraFollow.h"
#include "engine/ComponentRegistry.h"
#include "engine/FilledImage.h"
#include "engine/LineRenderer.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "engine/UiRect.h"
#include "engine/UiSlider.h"
#include "engine/UiText.h"

namespace engine {

void registerDrawingComponents(ComponentRegistry& registry) {
    registry.add<SpriteRenderer>();
    registry.add<LineRenderer>();
    registry.add<FilledImage>();
    registry.add<Camera>();
    registry.add<CameraFollow>();
    registry.add<UiRect>();
    registry.add<UiText>();
    registry.add<UiImage>();
    registry.add<UiButton>();
    registry.add<UiSlider>();
}

}  // namespace engine
