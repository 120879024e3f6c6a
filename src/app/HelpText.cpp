/*
 * Builds the texts printed for --help and --version. The help wraps fixed option and exit status
 * texts around two parts worked out for this start: where the assets were found or looked for, and
 * where the settings are stored. The caller does the assets search beforehand and passes its
 * result in.
 */
#include "app/HelpText.h"

#include "app/AssetsFolder.h"
#include "engine/content/Settings.h"

namespace app {

namespace {

// Adjacent literals join into one string, so each line carries its own newline. Descriptions start
// after 25 characters; a longer option such as --set pushes its own further right. The parser in
// Program.cpp does not read this text, so a new option has to be entered in both places.
constexpr const char* kOptions =
    "usage: tarvolin [OPTION]...                        play in a window\n"
    "       tarvolin --headless --frames N [OPTION]...  run without a window\n"
    "       tarvolin --check SCENE_OR_FILE...           validate levels\n"
    "\n"
    "options:\n"
    "  --scene NAME           the scene to open (default: the first of the build list)\n"
    "  --assets DIR           the game's assets, the folder with project.json\n"
    "  --settings-dir DIR     the folder of the stored progress and settings\n"
    "  --input-scheme SCHEME  desktop, touch (on-screen sticks) or alternative (sticks that\n"
    "                         turn the soldier and raise the weapon), kept for the next start\n"
    "  --size WxH             the window or headless picture in pixels (default 1280x720)\n"
    "  --seed N               the random seed (default 1)\n"
    "  --set PATH:Component.field=VALUE  a field's value before the first frame, repeatable\n"
    "  --dump FILE            the whole game state as JSON, written at the end\n"
    "  --headless             run with no window and no sound device\n"
    "  --frames N             the number of frames to run (window: until it is closed)\n"
    "  --dt SECONDS           headless: the time of one frame (default 1/60)\n"
    "  --input FILE           an input script, one 'FRAME event args' a line\n"
    "  --screenshot FILE.png  headless: a picture of the last frame\n"
    "  --control              headless: take input events and 'run N' on standard input and\n"
    "                         answer with the state on standard output (tools/bot.py)\n"
    "  --keyboard LAYOUT      headless: the keyboard the keys are named by: qwerty (default),\n"
    "                         azerty or qwertz (a window asks the system)\n"
    "  --overlay              the tactical view (F3) on from the start\n"
    "  --draw-stats           window: print the draw calls and textures of a frame at the end\n"
    "  --record FILE          window: write the session (scene, seed, size, every input and\n"
    "                         window event with its frame and frame time) for --replay\n"
    "  --replay FILE          play a recorded session, in the window or headless: its scene,\n"
    "                         seed, size and frames, the same dump\n"
    "  --check                validate the scenes or files (.json, .tmj) named after it\n"
    "  --version              the version\n"
    "  -h, --help             this help\n";

constexpr const char* kExitStatus =
    "exit status: 0 success, 2 a content error (a scene, a --set value, an input script),\n"
    "1 anything else (a bad option, no assets folder).\n";

// A found folder gives one line with its origin in brackets. Otherwise each place tried gets a
// line with the reason it was turned down.
std::string assetsLine(const AssetsSearch& assets) {
    if (assets.found)
        return "  assets    " + assets.found->folder + " (" + assets.found->origin + ")\n";
    std::string line = "  assets    not found; looked in:\n";
    for (const AssetsPlace& place : assets.tried)
        line += "              " + place.folder + " (" + place.problem + ")\n";
    return line;
}

// The default folder is asked for only when no folder was named. If that comes back empty too, the
// line says that nothing is stored, and the hint below it still shows which places the default is
// made from.
std::string settingsLine(const std::string& settingsDir) {
    const std::string folder =
        settingsDir.empty() ? engine::Settings::defaultFolder() : settingsDir;
    std::string line = folder.empty() ? "  settings  nowhere: nothing is stored\n"
                                      : "  settings  " + engine::Settings::fileIn(folder) + "\n";
    if (settingsDir.empty())
        line += "            ($XDG_DATA_HOME/tarvolin, else ~/.local/share/tarvolin)\n";
    return line;
}

}  // namespace

std::string versionText() {
    // Starting from a std::string makes each + a string concatenation; two literals cannot be
    // added.
    return std::string("tarvolin ") + TARVOLIN_VERSION + "\n";
}

std::string helpText(const AssetsSearch& assets, const std::string& settingsDir) {
    // TARVOLIN_VERSION is pasted between two literals here, so it has to be a macro for a string
    // literal; a variable would not compile.
    return "Tarvolin " TARVOLIN_VERSION ", a top-down tactical shooter.\n\n" +
           std::string(kOptions) + "\nfiles:\n" + assetsLine(assets) + settingsLine(settingsDir) +
           "\n" + kExitStatus;
}

}  // namespace app
