/*
 * Starts the real game program headless for two frames with a settings folder that is broken in
 * some way, then judges it by exit status and output. Settings that cannot be written fail the
 * run, while settings that cannot be read are reported and the run succeeds.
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
    // A path that goes through a regular file gives the system error "Not a directory", which must
    // reach the output beside the general message.
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("could not write settings file"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Not a directory"), std::string::npos) << run.output;
}

TEST(StoredSettingsRunTest, UnreadableSettingsAreLeftAloneAndTheGameStillRuns) {
    const std::string dir = freshFolder("run-settings-unreadable");
    // A folder takes the name of the settings file, so it exists but cannot be read as one. The
    // folder inside it shows afterwards that nothing was cleared away.
    fs::create_directories(dir + "/settings.json/inside");
    const Outcome run = runProgram(headless(dir, "--input-scheme touch"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("cannot be read"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::is_directory(dir + "/settings.json/inside"));
}

}  // namespace
