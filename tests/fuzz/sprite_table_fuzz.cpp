// The sprites table: read and checked; when it is valid, the pictures it lists are loaded and
// drawn.

#include "FuzzHost.h"
#include "engine/content/Problems.h"
#include "engine/content/SpriteTable.h"
#include "engine/draw/Camera.h"
#include "engine/draw/SpriteRenderer.h"

// The bytes are used twice, once as a file that the asset store reads and once as text for the
// parser, because the list of paths is needed here to load the pictures.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Engine& game = fuzzing::engineForInput();
    fuzzing::writeAsset("sprites/sprites.json", data, size);
    game.assets().setRoot(fuzzing::assetsCopy());
    // A table with a problem ends the input here, so the parse below gets only text that the asset
    // store has accepted.
    if (!game.assets().spriteTableProblems().empty()) return 0;
    engine::Problems problems;
    const engine::SpriteTable table = engine::parseSpriteTable(
        std::string(reinterpret_cast<const char*>(data), size), "sprites/sprites.json", problems);
    engine::Scene& scene = *game.scene();
    engine::SceneObject* camera = scene.createObject("Camera");
    camera->setTag("MainCamera");
    camera->setPosition({0.0f, 0.0f, -20.0f});
    camera->addComponent<engine::Camera>();
    int shown = 0;
    for (const auto& [path, info] : table) {
        // The count goes up before the test, so at most eight entries are tried, and a picture
        // that fails to load uses up one of them.
        if (++shown > 8) break;
        std::string error;
        const engine::Sprite sprite = game.assets().loadSprite(path, error);
        if (!sprite) continue;
        auto* renderer = scene.createObject(path)->addComponent<engine::SpriteRenderer>();
        renderer->setSprite(sprite);
    }
    fuzzing::drawFrame(game);
    return 0;
}
