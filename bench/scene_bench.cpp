// Loading and memory of every shipped scene: each is started by the real program, headless, for
// one frame, in a process of its own, several times. Prints the median time from start to the end
// of the first frame and the peak resident size:
//   load ms scene=Demo_Scen: 41.2
//   peak MiB scene=Demo_Scen: 38.5
// Then the same for generated scenes of many plain objects, to show that start-up grows with
// the number of objects and not faster:
//   load ms objects=70000: 350.0

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kRuns = 5;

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

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const std::string program =
        argc > 1 ? argv[1] : (fs::path(argv[0]).parent_path().parent_path() / "tarvolin").string();
    const std::string settings = (fs::temp_directory_path() / "tarvolin-scene-bench").string();
    std::vector<std::string> scenes;
    for (const auto& entry : fs::directory_iterator(fs::path(TARVOLIN_ASSETS_DIR) / "scenes"))
        if (entry.path().extension() == ".json") scenes.push_back(entry.path().stem().string());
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
    return 0;
}
