/*
 * Runs the game program on damaged copies of the shipped assets, and on unusable input and output
 * paths, and checks the exit status and the message. assetsWith makes a copy with one file
 * replaced, runProgram starts the program on it, and the Outcome gives the status and output to
 * compare. In these cases 2 stands for something that could not be read or used, 1 for a result
 * that could not be written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/draw/FontFile.h"
#include "support/GameProcess.h"
#include "support/TestEngine.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

/// A copy of the shipped assets with one file replaced.
std::string assetsWith(const std::string& name, const std::string& file, const std::string& text) {
    // Each case needs a name of its own, since the copies of one table exist side by side before
    // the first run.
    const std::string root = freshFolder(name) + "/assets";
    fs::copy(shippedAssets(), root, fs::copy_options::recursive);
    // The truncating open drops the shipped content, and the temporary stream is closed at the end
    // of the statement, before a program reads the file.
    std::ofstream(root + "/" + file, std::ios::trunc) << text;
    return root;
}

std::size_t lineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(AssetsCheckTest, TheCauseComesFirstAndAlone) {
    const struct {
        const char* what;
        std::string assets;
        int status;
        const char* says;
    } cases[] = {
        {"project file out of range",
         assetsWith("project-range", "project.json", "{\"physicsRate\": 1e300}"), 2, "physicsRate"},
        {"broken project file", assetsWith("broken-project", "project.json", "{\"tags\": ["), 2,
         "project.json: not valid JSON"},
        {"garbage sprites table", assetsWith("garbage-sprites", "sprites/sprites.json", "garbage"),
         2, "sprites/sprites.json: not valid JSON"},
    };
    for (const auto& c : cases) {
        for (const std::string mode : {"--check Demo_Scen", "--headless --frames 1"}) {
            const Outcome run = runProgram("--assets " + c.assets + " " + mode);
            EXPECT_EQ(run.status, c.status) << c.what << ", " << mode << "\n" << run.output;
            EXPECT_NE(run.output.find(c.says), std::string::npos) << c.what << "\n" << run.output;
            // One newline means one line of output: a cause followed by errors that stem from it
            // would fail here.
            EXPECT_EQ(lineCount(run.output), 1u) << c.what << ", " << mode << "\n" << run.output;
        }
    }
}

TEST(AssetsCheckTest, AFontThatDrawsNoTextFailsTheCheck) {
    // If the program would draw with another font, damaging the assets' copy would prove nothing,
    // so the test is skipped.
    if (engine::gameFontFile(shippedAssets()) != shippedAssets() + "/fonts/DejaVuSans.ttf")
        GTEST_SKIP() << "this build draws with the system's font, not the assets' copy";
    // Keeps at most the first 4096 bytes of the real font, so this file begins like a font but
    // breaks off.
    std::ifstream real(shippedAssets() + "/fonts/DejaVuSans.ttf", std::ios::binary);
    std::string head(4096, '\0');
    real.read(head.data(), static_cast<std::streamsize>(head.size()));
    const struct {
        const char* what;
        std::string assets;
        const char* says;
    } cases[] = {
        {"empty", assetsWith("font-empty", "fonts/DejaVuSans.ttf", ""), "it is empty"},
        {"truncated", assetsWith("font-truncated", "fonts/DejaVuSans.ttf", head), "fonts/"},
        {"no font", assetsWith("font-text", "fonts/DejaVuSans.ttf", "hello"), "not a font"},
    };
    for (const auto& c : cases) {
        const Outcome run = runProgram("--assets " + c.assets + " --check Demo_Scen");
        EXPECT_EQ(run.status, 2) << c.what << "\n" << run.output;
        EXPECT_NE(run.output.find("fonts/DejaVuSans.ttf"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.what << "\n" << run.output;
    }
    // Reuses the first case's copy, with the font now removed instead of replaced, to reach the
    // message for a file that cannot be opened.
    fs::remove(cases[0].assets + "/fonts/DejaVuSans.ttf");
    const Outcome missing = runProgram("--assets " + cases[0].assets + " --check Demo_Scen");
    EXPECT_EQ(missing.status, 2) << missing.output;
    EXPECT_NE(missing.output.find("cannot open it"), std::string::npos) << missing.output;
}

TEST(AssetsCheckTest, WhatCannotBeReadOrWrittenFailsTheRun) {
    const std::string dir = freshFolder("run-failures");
    const std::string run = "--assets " + shippedAssets() + " --headless --scene Showcase " +
                            "--frames 1 --settings-dir " + dir + "/settings ";
    // /dev/zero never ends, so reading it whole would not finish; /dev/full can be opened, but
    // writes to it fail for want of space.
    const struct {
        const char* what;
        std::string arguments;
        int status;
        const char* says;
    } cases[] = {
        {"input script that is a folder", "--input " + dir, 2, "it is a folder, not a file"},
        {"input script that is a device", "--input /dev/zero", 2, "not a regular file"},
        {"screenshot to a full disk", "--screenshot /dev/full", 1, "No space left on device"},
        {"dump to a full disk", "--dump /dev/full", 1, "cannot write dump /dev/full"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = runProgram(run + c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.what << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find(c.says), std::string::npos) << c.what << "\n"
                                                                  << outcome.output;
    }
}

}  // namespace
