#include "environment/EnvironmentCatalogue.h"

#include "engine/content/Catalogue.h"
#include "environment/Bullet.h"

namespace Tarvolin {

void addEnvironmentClasses(engine::Catalogue& catalogue) {
    catalogue.add<Bullet>();
}

}  // namespace Tarvolin
