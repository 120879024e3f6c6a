// The engine's own tests load the engine's classes alone.

#include "engine/EngineCatalogue.h"
#include "support/TestEngine.h"

namespace testing_support {

engine::Catalogue testCatalogue() {
    engine::Catalogue catalogue = engine::engineCatalogue();
    catalogue.add<Probe>();
    return catalogue;
}

}  // namespace testing_support
