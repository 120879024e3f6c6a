// Animator graphs: parsed and checked against a spawned enemy soldier, whose every animator
// then plays the graph while the soldier walks its frames.

#include "FuzzHost.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Problems.h"
#include "engine/core/SceneObject.h"

namespace {

// Walks the object and its children depth first, so a single graph reaches each animator at any
// depth. Setting comes before checking, because the check judges the graph the animator now holds.
void setGraphBelow(engine::SceneObject& object, const engine::DataFile& graph,
                   std::vector<engine::FieldProblem>& problems) {
    for (const auto& component : object.components())
        if (auto* animator = dynamic_cast<engine::Animator*>(component.get())) {
            animator->setGraph(graph);
            animator->checkFields(problems);
        }
    for (const auto& child : object.children()) setGraphBelow(*child, graph, problems);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Engine& game = fuzzing::engineForInput();
    const std::string path = "animators/fuzzed.json";
    fuzzing::writeAsset(path, data, size);
    // The same path is rewritten for each input, so data kept from an earlier one must be dropped
    // before loading.
    game.assets().forget(path);
    std::string error;
    const engine::DataFile graph = game.assets().loadData(path, error);
    if (!graph) return 0;
    // Loaded only once the graph has parsed, so rejected inputs skip the cost of the level.
    fuzzing::loadArena(game);
    engine::Problems problems;
    engine::ContentLoader loader = game.contentLoader();
    const engine::Template soldier = loader.loadTemplate("prefabs/enemy_rifleman.json", problems);
    engine::SceneObject* enemy = game.scene()->spawn(soldier, {0.0f, 8.0f, 0.0f}, 0.0f);
    if (!enemy) std::abort();  // the shipped soldier spawns
    // Problems are collected but do not end the run: a graph with bad fields is still played.
    std::vector<engine::FieldProblem> checked;
    setGraphBelow(*enemy, graph, checked);
    fuzzing::play(game, 6);
    return 0;
}
