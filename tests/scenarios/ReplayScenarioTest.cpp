/*
 * Runs the built program twice on one recorded session and requires equal dumps, so that a replay
 * depends on the recording alone. The helper starts the program through the shell, waits for it to
 * end and parses the JSON it wrote. The test then checks that the replayed session really did
 * something.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "support/TestEngine.h"

using nlohmann::json;

namespace {

const std::string kSession = std::string(TARVOLIN_TEST_DATA) + "/replays/demo_window_session.txt";

/// Plays the recorded window session headless through the real program and reads its dump.
json replay(const std::string& dir, const std::string& extra = "") {
    // The dump and the settings share the caller's folder, so each run needs a fresh one to stay
    // independent of the other.
    const std::string dump = dir + "/dump.json";
    const std::string command = std::string(TARVOLIN_BINARY) + " --assets " + TARVOLIN_TEST_DATA +
                                "/../../assets --headless --replay " + kSession +
                                " --settings-dir " + dir + " --dump " + dump + " " + extra +
                                " 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    // A missing or broken dump gives a discarded value instead of an exception, so callers must
    // check for that first.
    std::ifstream in(dump);
    return json::parse(in, nullptr, false);
}

int recordedFrames() {
    std::ifstream in(kSession);
    int frames = 0;
    for (std::string line; std::getline(in, line);)
        frames += line.find(" dt ") != std::string::npos;
    return frames;
}

TEST(ReplayScenarioTest, RecordedWindowSessionOfTheDemoCompoundPlaysBackTheSameEveryTime) {
    const json first = replay(testing_support::freshFolder("replay-1"));
    const json second = replay(testing_support::freshFolder("replay-2"), "--frames 5 --seed 99");
    ASSERT_FALSE(first.is_discarded());
    ASSERT_FALSE(second.is_discarded());
    EXPECT_EQ(first, second) << "the session's own frames and seed, whatever the command says";
    EXPECT_EQ(first["scene"], "Demo_Scen");
    EXPECT_EQ(first["frames"].get<int>(), recordedFrames());

    int shots = 0;
    // The comparison counts as 1 or 0.
    for (const json& s : first["sounds"]) shots += s["clip"] == "sounds/rifle_shot.wav";
    EXPECT_GT(shots, 3) << "the session fired";
    for (const json& o : first["objects"])
        if (o["path"] == "Player") {
            EXPECT_GT(o["position"][0].get<double>(), 50.0 + 5.0) << "and walked east";
        }
}

}  // namespace
