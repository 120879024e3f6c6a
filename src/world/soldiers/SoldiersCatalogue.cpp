#include "world/soldiers/SoldiersCatalogue.h"

#include "engine/content/Catalogue.h"
#include "world/soldiers/Hit_Feedback.h"

namespace Tarvolin {

void addSharedSoldierClasses(engine::Catalogue& catalogue) {
    catalogue.add<Hit_Feedback>();
}

}  // namespace Tarvolin
