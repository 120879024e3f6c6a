/*
 * Runs the real program headless on one scenario scene and judges it by the JSON dump it leaves,
 * not by objects in this process. A test picks an input script and a frame count, gets the parsed
 * dump from playField, then walks from object path to component type to field.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "support/TestEngine.h"

using nlohmann::json;

namespace {

/// Plays the long field through the real program and reads its dump.
json playField(const std::string& script, int frames) {
    const std::string dir = testing_support::freshFolder("far-marker");
    const std::string data = TARVOLIN_TEST_DATA;
    const std::string command =
        std::string(TARVOLIN_BINARY) + " --assets " + data + "/../../assets --headless --scene " +
        data + "/scenarios/far_marker.json --dt 0.02 --seed 1 --frames " + std::to_string(frames) +
        " --input " + data + "/scenarios/" + script + " --settings-dir " + dir + " --dump " + dir +
        "/dump.json 2>&1";
    // std::system returns a wait status, so the exit code is read only once WIFEXITED confirms a
    // normal exit.
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::ifstream in(dir + "/dump.json");
    // With exceptions off, a missing or malformed dump becomes a discarded value, which callers
    // rule out before indexing.
    return json::parse(in, nullptr, false);
}

// The result refers into the dump, which must outlive it. A missing path records a failure and
// yields a null value, on which a further key lookup throws and ends the test.
const json& object(const json& dump, const std::string& path) {
    for (const json& o : dump["objects"])
        if (o["path"] == path) return o;
    static const json none;
    ADD_FAILURE() << "no object " << path;
    return none;
}

const json& component(const json& o, const std::string& type) {
    for (const json& c : o["components"])
        if (c["type"] == type) return c;
    static const json none;
    ADD_FAILURE() << "no " << type << " on " << o["path"];
    return none;
}

TEST(FarMarkerScenarioTest, AFarSeenEnemyIsMarkedOnThePlayerPointingAtIt) {
    const json dump = playField("look_north.txt", 30);
    ASSERT_FALSE(dump.is_discarded());
    const json& icon = component(object(dump, "Lookout"), "Enemy_Icon_Control")["fields"];
    EXPECT_FALSE(icon["Hide"].get<bool>());
    EXPECT_GE(icon["distance"].get<double>(), 500.0);
    const json& marker = object(dump, "Lookout/Enemy_Icon");
    EXPECT_TRUE(component(marker, "SpriteRenderer")["enabled"].get<bool>());
    // Adding 6 and taking the remainder by 360 accepts equivalent angles: 354 becomes 360 and then
    // 0, and -6 becomes 0 directly.
    EXPECT_NEAR(std::remainder(marker["rotation"].get<double>() + 6.0, 360.0), 0.0, 0.01);
    const json& player = object(dump, "Player");
    EXPECT_NEAR(marker["position"][0].get<double>(), player["position"][0].get<double>(), 0.01);
    EXPECT_NEAR(marker["position"][1].get<double>(), player["position"][1].get<double>(), 0.01);
}

TEST(FarMarkerScenarioTest, TurningAwayHidesTheEnemyAndItsMarker) {
    const json dump = playField("look_east.txt", 60);
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_TRUE(component(object(dump, "Lookout"), "Enemy_Icon_Control")["fields"]["Hide"]);
    EXPECT_FALSE(component(object(dump, "Lookout/Enemy_Icon"), "SpriteRenderer")["enabled"]);
    EXPECT_FALSE(component(object(dump, "Lookout/Soldier/Head"), "SpriteRenderer")["enabled"]);
}

}  // namespace
