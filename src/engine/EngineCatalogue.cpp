/*
 * Lists the engine's component classes by type, so that a caller can add them to a catalogue of
 * its own or get a new one filled with them.
 */
#include "engine/EngineCatalogue.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Catalogue.h"
#include "engine/draw/Camera.h"
#include "engine/draw/CameraBounds.h"
#include "engine/draw/CameraFollow.h"
#include "engine/draw/FilledImage.h"
#include "engine/draw/LineRenderer.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"

namespace engine {

// Adds to the catalogue it is given and does not clear it first. A component class without a line
// here is added by neither function.
void addEngineClasses(Catalogue& catalogue) {
    catalogue.add<Body>();
    catalogue.add<BoxCollider>();
    catalogue.add<CircleCollider>();
    catalogue.add<PolygonCollider>();
    catalogue.add<HingeJoint>();
    catalogue.add<SpriteRenderer>();
    catalogue.add<LineRenderer>();
    catalogue.add<FilledImage>();
    catalogue.add<Camera>();
    catalogue.add<CameraFollow>();
    catalogue.add<CameraBounds>();
    catalogue.add<UiRect>();
    catalogue.add<UiText>();
    catalogue.add<UiImage>();
    catalogue.add<UiButton>();
    catalogue.add<UiSlider>();
    catalogue.add<AudioSource>();
    catalogue.add<Animator>();
}

// Goes through addEngineClasses, so both ways of getting the classes share one list. The caller
// owns the result.
Catalogue engineCatalogue() {
    Catalogue catalogue;
    addEngineClasses(catalogue);
    return catalogue;
}

}  // namespace engine
