// The project file: read as the engine reads it at start; then bodies on its layers collide
// for a few frames at its physics rate.

#include "FuzzHost.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::writeAsset("project.json", data, size);
    // A fresh engine each time: the project is read when an engine starts.
    const std::unique_ptr<engine::Engine> game = fuzzing::makeEngine();
    engine::Scene& scene = game->newEmptyScene();
    for (int layer = 8; layer < 24; ++layer) {
        engine::SceneObject* ball = scene.createObject("Ball");
        ball->setLayer(layer);
        ball->setPosition(
            engine::Vec2{static_cast<float>(layer % 3), static_cast<float>(layer % 2)});
        ball->addComponent<engine::Body>();
        ball->addComponent<engine::CircleCollider>();
    }
    fuzzing::play(*game, 3);
    return 0;
}
