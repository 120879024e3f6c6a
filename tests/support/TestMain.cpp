/*
 * Registers the engine's components alone or all of the game's, as the build defines, before the
 * tests run.
 */
#include <gtest/gtest.h>

#include "app/GameComponents.h"
#include "engine/EngineComponents.h"
#include "engine/core/ComponentRegistry.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
#ifdef TARVOLIN_ENGINE_TESTS_ONLY
    engine::registerEngineComponents(engine::ComponentRegistry::global());
#else
    app::registerAllComponents();
#endif
    return RUN_ALL_TESTS();
}
