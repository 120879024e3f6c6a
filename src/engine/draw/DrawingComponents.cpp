/*
 * Adds the drawing and interface component classes to the registry in a single call. The Scheduler
 * looks up routines and operations by class name in such a registry, so a class absent from it can
 * start none.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/draw/Camera.h"
#include "engine/draw/CameraFollow.h"
#include "engine/draw/FilledImage.h"
#include "engine/draw/LineRenderer.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"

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
