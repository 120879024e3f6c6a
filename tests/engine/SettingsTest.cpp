#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>
#include <fstream>

#include "engine/content/Settings.h"
#include "engine/core/Log.h"
#include "support/TestEngine.h"

using engine::Settings;
namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SettingsTest, ValuesSurviveARoundTrip) {
    const std::string dir = testing_support::freshFolder("settings-roundtrip");
    {
        Settings s;
        s.open(dir, nullptr);
        EXPECT_EQ(s.getInt("Level", -1), -1);
        s.setInt("Level", 3);
        s.setEffectsVolume(0.25f);
        s.setFullscreen(true);
        s.setInputScheme("touch");
    }
    Settings again;
    again.open(dir, nullptr);
    EXPECT_TRUE(again.hasInt("Level"));
    EXPECT_EQ(again.getInt("Level"), 3);
    EXPECT_FLOAT_EQ(again.effectsVolume(), 0.25f);
    EXPECT_TRUE(again.fullscreen());
    EXPECT_EQ(again.inputScheme(), "touch");
}

TEST(SettingsTest, CorruptFileIsSetAsideWithAWarningAndDefaultsAreUsed) {
    const std::string dir = testing_support::freshFolder("settings-corrupt");
    const struct {
        const char* name;
        const char* text;
    } cases[] = {{"truncated", "{\"ints\": {\"Level\": 2"},
                 {"wrong kind", "{\"ints\": {\"Level\": \"two\"}}"},
                 {"not an object", "[1, 2, 3]"},
                 {"binary", "\x01\x02\xff"}};
    for (const auto& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        { std::ofstream(fs::path(dir) / "settings.json") << c.text; }
        engine::Log log;
        log.setEcho(false);
        Settings s;
        s.open(dir, &log);
        EXPECT_FALSE(s.hasInt("Level")) << c.name;
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_EQ(log.lines()[0].level, engine::Log::Level::Warning);
        EXPECT_EQ(readFile(fs::path(dir) / "settings.json.corrupt"), c.text) << c.name;
        s.setInt("Level", 1);
        Settings again;
        again.open(dir, nullptr);
        EXPECT_EQ(again.getInt("Level"), 1) << c.name;
    }
}

TEST(SettingsTest, FailedWriteLeavesTheStoredFileIntact) {
    const std::string dir = testing_support::freshFolder("settings-blocked");
    Settings s;
    engine::Log log;
    log.setEcho(false);
    s.open(dir, &log);
    s.setInt("Level", 2);
    const std::string before = readFile(fs::path(dir) / "settings.json");
    // A folder where the temporary file must go makes the write fail, even for root.
    fs::create_directory(fs::path(dir) / "settings.json.tmp");
    s.setInt("Level", 4);
    EXPECT_FALSE(s.save());
    EXPECT_EQ(readFile(fs::path(dir) / "settings.json"), before);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().back().level, engine::Log::Level::Error);
    fs::remove(fs::path(dir) / "settings.json.tmp");
    EXPECT_TRUE(s.save());
    Settings again;
    again.open(dir, nullptr);
    EXPECT_EQ(again.getInt("Level"), 4);
}

TEST(SettingsTest, WriteReplacesTheFileWholeWithNoTemporaryLeft) {
    const std::string dir = testing_support::freshFolder("settings-atomic");
    Settings s;
    s.open(dir, nullptr);
    for (int i = 0; i < 20; ++i) s.setInt("Level", i);
    EXPECT_FALSE(fs::exists(fs::path(dir) / "settings.json.tmp"));
    Settings again;
    again.open(dir, nullptr);
    EXPECT_EQ(again.getInt("Level"), 19);
}

TEST(SettingsTest, DefaultFolderFollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(Settings::defaultFolder(), "/tmp/xdg-test/tarvolin");
    ::unsetenv("XDG_DATA_HOME");
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    if (!home.empty()) {
        EXPECT_EQ(Settings::defaultFolder(), home + "/.local/share/tarvolin");
    }
    if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

}  // namespace
