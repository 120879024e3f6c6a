// Loading and memory of every shipped scene: each is started by the real program, headless, for
// one frame, in a process of its own, several times. Prints the median time from start to the end
// of the first frame and the peak resident size:
//   load ms scene=Demo_Scen: 41.2
//   peak MiB scene=Demo_Scen: 38.5
// Then the same for generated scenes of many plain objects, to show that start-up grows with
// the number of objects and not faster:
//   load ms objects=70000: 350.0
// Then the demo compound played headless for ten minutes of game time (--dt 0.02, one physics
// tick a frame), idle and in a scripted firefight (bench/data/firefight.txt; the player neither
// falls nor runs out of rounds), with the median cost
// of a frame over each 10-second stretch of its first and of its tenth minute and their ratio:
//   firefight ms/frame minute=1: 0.21 (objects 640, bodies 120, 40 awake)
//   firefight ms/frame minute=10: 0.24 (objects 702, bodies 130, 41 awake)
//   firefight ratio minute10/minute1: 1.14

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/GameStart.h"
#include "app/InputScript.h"
#include "engine/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/ui/UiSystem.h"

namespace {

constexpr int kRuns = 5;
constexpr float kFrame = 0.02f;
constexpr int kFramesPerMinute = 3000;
constexpr int kFramesPerStretch = 500;

struct Sample {
    double seconds = 0.0;
    double peakMiB = 0.0;
    bool ok = false;
};

/// A scene that is not a level, of `count` objects in rows, half of them with a child.
std::string writeCrowd(const std::string& folder, int count) {
    const std::string file = folder + "/crowd-" + std::to_string(count) + ".json";
    std::FILE* out = std::fopen(file.c_str(), "w");
    std::fprintf(out, "{\"level\": false, \"objects\": [");
    for (int i = 0; i < count; i += 2)
        std::fprintf(out,
                     "%s{\"name\": \"O%d\", \"position\": [%d, %d], \"children\": "
                     "[{\"name\": \"C\"}]}",
                     i == 0 ? "" : ",", i, i % 100, i / 100);
    std::fprintf(out, "]}\n");
    std::fclose(out);
    return file;
}

Sample runOnce(const std::string& program, const std::string& scene, const std::string& settings) {
    Sample sample;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::freopen("/dev/null", "w", stderr);
        ::execl(program.c_str(), program.c_str(), "--assets", TARVOLIN_ASSETS_DIR, "--headless",
                "--scene", scene.c_str(), "--frames", "1", "--settings-dir", settings.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child) return sample;
    sample.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    sample.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    sample.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return sample;
}

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

struct MinuteCost {
    double msPerFrame = 0.0;
    std::size_t objects = 0;
    std::size_t bodies = 0;
    std::size_t awake = 0;
};

/// Counts the objects and bodies of a scene, and how many of the bodies are awake.
void countScene(const engine::SceneObject& object, MinuteCost& into) {
    ++into.objects;
    if (const auto* body = object.getComponent<engine::Body>()) {
        ++into.bodies;
        into.awake += body->sleeping() ? 0 : 1;
    }
    for (const auto& child : object.children()) countScene(*child, into);
}

/// Plays `script` on the demo compound for ten minutes; the cost of a frame in the first and the
/// tenth minute (the median of its 10-second stretches, so that a busy moment of the machine
/// does not decide it).
std::pair<MinuteCost, MinuteCost> playTenMinutes(const std::string& script,
                                                 const std::string& settings) {
    app::RunOptions options;
    options.assetsDir = TARVOLIN_ASSETS_DIR;
    options.settingsDir = settings;
    options.scene = "Demo_Scen";
    options.seed = 3;
    if (!script.empty())
        options.sets = {"Player/Soldier_default:Soldier_Control.HP=100000",
                        "Player/Soldier_default:Soldier_Control.mainBulletsStock=100000"};
    std::string error;
    const std::optional<app::InputScript> input =
        script.empty() ? app::InputScript() : app::InputScript::load(script, error);
    std::unique_ptr<engine::Engine> game = input ? app::startGame(options, true) : nullptr;
    if (!game) {
        std::fprintf(stderr, "the firefight did not start: %s\n", error.c_str());
        return {};
    }
    game->log().setEcho(false);
    engine::UiSystem ui;
    game->dispatchPointers = [&] { ui.dispatch(game->scene(), game->input()); };
    std::vector<double> stretches[2];
    MinuteCost minutes[2];
    std::uint64_t frame = 0;
    for (int minute = 0; minute < 10; ++minute) {
        const int slot = minute == 0 ? 0 : minute == 9 ? 1 : -1;
        for (int stretch = 0; stretch < kFramesPerMinute / kFramesPerStretch; ++stretch) {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kFramesPerStretch; ++i, ++frame) {
                input->apply(frame, *game);
                game->frame(kFrame);
            }
            const std::chrono::duration<double, std::milli> spent =
                std::chrono::steady_clock::now() - start;
            if (slot >= 0) stretches[slot].push_back(spent.count() / kFramesPerStretch);
        }
        if (slot >= 0 && game->scene()) countScene(game->scene()->root(), minutes[slot]);
    }
    for (int slot = 0; slot < 2; ++slot) minutes[slot].msPerFrame = median(stretches[slot]);
    game->dispatchPointers = nullptr;
    return {minutes[0], minutes[1]};
}

void printTenMinutes(const char* name, const std::string& script, const std::string& settings) {
    const auto [first, tenth] = playTenMinutes(script, settings);
    if (first.msPerFrame <= 0.0) return;
    for (const auto& [minute, cost] : {std::pair{1, first}, std::pair{10, tenth}})
        std::printf("%s ms/frame minute=%d: %.3f (objects %zu, bodies %zu, %zu awake)\n", name,
                    minute, cost.msPerFrame, cost.objects, cost.bodies, cost.awake);
    std::printf("%s ratio minute10/minute1: %.2f\n", name, tenth.msPerFrame / first.msPerFrame);
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const std::string program =
        argc > 1 ? argv[1] : (fs::path(argv[0]).parent_path().parent_path() / "tarvolin").string();
    const std::string settings = (fs::temp_directory_path() / "tarvolin-scene-bench").string();
    std::vector<std::string> scenes;
    for (const char* folder : {"scenes", "maps"})
        for (const auto& entry : fs::directory_iterator(fs::path(TARVOLIN_ASSETS_DIR) / folder))
            if (entry.path().extension() == ".json" || entry.path().extension() == ".tmj")
                scenes.push_back(entry.path().stem().string());
    std::sort(scenes.begin(), scenes.end());
    for (const std::string& scene : scenes) {
        std::vector<double> times, peaks;
        for (int i = 0; i < kRuns; ++i) {
            const Sample s = runOnce(program, scene, settings);
            if (!s.ok) {
                std::printf("scene=%s: did not start\n", scene.c_str());
                break;
            }
            times.push_back(s.seconds);
            peaks.push_back(s.peakMiB);
        }
        if (times.size() != kRuns) continue;
        std::printf("load ms scene=%s: %.1f\n", scene.c_str(), median(times) * 1e3);
        std::printf("peak MiB scene=%s: %.1f\n", scene.c_str(), median(peaks));
    }
    fs::create_directories(settings);
    for (const int count : {10000, 40000, 70000}) {
        const std::string file = writeCrowd(settings, count);
        std::vector<double> times;
        for (int i = 0; i < kRuns; ++i) {
            const Sample s = runOnce(program, file, settings);
            if (s.ok) times.push_back(s.seconds);
        }
        if (times.size() == kRuns)
            std::printf("load ms objects=%d: %.1f\n", count, median(times) * 1e3);
        else
            std::printf("objects=%d: did not start\n", count);
    }
    printTenMinutes("idle", "", settings);
    printTenMinutes("firefight", TARVOLIN_BENCH_DATA "/firefight.txt", settings);
    return 0;
}
