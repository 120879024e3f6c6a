// The project file: read as the engine reads it at start, then bodies on its layers collide for
// a few frames at its physics rate. One engine serves every input: each is read into a fresh
// project that takes the place of the last, as a start of the game would make it.

#include "FuzzHost.h"
#include "engine/content/Problems.h"
#include "engine/content/Project.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::unique_ptr<engine::Engine> game = fuzzing::makeEngine();
    const std::string file = fuzzing::writeAsset("project.json", data, size);
    engine::Project project;
    engine::Problems problems;
    project.load(file, problems);
    game->project() = project;
    game->time().fixedDelta = project.fixedDelta;
    game->log().clear();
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
