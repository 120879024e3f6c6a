#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TestEngine.h"

namespace {

using testing_support::freshFolder;

// A missing or malformed file gives a discarded value, for which is_object() is false, so callers
// need only that one check.
nlohmann::json readJson(const std::string& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

using testing_support::storedLevel;

// Returns the raw status of std::system; callers compare it with 0, which stands for a normal exit
// with code 0.
int run(const std::string& arguments) {
    const std::string command =
        std::string(TARVOLIN_BINARY) + " --headless --dt 0.02 --seed 1 " + arguments;
    return std::system(command.c_str());
}

/// Each level played to its end by the input script the bot recorded (tools/bot.py writes it;
/// it ends with a quit once the level has ended): the count-down stores the level's number and
/// the menu opens.
class PlaythroughTest : public ::testing::TestWithParam<int> {};

TEST_P(PlaythroughTest, ScriptPlaysTheLevelToItsEndAndStoresIt) {
    const std::string level = std::to_string(GetParam());
    const std::string dir = freshFolder("playthrough-" + level);
    const std::string script =
        std::string(TARVOLIN_TEST_DATA) + "/../scenarios/playthroughs/" + level + ".txt";
    ASSERT_EQ(run("--scene " + level + " --frames 30000 --input " + script + " --settings-dir " +
                  dir + " --dump " + dir + "/dump.json"),
              0);
    const nlohmann::json dump = readJson(dir + "/dump.json");
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["sceneLoads"], 2) << "the player never died: only the menu was loaded after";
    EXPECT_EQ(dump["scene"], "Menu");
    EXPECT_LT(dump["frames"].get<int>(), 30000) << "the script quits at the level's end";
    EXPECT_EQ(storedLevel(dir), GetParam());

    // The walk crosses yards and rooms: its steps sound the floors it crosses, not only the
    // level-wide ground beneath them all.
    std::set<std::string> floors;
    for (const auto& sound : dump["sounds"]) {
        const std::string clip = sound["clip"];
        for (const char* floor : {"step_wood", "step_gravel", "step_grass"})
            if (clip.find(floor) != std::string::npos) floors.insert(floor);
    }
    EXPECT_GE(floors.size(), 2u) << "every step of the level sounded the same";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, PlaythroughTest, ::testing::Values(1, 2, 3, 4),
                         [](const auto& test) { return "Level" + std::to_string(test.param); });

const nlohmann::json* fieldsOf(const nlohmann::json& object, const std::string& type) {
    for (const auto& component : object["components"])
        if (component["type"] == type) return &component["fields"];
    return nullptr;
}

/// What every shipped level is made of: 6 to 20 enemies (reinforcements counted), walls closing
/// a layout of 500 to 1000 units, the player inside them, and a first minute in which a player
/// who stands still at the start is not killed.
class ShippedLevelTest : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevelTest, EnemiesLayoutAndAQuietStart) {
    const std::string level = std::to_string(GetParam());
    const std::string dir = freshFolder("shipped-" + level);
    // No input is given, so the player stands still for 3000 steps of 0.02 s, the full minute.
    ASSERT_EQ(run("--scene " + level + " --frames 3000 --settings-dir " + dir + " --dump " + dir +
                  "/dump.json"),
              0);
    const nlohmann::json dump = readJson(dir + "/dump.json");
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["sceneLoads"], 1) << "the player standing at the start was killed";

    int enemies = 0;
    // The limits start inside out, so the first wall replaces all four. With no walls the size
    // stays hugely negative and fails the lower bound.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    std::vector<float> player;
    for (const auto& object : dump["objects"]) {
        // The active flag is not looked at, so reinforcements still waiting are counted too.
        if (object["tag"] == "Red team" && fieldsOf(object, "Folow_Point_Control")) ++enemies;
        if (object["tag"] == "Player") player = object["position"].get<std::vector<float>>();
        const nlohmann::json* box = fieldsOf(object, "BoxCollider");
        if (object["tag"] != "Wall" || !box) continue;
        const float x = object["position"][0], y = object["position"][1];
        // The box size is halved because the position is its centre: a wall at x 10 with width 4
        // reaches from 8 to 12. Rotation is not taken into account.
        const float halfW = (*box)["size"][0].get<float>() / 2,
                    halfH = (*box)["size"][1].get<float>() / 2;
        left = std::min(left, x - halfW);
        right = std::max(right, x + halfW);
        bottom = std::min(bottom, y - halfH);
        top = std::max(top, y + halfH);
    }
    EXPECT_GE(enemies, 6);
    EXPECT_LE(enemies, 20);
    // The longer side alone is measured, so a layout of 600 by 400 counts as 600.
    const float size = std::max(right - left, top - bottom);
    EXPECT_GE(size, 500.0f);
    EXPECT_LE(size, 1000.0f);
    // Stops the test before the indexing below if no player was found, as the vector would then be
    // empty.
    ASSERT_EQ(player.size(), 3u);
    EXPECT_TRUE(player[0] > left && player[0] < right && player[1] > bottom && player[1] < top);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, ShippedLevelTest, ::testing::Values(1, 2, 3, 4),
                         [](const auto& test) { return "Level" + std::to_string(test.param); });

/// Continue in the menu opens the level after the stored one, ready to play: its player stands
/// at the start.
class ContinueIntoLevelTest : public ::testing::TestWithParam<int> {};

TEST_P(ContinueIntoLevelTest, MenuContinueOpensTheNextLevel) {
    const int stored = GetParam();
    const std::string dir = freshFolder("continue-" + std::to_string(stored));
    // Both files are written through temporaries that close at the end of their statements, so the
    // contents are on disk before the program starts.
    std::ofstream(dir + "/settings.json") << "{\"ints\": {\"Level\": " << stored << "}}\n";
    std::ofstream(dir + "/input.txt") << "2 click Main_Menu/Continue_Button\n";
    ASSERT_EQ(run("--scene Menu --frames 10 --input " + dir + "/input.txt --settings-dir " + dir +
                  " --dump " + dir + "/dump.json"),
              0);
    const nlohmann::json dump = readJson(dir + "/dump.json");
    ASSERT_TRUE(dump.is_object());
    // The menu must open the level after the stored one: a stored 2 leads to scene "3".
    EXPECT_EQ(dump["scene"], std::to_string(stored + 1));
    bool player = false;
    for (const auto& object : dump["objects"])
        player |= object["tag"] == "Player" && object["active"] == true;
    EXPECT_TRUE(player);
}

INSTANTIATE_TEST_SUITE_P(StoredProgress, ContinueIntoLevelTest, ::testing::Values(1, 2, 3),
                         [](const auto& test) { return "After" + std::to_string(test.param); });

}  // namespace
