#include "app/Program.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/AssetsCheck.h"
#include "app/GameComponents.h"
#include "app/HeadlessRunner.h"
#include "app/LevelCheck.h"
#include "app/WindowRunner.h"
#include "engine/content/Project.h"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  tarvolin [--scene NAME] [--assets DIR] [--settings-dir DIR]   play in a window\n"
    "           [--input-scheme desktop|touch]                      (kept in the settings)\n"
    "  tarvolin --headless [--scene NAME] --frames N [--dt SECONDS] [--seed N]\n"
    "           [--input FILE] [--dump FILE] [--screenshot FILE.png] [--size WxH]\n"
    "           [--set PATH:Component.field=VALUE]... [--settings-dir DIR]\n"
    "  tarvolin --check FILE_OR_SCENE...                            validate scenes\n";

/// The assets folder: --assets, else $TARVOLIN_ASSETS, else next to the program, else the
/// source tree it was built from.
std::string findAssets(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* env = std::getenv("TARVOLIN_ASSETS"); env && *env) return env;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        for (const fs::path& candidate :
             {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets"})
            if (fs::exists(candidate / "project.json", ec)) return candidate.string();
    return TARVOLIN_ASSETS_DIR;
}

struct Arguments {
    bool headless = false;
    bool check = false;
    bool help = false;
    std::string assets;
    HeadlessOptions run;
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
            else if (arg == "--set")
                a.run.sets.push_back(value(i));
            else if (arg == "--input-scheme") {
                a.run.inputScheme = value(i);
                if (a.run.inputScheme != "desktop" && a.run.inputScheme != "touch")
                    a.error = "--input-scheme is desktop or touch";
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
    if (args.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!args.error.empty()) {
        std::fprintf(stderr, "tarvolin: %s\n%s", args.error.c_str(), kUsage);
        return 1;
    }
    registerAllComponents();
    args.run.assetsDir = findAssets(args.assets);
    if (const int status = checkAssetsFolder(args.run.assetsDir)) return status;
    if (args.check) return checkLevels(args.run.assetsDir, args.checkTargets);
    if (args.run.scene.empty()) args.run.scene = firstShippedScene(args.run.assetsDir);
    if (args.headless) return runHeadless(args.run);
    return runWindowGame(args.run);
}

}  // namespace app
