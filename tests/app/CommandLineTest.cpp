/*
 * Starts the built game program with many command lines and checks its exit status, its output and
 * the files it writes. runGame puts the shipped assets in front of the arguments, while tests of
 * the assets lookup and the environment call runProgram directly. The fixture's headless() adds a
 * fixed scene, settings folder and frame length, so a run's clock can be worked out from its frame
 * count; state dumps are read back through readJson, findObject and findComponent. Across the
 * tests, 1 stands for refused options, missing assets or no display, and 2 for faulty content.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "soldier/InputSchemeSwitch.h"
#include "support/GameProcess.h"
#include "support/TestEngine.h"

using nlohmann::json;
using testing_support::Outcome;
using testing_support::runProgram;
using testing_support::shippedAssets;

namespace {

const std::string kAssets = shippedAssets();

Outcome runGame(const std::string& arguments) {
    return runProgram("--assets " + kAssets + " " + arguments);
}

json readJson(const std::string& file) {
    std::ifstream in(file);
    // With exceptions turned off, a missing or broken file gives a discarded value instead of a
    // throw, which the caller can test with is_discarded().
    return json::parse(in, nullptr, false);
}

std::string writeFile(const std::string& dir, const std::string& name, const std::string& text) {
    const std::string path = dir + "/" + name;
    // The temporary stream closes at the end of this statement, so the text is written out before
    // a program is started on the path.
    std::ofstream(path) << text;
    return path;
}

// Returns a pointer into `dump`, so the dump must outlive it; null when no object has the path,
// which is matched in full, as in "Beacon/Light".
const json* findObject(const json& dump, const std::string& path) {
    for (const json& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

const json* findComponent(const json& object, const std::string& type) {
    for (const json& c : object["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

// Gives each test a folder for its settings, input scripts and dumps; headless() points the
// program's settings there too.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override { dir = testing_support::freshFolder("cli"); }
    // Puts `extra` last, so a test can give an option again: --dt 0.5 follows the --dt 0.02 set
    // here and is still read and refused.
    std::string headless(const std::string& extra) {
        return "--headless --settings-dir " + dir + "/settings --scene Showcase --dt 0.02 " + extra;
    }
    std::string dir;
};

TEST_F(CommandLineTest, HeadlessRunDumpsTheWholeState) {
    // An input line starts with the frame: 10 frames of 0.02 s put this click at 0.2 s, the time
    // sought among the sounds below.
    const std::string input = writeFile(dir, "input.txt", "10 click Chime\n");
    const Outcome run =
        runGame(headless("--frames 30 --input " + input + " --dump " + dir + "/dump.json"));
    ASSERT_EQ(run.status, 0) << run.output;
    const json dump = readJson(dir + "/dump.json");
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["scene"], "Showcase");
    EXPECT_EQ(dump["frames"], 30);
    EXPECT_EQ(dump["sceneLoads"], 1);
    // 30 frames of 0.02 s make 0.6 s; the tolerance takes up rounding in the sum.
    EXPECT_NEAR(dump["time"].get<double>(), 0.6, 1e-4);
    const json* chime = findObject(dump, "Chime");
    ASSERT_NE(chime, nullptr);
    EXPECT_EQ((*chime)["tag"], "Untagged");
    const json* button = findComponent(*chime, "UiButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ((*button)["fields"]["onClick"], "AudioSource.Play");
    ASSERT_NE(findObject(dump, "Beacon/Light"), nullptr);
    // Goes through the whole list, because other sounds may share the dump; clip and time have to
    // match in the same entry.
    bool clicked = false;
    for (const json& s : dump["sounds"])
        clicked = clicked || (s["clip"] == "sounds/ui_click.wav" &&
                              std::abs(s["time"].get<double>() - 0.2) < 1e-4);
    EXPECT_TRUE(clicked) << dump["sounds"].dump();
}

TEST_F(CommandLineTest, SameRunGivesTheSameDump) {
    const Outcome a = runGame(headless("--frames 40 --seed 5 --dump " + dir + "/a.json"));
    const Outcome b = runGame(headless("--frames 40 --seed 5 --dump " + dir + "/b.json"));
    ASSERT_EQ(a.status, 0) << a.output;
    ASSERT_EQ(b.status, 0) << b.output;
    // Comparing parsed values rather than text leaves out layout. The two runs differ only in the
    // dump's file name, so the recorded state has to repeat exactly.
    EXPECT_EQ(readJson(dir + "/a.json"), readJson(dir + "/b.json"));
}

TEST_F(CommandLineTest, SetChangesADeclaredFieldBeforeTheFirstFrame) {
    const std::string input = writeFile(dir, "input.txt", "5 click Chime\n");
    // The text's value carries its own double quotes, as a JSON string does; the dump shows it as
    // Hello without them.
    const Outcome run = runGame(
        headless("--frames 20 --input " + input + " --dump " + dir + "/dump.json" +
                 " --set Chime:UiButton.interactable=false --set Title:UiText.text='\"Hello\"'"));
    ASSERT_EQ(run.status, 0) << run.output;
    const json dump = readJson(dir + "/dump.json");
    EXPECT_EQ((*findComponent(*findObject(dump, "Chime"), "UiButton"))["fields"]["interactable"],
              false);
    EXPECT_EQ((*findComponent(*findObject(dump, "Title"), "UiText"))["fields"]["text"], "Hello");
    // The click at frame 5 would sound at 5 x 0.02 = 0.1 s, so only the click clip near that time
    // counts as a failure.
    for (const json& s : dump["sounds"])
        EXPECT_FALSE(s["clip"] == "sounds/ui_click.wav" &&
                     std::abs(s["time"].get<double>() - 0.1) < 1e-4)
            << "a button that is not interactable does nothing";
}

TEST_F(CommandLineTest, ContentErrorsExitWithTwoAndNameTheirPlace) {
    // The first cases break a --set, the next an input script and a scene name, and the --check
    // ones scene and map files. The expected texts include the place where there is one, such as a
    // line number, an object or a field. The unnamed object of Fence.tmj is named by its layer and
    // id, cover/#3.
    const struct {
        std::string arguments;
        std::string expected;
    } cases[] = {
        {headless("--frames 1 --set Chime:UiButton.interactable=7"),
         "field 'UiButton.interactable': expected true or false"},
        {headless("--frames 1 --set Chime:UiButton.colour=1"),
         "field 'UiButton.colour': unknown field"},
        {headless("--frames 1 --set Nobody:UiButton.interactable=true"), "no object at 'Nobody'"},
        {headless("--frames 1 --set garbage"), "is not PATH:Component.field=VALUE"},
        {headless("--frames 1 --set Chime:UiButton.onClick=Nothing.Here"),
         "field 'UiButton.onClick'"},
        {headless("--frames 1 --input " + writeFile(dir, "bad.txt", "0 key_down W\n1 hop\n")),
         "line 2: unknown event 'hop'"},
        {"--headless --frames 1 --scene NoSuchScene",
         "scenes/NoSuchScene.json: cannot open it: No such file or directory"},
        {"--check " +
             writeFile(
                 dir, "Broken.json",
                 R"({"level": false, "objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "sprites/nope.png"}}]}]})"),
         "object 'A': field 'SpriteRenderer.sprite': missing asset 'sprites/nope.png'"},
        {"--check " + writeFile(dir, "Twice.json",
                                R"({"level": false, "objects": [{"name": "A", "id": "door"},
                                    {"name": "B", "id": "door"}]})"),
         "object 'B': field 'id': id 'door' is used twice"},
        {"--check " + writeFile(dir, "Broken.tmj",
                                R"({"orientation": "orthogonal", "width": 4, "height": 4,
                                    "tilewidth": 16, "tileheight": 16, "layers": [
                                    {"type": "objectgroup", "name": "cover", "objects": [
                                    {"id": 3, "name": "Crate", "point": true, "x": 8, "y": 8,
                                     "properties": [{"name": "template", "value": "prefabs/block.json"},
                                                    {"name": "Block_Control.lives", "value": 2}]}]}]})"),
         "Broken.tmj: object 'Crate': field 'Block_Control.lives': unknown field of Block_Control"},
        {"--check " + writeFile(dir, "Fence.tmj",
                                R"({"orientation": "orthogonal", "width": 4, "height": 4,
                                    "tilewidth": 16, "tileheight": 16, "layers": [
                                    {"type": "objectgroup", "name": "cover", "objects": [
                                    {"id": 3, "x": 8, "y": 8, "class": "Fence"}]}]})"),
         "Fence.tmj: object 'cover/#3': field 'class': class 'Fence'"},
    };
    for (const auto& c : cases) {
        const Outcome run = runGame(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.arguments << "\n"
                                                                  << run.output;
    }
}

TEST_F(CommandLineTest, CheckPassesAGoodSceneAndBadOptionsExitWithOne) {
    const Outcome good = runGame("--check Showcase");
    EXPECT_EQ(good.status, 0) << good.output;
    EXPECT_NE(good.output.find("Showcase: ok"), std::string::npos);
    // A level of the build list drawn as a map, and a map named by its file.
    const Outcome map = runGame("--check 4 " + std::string(TARVOLIN_TEST_DATA) + "/tiled/yard.tmj");
    EXPECT_EQ(map.status, 0) << map.output;
    EXPECT_NE(map.output.find("4: ok"), std::string::npos) << map.output;
    EXPECT_NE(map.output.find("yard.tmj: ok"), std::string::npos) << map.output;
    // These are faults of the command line itself, so they give 1 and a pointer to --help, where a
    // faulty scene gives 2.
    for (const char* bad :
         {"--frobnicate", "--headless --frames", "--headless --dt -1", "--headless --size 12",
          "--headless --scene ''", "--headless --frames 1 --dump ''", "--check --assets ''"}) {
        const Outcome run = runGame(bad);
        EXPECT_EQ(run.status, 1) << bad << "\n" << run.output;
        EXPECT_NE(run.output.find("'tarvolin --help' lists the options"), std::string::npos)
            << bad << "\n"
            << run.output;
    }
}

TEST_F(CommandLineTest, NumbersAreReadWholeAndInRange) {
    // 18446744073709551616 is 2^64 and 4294967296 is 2^32, each one past what 64 or 32 unsigned
    // bits hold: a parser that wrapped would take them for 0. Values such as 10abc and 0.02x begin
    // with a good number, so stopping at the first odd character would accept them.
    const struct {
        const char* arguments;
        const char* says;
    } cases[] = {
        {"--frames -1", "--frames takes a whole number from 0 to 100000000, not '-1'"},
        {"--frames 10abc", "not '10abc'"},
        {"--frames 1e9", "not '1e9'"},
        {"--frames 18446744073709551616", "not '18446744073709551616'"},
        {"--dt nan", "--dt takes a number"},
        {"--dt inf", "not 'inf'"},
        {"--dt 0", "not '0'"},
        {"--dt 0.5", "not '0.5'"},  // longer than a frame can be
        {"--dt 0.02x", "not '0.02x'"},
        {"--seed -3", "--seed takes a whole number from 0 to 4294967295"},
        {"--seed 4294967296", "--seed takes a whole number"},
        {"--size 12abcx40", "--size takes WxH"},
        {"--size 0x40", "--size takes WxH"},
        {"--keyboard dvorak", "--keyboard is qwerty, azerty or qwertz"},
        {"--keyboard ../azerty", "--keyboard is qwerty, azerty or qwertz"},
    };
    for (const auto& c : cases) {
        const Outcome run = runGame(headless(c.arguments));
        EXPECT_EQ(run.status, 1) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output;
    }
    // The accepted side of the limits: no frames at all and 4294967295, the largest seed. A frame
    // length of 0.1 passes where 0.5 was refused.
    const Outcome fine =
        runGame(headless("--frames 0 --seed 4294967295 --dt 0.1 --size 8x8 --keyboard qwertz"));
    EXPECT_EQ(fine.status, 0) << fine.output;
}

TEST_F(CommandLineTest, DevicesAndFoldersAreNotReadAsScenes) {
    // /dev/zero exists and opens but never ends, so a program that read it as a scene would not
    // finish; a folder gets a message of its own.
    const std::pair<std::string, const char*> cases[] = {
        {"--headless --frames 1 --scene /dev/zero", "/dev/zero: it is not a regular file"},
        {"--check /dev/zero", "/dev/zero: it is not a regular file"},
        {"--check " + dir, "it is a folder, not a file"}};
    for (const auto& [arguments, says] : cases) {
        const Outcome run = runGame(arguments);
        EXPECT_EQ(run.status, 2) << arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(says), std::string::npos) << run.output;
    }
}

/// An option that the way of running does not use is refused, not silently ignored; none of these
/// needs a display, since the window is never opened.
TEST_F(CommandLineTest, OptionsTheModeDoesNotUseAreRefused) {
    // Without --headless or --check the run is a window's, where --dt, --screenshot and --keyboard
    // are refused; --record and --draw-stats are the reverse, refused in a headless run.
    const struct {
        std::string arguments;
        std::string refused;
    } cases[] = {
        {"--scene Showcase --dt 0.02", "'--dt' is not used in a window"},
        {"--scene Showcase --screenshot " + dir + "/shot.png", "'--screenshot' is not used"},
        {"--check Showcase --frames 3", "'--frames' is not used with --check"},
        {"--check Showcase --headless", "'--headless' is not used with --check"},
        {"--check Showcase --seed 2", "'--seed' is not used with --check"},
        {"--headless --scene Showcase --record " + dir + "/session.txt",
         "'--record' is not used without a window"},
        {"--headless --scene Showcase --draw-stats", "'--draw-stats' is not used without a window"},
        {"--scene Showcase --overlay --record " + dir + "/session.txt --screenshot x.png",
         "'--screenshot' is not used"},
        {"--scene Showcase --keyboard azerty", "'--keyboard' is not used in a window"},
    };
    for (const auto& c : cases) {
        const Outcome run = runGame(c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.refused), std::string::npos) << c.arguments << "\n"
                                                                 << run.output;
    }
    EXPECT_FALSE(std::filesystem::exists(dir + "/shot.png"));
}

TEST_F(CommandLineTest, VersionIsTheProjectVersion) {
    const Outcome run = runProgram("--version");
    EXPECT_EQ(run.status, 0);
    // Compares the whole output, so a warning printed beside the version would fail the test too.
    EXPECT_EQ(run.output, std::string("tarvolin ") + TARVOLIN_VERSION + "\n");
}

TEST_F(CommandLineTest, HelpSaysWhichAssetsAndSettingsThisStartWouldUse) {
    const Outcome run = runGame("--help --settings-dir " + dir + "/mine");
    EXPECT_EQ(run.status, 0) << run.output;
    // The two leading spaces and the trailing one match an entry in the option list, not a mention
    // of the option inside a sentence.
    const std::string expectations[] = {"  --headless ", "  --assets DIR ", "  --version ",
                                        "assets    " + kAssets + " (--assets)",
                                        "settings  " + dir + "/mine/settings.json"};
    for (const std::string& expected : expectations)
        EXPECT_NE(run.output.find(expected), std::string::npos) << expected << "\n" << run.output;

    const Outcome lost = runProgram("--help --assets " + dir + "/nowhere");
    EXPECT_EQ(lost.status, 0) << "help is given even when the assets are missing";
    EXPECT_NE(lost.output.find("assets    not found"), std::string::npos) << lost.output;
}

TEST_F(CommandLineTest, HelpNamesEverySchemeTheGameTakes) {
    const Outcome help = runGame("--help");
    const std::size_t from = help.output.find("--input-scheme SCHEME");
    ASSERT_NE(from, std::string::npos) << help.output;
    // Cuts out the one entry, from --input-scheme up to the next --size, so a scheme named
    // elsewhere in the help does not count. Without a later --size, find gives npos and substr
    // takes the rest of the text.
    const std::string entry = help.output.substr(from, help.output.find("  --size", from) - from);
    for (const char* scheme :
         {Tarvolin::InputSchemeSwitch::kDesktopScheme, Tarvolin::InputSchemeSwitch::kTouchScheme,
          Tarvolin::InputSchemeSwitch::kAlternativeScheme}) {
        EXPECT_NE(entry.find(scheme), std::string::npos) << scheme << " in\n" << entry;
        // Also runs one frame with the scheme, so the help cannot name one that the option
        // refuses.
        const Outcome run = runGame(headless(std::string("--frames 1 --input-scheme ") + scheme));
        EXPECT_EQ(run.status, 0) << scheme << ": " << run.output;
    }
}

TEST_F(CommandLineTest, AWindowWithoutADisplayIsRefusedUnlessAnInvisibleOneIsAskedFor) {
    // env -u takes a variable out of the child's environment, so a display on the testing machine
    // does not reach the program.
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy";
    const std::string play = "--assets " + kAssets + " --settings-dir " + dir + " --frames 3";
    // substr(4) drops the leading "env ", so the prefix reads env -u SDL_VIDEODRIVER -u DISPLAY -u
    // WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy. An inherited SDL_VIDEODRIVER=offscreen would turn
    // this into the second run, which is meant to succeed.
    const Outcome refused = runProgram(play, "env -u SDL_VIDEODRIVER " + noDisplay.substr(4));
    EXPECT_EQ(refused.status, 1) << refused.output;
    EXPECT_NE(refused.output.find("no display"), std::string::npos) << refused.output;
    EXPECT_NE(refused.output.find("--headless"), std::string::npos) << refused.output;

    // The off-screen window's graphics libraries keep allocations to the end of the process, as
    // a real window's do: leak checking stays off for that run, as for the window tests.
    const Outcome asked =
        runProgram(play, noDisplay + " SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
    EXPECT_EQ(asked.status, 0) << asked.output;
}

TEST_F(CommandLineTest, MissingAssetsExitWithOneAndSayWhereTheyWereLookedFor) {
    std::filesystem::create_directories(dir + "/empty");
    const struct {
        std::string arguments;
        std::string environment;
        std::string expected;
    } cases[] = {
        {"--assets " + dir + "/nowhere --headless --frames 1", "",
         dir + "/nowhere (--assets): no such folder"},
        {"--assets " + dir + "/empty --check Demo_Scen", "",
         dir + "/empty (--assets): no project.json"},
        {"--headless --frames 1", "TARVOLIN_ASSETS=" + dir + "/empty",
         dir + "/empty ($TARVOLIN_ASSETS): no project.json"},
    };
    for (const auto& c : cases) {
        // Goes through runProgram, since the --assets that runGame adds would take the place of
        // the environment's folder in the last case.
        const Outcome run = runProgram(c.arguments, c.environment);
        EXPECT_EQ(run.status, 1) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.arguments << "\n"
                                                                  << run.output;
    }
}

TEST_F(CommandLineTest, ScreenshotIsWrittenAtTheGivenSize) {
    const std::string shot = dir + "/shot.png";
    const Outcome run = runGame(headless("--frames 5 --screenshot " + shot + " --size 320x200"));
    ASSERT_EQ(run.status, 0) << run.output;
    // A PNG starts with 8 signature bytes, then the header chunk's length and type, 4 bytes each;
    // width and height follow at offsets 16 and 20, so 24 bytes hold all that is needed. A missing
    // or shorter file leaves the stream failed.
    std::ifstream in(shot, std::ios::binary);
    std::array<unsigned char, 24> header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    ASSERT_TRUE(in) << "no PNG written";
    EXPECT_EQ(header[1], 'P');
    // PNG stores numbers with the highest byte first: 320 is 0, 0, 1, 64, that is 1 << 8 | 64.
    const auto be32 = [&](int at) {
        return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    EXPECT_EQ(be32(16), 320);
    EXPECT_EQ(be32(20), 200);
}

}  // namespace
