/*
 * Registers the folder's nine component classes with the registry passed in, and keeps no state of
 * its own.
 */
#include "environment/EnvironmentComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "environment/Block_Control.h"
#include "environment/Blood_Control.h"
#include "environment/Bullet.h"
#include "environment/Bullet_Tracer.h"
#include "environment/Door_Control.h"
#include "environment/Impact_Effect.h"
#include "environment/Grenade.h"
#include "environment/Shield_Sound.h"
#include "environment/Smooth_Sprite_Out.h"

namespace Tarvolin {

// addEnvironmentClasses holds a second list of these classes for the catalogue; a class added to
// one list does not appear in the other by itself.
void registerEnvironmentComponents(engine::ComponentRegistry& registry) {
    registry.add<Bullet>();
    registry.add<Bullet_Tracer>();
    registry.add<Impact_Effect>();
    registry.add<Grenade>();
    registry.add<Block_Control>();
    registry.add<Shield_Sound>();
    registry.add<Blood_Control>();
    registry.add<Door_Control>();
    registry.add<Smooth_Sprite_Out>();
}

}  // namespace Tarvolin
