// Cost of the animator step: many animated objects playing the demo graph (pose tracks on a child
// and an event every pass), timed over many frames, with the heap allocations made by the steps.
//
//   ./AnimatorBench [objects=500] [frames=2000]

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/content/Catalogue.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace {

std::atomic<long> allocations{0};

/// Receives the demo graph's event.
class EventSink : public engine::Component {
    ENGINE_COMPONENT(EventSink)
public:
    template <class V>
    void describe(V& v) {
        v.operation("Play", &EventSink::Play);
    }
    void Play() { ++calls; }
    static inline long calls = 0;
};

}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

int main(int argc, char** argv) {
    const int objects = argc > 1 ? std::atoi(argv[1]) : 500;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 2000;
    engine::Catalogue catalogue;
    catalogue.add<EventSink>();
    catalogue.add<engine::Animator>();

    engine::EngineOptions options;
    options.assetsDir = TARVOLIN_ASSETS_DIR;
    options.settingsDir = "/tmp/tarvolin-bench-settings";
    engine::Engine game(options, std::move(catalogue));
    game.log().setEcho(false);
    engine::Scene& scene = game.newEmptyScene();
    std::string error;
    const engine::DataFile graph = game.assets().loadData("animators/demo_blink.json", error);
    if (!graph) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    for (int i = 0; i < objects; ++i) {
        engine::SceneObject* lamp = scene.createObject("Lamp");
        scene.createObject("Light", lamp);
        lamp->addComponent<EventSink>();
        lamp->addComponent<engine::Animator>()->setGraph(graph);
    }
    const float dt = 1.0f / 60.0f;
    game.frame(dt);  // first step binds the tracks

    const long allocationsBefore = allocations.load();
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) scene.animatorStep(dt);
    const auto stop = std::chrono::steady_clock::now();
    const long stepAllocations = allocations.load() - allocationsBefore;

    const double microseconds = std::chrono::duration<double, std::micro>(stop - start).count();
    std::printf("animators %d, frames %d\n", objects, frames);
    std::printf("animator step: %.1f us per frame, %.3f us per animator\n", microseconds / frames,
                microseconds / frames / objects);
    std::printf("events called: %ld\n", EventSink::calls);
    // The demo graph switches the light off and on once a pass; each switch is an activity change
    // of the scene (two per object every 2 s), which is where any allocations below come from.
    std::printf("heap allocations during the steps: %ld\n", stepAllocations);
    return 0;
}
