#include "enemy/EnemyComponents.h"

#include "engine/ComponentRegistry.h"

namespace Tarvolin {

void registerEnemyComponents(engine::ComponentRegistry& registry) { (void)registry; }

}  // namespace Tarvolin
