#pragma once
// Runs the real game for a number of frames with no window and no sound device.

#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct HeadlessOptions {
    std::string assetsDir;
    std::string settingsDir;
    std::string scene;
    std::uint64_t frames = 1;
    float dt = 1.0f / 60.0f;
    std::uint32_t seed = 1;
    std::string inputFile;
    std::string dumpFile;
    std::string screenshotFile;
    int width = 1280;
    int height = 720;
    std::vector<std::string> sets;  // "PATH:Component.field=VALUE"
    std::string inputScheme;        // stored in the settings when given: "desktop" or "touch"
};

/// Exit status: 0 success, 2 a content error (scene, --set value, input script), 1 otherwise.
int runHeadless(const HeadlessOptions& options);

}  // namespace app
