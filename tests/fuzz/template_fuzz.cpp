// Templates: built and validated by the loader; a valid one is spawned into a small level, plays
// a few frames, draws and is removed.

#include "FuzzHost.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Problems.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Engine& game = fuzzing::engineForInput();
    const std::string path = "prefabs/fuzzed.json";
    fuzzing::writeAsset(path, data, size);
    game.assets().forget(path);
    engine::Problems problems;
    engine::ContentLoader loader = game.contentLoader();
    const engine::Template prefab = loader.loadTemplate(path, problems);
    if (!prefab) return 0;
    fuzzing::loadArena(game);
    // A handle: the copy may remove itself while it plays (a bullet, a fading sprite).
    const engine::Ref<engine::SceneObject> copy(
        game.scene()->spawn(prefab, {1.0f, 2.0f, 0.0f}, 30.0f));
    fuzzing::play(game, 3);
    if (copy) game.scene()->destroy(copy.get());
    game.frame(0.02f);
    return 0;
}
