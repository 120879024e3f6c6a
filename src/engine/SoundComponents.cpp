/*
 * Adds the sound source and the animator to the registry passed in.
 */
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/ComponentRegistry.h"

namespace engine {

void registerSoundComponents(ComponentRegistry& registry) {
    registry.add<AudioSource>();
    registry.add<Animator>();
}

}  // namespace engine
