#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/TestEngine.h"

namespace {

using testing_support::freshFolder;

nlohmann::json readJson(const std::string& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

int storedLevel(const std::string& settingsDir) {
    const nlohmann::json doc = readJson(settingsDir + "/settings.json");
    return doc.is_object() && doc.contains("ints") ? doc["ints"].value("Level", -1) : -1;
}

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
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, PlaythroughTest, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

/// Continue in the menu opens the level after the stored one, ready to play: its player stands
/// at the start.
class ContinueIntoLevelTest : public ::testing::TestWithParam<int> {};

TEST_P(ContinueIntoLevelTest, MenuContinueOpensTheNextLevel) {
    const int stored = GetParam();
    const std::string dir = freshFolder("continue-" + std::to_string(stored));
    std::ofstream(dir + "/settings.json") << "{\"ints\": {\"Level\": " << stored << "}}\n";
    std::ofstream(dir + "/input.txt") << "2 click Main_Menu/Continue_Button\n";
    ASSERT_EQ(run("--scene Menu --frames 10 --input " + dir + "/input.txt --settings-dir " + dir +
                  " --dump " + dir + "/dump.json"),
              0);
    const nlohmann::json dump = readJson(dir + "/dump.json");
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["scene"], std::to_string(stored + 1));
    bool player = false;
    for (const auto& object : dump["objects"])
        player |= object["tag"] == "Player" && object["active"] == true;
    EXPECT_TRUE(player);
}

INSTANTIATE_TEST_SUITE_P(StoredProgress, ContinueIntoLevelTest, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "After" + std::to_string(info.param); });

}  // namespace
