/*
 * Adds the environment's component classes to the catalogue the caller passes in, naming each by
 * its type alone. A new class needs both its include, so that the type is known here, and its own
 * add call, or this function will not register it.
 */
#include "environment/EnvironmentCatalogue.h"

#include "engine/content/Catalogue.h"
#include "environment/Block_Control.h"
#include "environment/Blood_Control.h"
#include "environment/Bullet.h"
#include "environment/Bullet_Tracer.h"
#include "environment/Door_Control.h"
#include "environment/Grenade.h"
#include "environment/Grenade_Danger_Ring.h"
#include "environment/Impact_Effect.h"
#include "environment/Shield_Sound.h"
#include "environment/Smooth_Sprite_Out.h"

namespace Tarvolin {

void addEnvironmentClasses(engine::Catalogue& catalogue) {
    catalogue.add<Bullet>();
    catalogue.add<Bullet_Tracer>();
    catalogue.add<Impact_Effect>();
    catalogue.add<Grenade>();
    catalogue.add<Grenade_Danger_Ring>();
    catalogue.add<Block_Control>();
    catalogue.add<Shield_Sound>();
    catalogue.add<Blood_Control>();
    catalogue.add<Door_Control>();
    catalogue.add<Smooth_Sprite_Out>();
}

}  // namespace Tarvolin
