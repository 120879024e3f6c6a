#include <gtest/gtest.h>

#include "engine/ComponentRegistry.h"
#include "engine/EngineComponents.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    engine::registerEngineComponents(engine::ComponentRegistry::global());
    return RUN_ALL_TESTS();
}
