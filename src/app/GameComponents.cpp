/*
 * Fills the one global component registry, the engine's classes first and then those of each part
 * of the game. A static flag makes later calls return without touching the registry.
 */
#include "app/GameComponents.h"

#include "enemy/EnemyComponents.h"
#include "engine/EngineComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "environment/EnvironmentComponents.h"
#include "interface/InterfaceComponents.h"
#include "soldier/SoldierComponents.h"
#include "world/WorldComponents.h"

namespace app {

void registerAllComponents() {
    static bool done = false;
    if (done) return;
    // Set before registering, so a nested call would return at once.
    done = true;
    engine::ComponentRegistry& registry = engine::ComponentRegistry::global();
    engine::registerEngineComponents(registry);
    Tarvolin::registerWorldComponents(registry);
    Tarvolin::registerEnvironmentComponents(registry);
    Tarvolin::registerSoldierComponents(registry);
    Tarvolin::registerEnemyComponents(registry);
    Tarvolin::registerInterfaceComponents(registry);
}

}  // namespace app
