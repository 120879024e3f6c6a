#include "app/Program.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/AssetsFolder.h"
#include "app/HeadlessRunner.h"
#include "app/HelpText.h"
#include "app/LevelCheck.h"
#include "app/WindowRunner.h"
#include "engine/content/Project.h"

namespace app {

namespace fs = std::filesystem;

namespace {

struct Arguments {
    bool headless = false;
    bool check = false;
    bool help = false;
    bool version = false;
    std::string assets;
    RunOptions run;
    std::vector<std::string> checkTargets;
    std::string error;
};

bool parseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        width = std::stoi(text.substr(0, x));
        height = std::stoi(text.substr(x + 1));
    } catch (...) {
        return false;
    }
    return width > 0 && height > 0 && width <= 8192 && height <= 8192;
}

Arguments parseArguments(int argc, char** argv) {
    Arguments a;
    const auto value = [&](int& i) -> std::string {
        if (i + 1 >= argc) {
            a.error = std::string(argv[i]) + " needs a value";
            return "";
        }
        return argv[++i];
    };
    for (int i = 1; i < argc && a.error.empty(); ++i) {
        const std::string arg = argv[i];
        try {
            if (arg == "--headless")
                a.headless = true;
            else if (arg == "--check")
                a.check = true;
            else if (arg == "--help" || arg == "-h")
                a.help = true;
            else if (arg == "--version")
                a.version = true;
            else if (arg == "--scene")
                a.run.scene = value(i);
            else if (arg == "--frames")
                a.run.frames = std::stoull(value(i));
            else if (arg == "--dt")
                a.run.dt = std::stof(value(i));
            else if (arg == "--seed")
                a.run.seed = static_cast<std::uint32_t>(std::stoul(value(i)));
            else if (arg == "--input")
                a.run.inputFile = value(i);
            else if (arg == "--dump")
                a.run.dumpFile = value(i);
            else if (arg == "--screenshot")
                a.run.screenshotFile = value(i);
            else if (arg == "--settings-dir")
                a.run.settingsDir = value(i);
            else if (arg == "--assets")
                a.assets = value(i);
            else if (arg == "--record")
                a.run.recordFile = value(i);
            else if (arg == "--replay")
                a.run.replayFile = value(i);
            else if (arg == "--overlay")
                a.run.overlay = true;
            else if (arg == "--set")
                a.run.sets.push_back(value(i));
            else if (arg == "--input-scheme") {
                a.run.inputScheme = value(i);
                if (a.run.inputScheme != "desktop" && a.run.inputScheme != "touch" &&
                    a.run.inputScheme != "alternative")
                    a.error = "--input-scheme is desktop, touch or alternative";
            } else if (arg == "--size") {
                if (!parseSize(value(i), a.run.width, a.run.height)) a.error = "--size takes WxH";
            } else if (a.check && arg.rfind("--", 0) != 0)
                a.checkTargets.push_back(arg);
            else
                a.error = "unknown option '" + arg + "'";
        } catch (...) {
            a.error = "bad value for " + arg;
        }
    }
    if (a.error.empty() && a.run.dt <= 0.0f) a.error = "--dt must be positive";
    return a;
}

/// The scene to open when none is named: the first of the build list that the game ships.
std::string firstShippedScene(const std::string& assetsDir) {
    engine::Problems problems;
    engine::Project project;
    project.load((fs::path(assetsDir) / "project.json").string(), problems);
    std::error_code ec;
    for (const std::string& name : project.scenes)
        if (fs::exists(fs::path(assetsDir) / "scenes" / (name + ".json"), ec)) return name;
    return project.scenes.empty() ? std::string() : project.scenes.front();
}

}  // namespace

int runProgram(int argc, char** argv) {
    Arguments args = parseArguments(argc, argv);
    if (args.version) {
        std::fputs(versionText().c_str(), stdout);
        return 0;
    }
    const AssetsSearch assets = findAssets(currentAssetsHints(args.assets));
    if (args.help) {
        std::fputs(helpText(assets, args.run.settingsDir).c_str(), stdout);
        return 0;
    }
    if (!args.error.empty()) {
        std::fprintf(stderr, "tarvolin: %s\n'tarvolin --help' lists the options.\n",
                     args.error.c_str());
        return 1;
    }
    if (!assets.found) {
        std::fputs(assets.failure().c_str(), stderr);
        return 1;
    }
    args.run.assetsDir = assets.found->folder;
    if (args.check) return checkLevels(args.run.assetsDir, args.checkTargets);
    if (args.run.scene.empty()) args.run.scene = firstShippedScene(args.run.assetsDir);
    if (args.headless) return runHeadless(args.run);
    return runWindowGame(args.run);
}

}  // namespace app
