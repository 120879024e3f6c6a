/*
 * Turns the command line into one of three ways of running: checking levels, playing without a
 * window or playing in one. Parsing fills an Arguments value and stops at the first mistake,
 * leaving a message there instead of exiting. runProgram then answers --version and --help,
 * reports the mistake, finds and checks the assets folder, and hands the options to the chosen
 * runner, whose status becomes the exit status.
 */
#include "app/Program.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <unistd.h>

#include "app/AssetsCheck.h"
#include "app/AssetsFolder.h"
#include "app/HeadlessRunner.h"
#include "app/HelpText.h"
#include "app/LevelCheck.h"
#include "app/Screenshot.h"
#include "app/WindowRunner.h"
#include "engine/Engine.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Project.h"
#include "engine/core/KeyboardLayout.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// What the command line asked for, before any of it is acted on. An empty `error` means that it
// was accepted.
struct Arguments {
    bool headless = false;
    bool check = false;
    bool help = false;
    bool version = false;
    // The folder named by --assets, or empty. The folder actually used is searched for later and
    // goes into run.assetsDir.
    std::string assets;
    RunOptions run;
    std::vector<std::string> checkTargets;
    std::vector<std::string> given;  // the options given, by name
    std::string error;
};

/// The whole of `text` as a number from `low` to `high`, or nothing ("10abc", "1e9", "nan",
/// "-1" for an unsigned one and anything out of range are not numbers here).
template <class T>
std::optional<T> numberWithin(const std::string& text, T low, T high) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    // from_chars reads "inf" and "nan" as valid real numbers, so they have to be turned away here.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    if (!(value >= low && value <= high)) return std::nullopt;
    return value;
}

// What each way of running reads; it refuses any other option rather than ignore it.
constexpr std::string_view kWindowOptions[] = {
    "--scene",        "--frames", "--seed",    "--input",        "--dump",
    "--settings-dir", "--assets", "--set",     "--input-scheme", "--size",
    "--record",       "--replay", "--overlay", "--draw-stats",   "--interface-scale"};
constexpr std::string_view kCheckOptions[] = {"--check", "--assets"};
// Without a window there is no session to record.
constexpr std::string_view kWindowOnlyOptions[] = {"--record", "--draw-stats"};

/// The first option given that the way of running does not use, else nothing.
std::optional<std::string> unusedOption(const Arguments& a) {
    // Taking the list by reference keeps its array type and length, so one lambda serves lists of
    // different sizes.
    const auto in = [](const auto& list, const std::string& option) {
        return std::find(std::begin(list), std::end(list), option) != std::end(list);
    };
    const auto used = [&](const std::string& option) {
        // Checking outranks headless: with both given, --headless itself is reported, as it is not
        // in the check list.
        if (a.check) return in(kCheckOptions, option);
        // Headless accepts whatever is not listed as window-only, while a window accepts only what
        // is listed for it. A new option therefore works headless at once, but is refused in a
        // window until it is added to kWindowOptions.
        if (a.headless) return !in(kWindowOnlyOptions, option);
        return in(kWindowOptions, option);
    };
    for (const std::string& option : a.given)
        if (!used(option)) return option;
    return std::nullopt;
}

bool parseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" leaves "720x2",
    // which is not a whole number. The outputs are written only when both halves are valid.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const auto w = numberWithin(text.substr(0, x), 1, kLargestPictureSide);
    const auto h = numberWithin(text.substr(x + 1), 1, kLargestPictureSide);
    if (!w || !h) return false;
    width = *w;
    height = *h;
    return true;
}

/// Reads a number option into `out`; false, with the error set, when it is not one.
template <class T>
bool readNumber(const std::string& option, const std::string& text, T low, T high, T& out,
                std::string& error) {
    if (!error.empty()) return false;  // the option had no value at all
    if (const std::optional<T> value = numberWithin(text, low, high)) {
        out = *value;
        return true;
    }
    // For example, 300 for --interface-scale gives "--interface-scale takes a whole number from 75
    // to 200, not '300'".
    std::ostringstream message;
    message << option << " takes a " << (std::is_floating_point_v<T> ? "number" : "whole number")
            << " from " << low << " to " << high << ", not '" << text << "'";
    error = message.str();
    return false;
}

Arguments parseArguments(int argc, char** argv) {
    Arguments a;
    // Returns the word after option i and moves i onto it, so that the loop does not read it as an
    // option. The word is taken even if it starts with dashes. Failure sets `error`, which ends
    // the loop.
    const auto value = [&](int& i) -> std::string {
        if (i + 1 >= argc) {
            a.error = std::string(argv[i]) + " needs a value";
            return "";
        }
        // An empty file, folder or scene name would quietly mean "none".
        if (argv[i + 1][0] == '\0') {
            a.error = std::string(argv[i]) + " needs a value, not an empty one";
            return "";
        }
        return argv[++i];
    };
    // Arguments are read once, in order. A bare word counts as a target only after --check has
    // been seen, so "--check a.tmj" works and "a.tmj --check" is refused.
    for (int i = 1; i < argc && a.error.empty(); ++i) {
        const std::string arg = argv[i];
        // rfind from position 0 is a test for the prefix. The short -h is not noted, and neither
        // are targets.
        if (arg.rfind("--", 0) == 0) a.given.push_back(arg);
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
            else if (arg == "--frames") {
                // Read into a local first, so that run.frames stays unset unless a valid count was
                // given and the runner can apply its own default. The limits are spelled with
                // their type because both must match that of the output.
                std::uint64_t frames = 0;
                if (readNumber(arg, value(i), std::uint64_t{0}, kMostFrames, frames, a.error))
                    a.run.frames = frames;
            } else if (arg == "--dt")
                readNumber(arg, value(i), 1e-6f, engine::Engine::kMaxFrameTime, a.run.dt, a.error);
            else if (arg == "--seed")
                readNumber(arg, value(i), std::uint32_t{0}, UINT32_MAX, a.run.seed, a.error);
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
            else if (arg == "--draw-stats")
                a.run.drawStats = true;
            else if (arg == "--control")
                a.run.control = true;
            else if (arg == "--set")
                a.run.sets.push_back(value(i));
            else if (arg == "--input-scheme") {
                a.run.inputScheme = value(i);
                if (a.run.inputScheme != "desktop" && a.run.inputScheme != "touch" &&
                    a.run.inputScheme != "alternative")
                    a.error = "--input-scheme is desktop, touch or alternative";
            } else if (arg == "--interface-scale") {
                int percent = 0;
                if (readNumber(arg, value(i), 75, 200, percent, a.error))
                    a.run.interfacePercent = percent;
            } else if (arg == "--keyboard") {
                a.run.keyboardLayout = value(i);
                if (!engine::KeyboardLayout::fixed(a.run.keyboardLayout))
                    a.error = "--keyboard is qwerty, azerty or qwertz";
            } else if (arg == "--size") {
                if (!parseSize(value(i), a.run.width, a.run.height))
                    a.error = "--size takes WxH, each a whole number from 1 to 8192";
                // Tells a size asked for from the default one, even when the numbers are equal.
                a.run.sizeGiven = true;
            } else if (a.check && arg.rfind("--", 0) != 0)
                a.checkTargets.push_back(arg);
            else
                a.error = "unknown option '" + arg + "'";
        } catch (...) {
            a.error = "bad value for " + arg;
        }
    }
    // Done after the loop because order is free: "--control --headless" is fine although the mode
    // comes second. An earlier error is kept. --help and --version are not in the window list, so
    // they set an error here too, which runProgram passes over by answering them first.
    if (const std::optional<std::string> unused = unusedOption(a); a.error.empty() && unused)
        a.error = "'" + *unused + "' is not used " +
                  (a.check      ? "with --check"
                   : a.headless ? "without a window"
                                : "in a window (it needs --headless)");
    return a;
}

/// The scene to open when none is named: the first of the build list that the game ships.
std::string firstShippedScene(const std::string& assetsDir) {
    // Load problems are collected but not reported from here.
    engine::Problems problems;
    engine::Project project;
    project.load((fs::path(assetsDir) / "project.json").string(), problems);
    // With an error code, exists() answers false on a file system error instead of throwing, and
    // that scene is skipped.
    std::error_code ec;
    for (const std::string& name : project.scenes)
        if (fs::exists(engine::ContentLoader::sceneSourceInAssets(assetsDir, name).file, ec))
            return name;
    // If none of the files exists, the first name is returned all the same; an empty list gives an
    // empty name.
    return project.scenes.empty() ? std::string() : project.scenes.front();
}

}  // namespace

int runProgram(int argc, char** argv) {
    Arguments args = parseArguments(argc, argv);
    // Needs no assets, so it is answered before the search, and even when a later argument was
    // wrong.
    if (args.version) {
        std::fputs(versionText().c_str(), stdout);
        return 0;
    }
    // Searched before the help is printed, because the help shows the result. Finding nothing
    // becomes an error only further down.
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
    // Any status other than 0 ends the program with that status.
    if (const int status = checkAssetsFolder(args.run.assetsDir)) return status;
    if (args.check) {
        if (const int status = checkFont(args.run.assetsDir)) return status;
        return checkLevels(args.run.assetsDir, args.checkTargets);
    }
    // Has to wait for the assets folder, since the default name is read from its project.json.
    if (args.run.scene.empty()) args.run.scene = firstShippedScene(args.run.assetsDir);
    if (args.headless) return runHeadless(args.run);
    return runWindowGame(args.run);
}

}  // namespace app
