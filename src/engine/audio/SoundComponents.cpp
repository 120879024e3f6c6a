/*
 * Registers the sound source and the animator as component types with the given registry.
 */
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

void registerSoundComponents(ComponentRegistry& registry) {
    registry.add<AudioSource>();
    registry.add<Animator>();
}

}  // namespace engine
