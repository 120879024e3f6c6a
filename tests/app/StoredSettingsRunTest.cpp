/*
 * Runs the game program headless for two frames on a settings folder of its own and judges it from
 * outside, by its exit status, its printed text and what the folder holds afterwards. Each test
 * prepares the folder first, because the program meets the obstacle or writes the file during its
 * run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/GameProcess.h"
#include "support/TestEngine.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

std::string headless(const std::string& settingsDir, const std::string& extra) {
    return "--assets " + shippedAssets() + " --headless --scene Showcase --frames 2 " +
           "--settings-dir " + settingsDir + " " + extra;
}

TEST(StoredSettingsRunTest, SettingsThatCannotBeStoredFailTheRunWithTheirCause) {
    const std::string dir = freshFolder("run-settings-blocked");
    { std::ofstream(dir + "/file") << "in the way"; }
    // The settings folder would have to be inside a file.
    const Outcome run = runProgram(headless(dir + "/file/settings", "--input-scheme touch"));
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("could not write settings file"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Not a directory"), std::string::npos) << run.output;
}

TEST(StoredSettingsRunTest, UnreadableSettingsAreLeftAloneAndTheGameStillRuns) {
    const std::string dir = freshFolder("run-settings-unreadable");
    // A folder takes the name settings.json, so it exists but cannot be read as a file. The entry
    // inside shows at the end that nothing was cleared away to make room for new settings.
    fs::create_directories(dir + "/settings.json/inside");
    const Outcome run = runProgram(headless(dir, "--input-scheme touch"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("cannot be read"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::is_directory(dir + "/settings.json/inside"));
}

TEST(StoredSettingsRunTest, TheInterfaceScaleOfTheCommandLineIsKeptAndAWrongOneRefused) {
    const std::string dir = freshFolder("run-settings-interface");
    const Outcome run = runProgram(headless(dir, "--interface-scale 150"));
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream in(dir + "/settings.json");
    const std::string stored((std::istreambuf_iterator<char>(in)), {});
    // The option is a percentage and the file holds a factor: 150 becomes 1.5. The search includes
    // the space after the colon, so it depends on the file's layout too.
    EXPECT_NE(stored.find("\"interfaceScale\": 1.5"), std::string::npos) << stored;
    // 300 and 50 lie on either side of the range, "big" is no number, and "nan" is a word that
    // floating-point parsers commonly accept.
    for (const char* wrong : {"300", "50", "big", "nan"}) {
        const Outcome refused =
            runProgram(headless(dir, std::string("--interface-scale ") + wrong));
        EXPECT_EQ(refused.status, 1) << wrong;
        EXPECT_NE(refused.output.find("--interface-scale takes a whole number from 75 to 200"),
                  std::string::npos)
            << refused.output;
    }
}

}  // namespace
