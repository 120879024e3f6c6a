#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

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

/// The set-aside copies of corrupt settings files in `dir`, by name.
std::vector<fs::path> setAsideCopies(const std::string& dir) {
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind("settings.json.corrupt-", 0) == 0)
            copies.push_back(entry.path());
    std::sort(copies.begin(), copies.end());
    return copies;
}

TEST(SettingsTest, EveryCorruptFileIsSetAsideUnderItsOwnNameAndDefaultsAreUsed) {
    const std::string dir = testing_support::freshFolder("settings-corrupt");
    const struct {
        const char* name;
        const char* text;
    } cases[] = {{"truncated", "{\"ints\": {\"Level\": 2"},
                 {"wrong kind", "{\"ints\": {\"Level\": \"two\"}}"},
                 {"beyond an int", "{\"ints\": {\"Level\": 4294967296}}"},
                 {"below an int", "{\"ints\": {\"Level\": -2147483649}}"},
                 {"not an object", "[1, 2, 3]"},
                 {"binary", "\x01\x02\xff"}};
    std::set<std::string> texts;
    for (const auto& c : cases) {
        { std::ofstream(fs::path(dir) / "settings.json") << c.text; }
        engine::Log log;
        log.setEcho(false);
        Settings s;
        s.open(dir, &log);
        EXPECT_FALSE(s.hasInt("Level")) << c.name;
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_EQ(log.lines()[0].level, engine::Log::Level::Warning);
        EXPECT_TRUE(s.storing()) << c.name;
        texts.insert(c.text);
        // Each corrupt file is kept beside the earlier ones, none overwritten.
        std::set<std::string> kept;
        for (const fs::path& copy : setAsideCopies(dir)) kept.insert(readFile(copy));
        EXPECT_EQ(kept, texts) << c.name;
        s.setInt("Level", 1);
        Settings again;
        again.open(dir, nullptr);
        EXPECT_EQ(again.getInt("Level"), 1) << c.name;
    }
}

TEST(SettingsTest, LargestAndSmallestIntsAreRead) {
    const std::string dir = testing_support::freshFolder("settings-int-range");
    {
        std::ofstream(fs::path(dir) / "settings.json")
            << R"({"ints": {"a": 2147483647, "b": -2147483648}})";
    }
    Settings s;
    s.open(dir, nullptr);
    EXPECT_EQ(s.getInt("a"), 2147483647);
    EXPECT_EQ(s.getInt("b"), -2147483648);
    EXPECT_TRUE(setAsideCopies(dir).empty());
}

TEST(SettingsTest, UnreadableFileIsReportedAndLeftAloneAndNothingIsStored) {
    const std::string dir = testing_support::freshFolder("settings-unreadable");
    const fs::path file = fs::path(dir) / "settings.json";
    // A folder where the file should be cannot be read by anyone, root included.
    fs::create_directory(file);
    fs::create_directory(file / "keep");
    engine::Log log;
    log.setEcho(false);
    Settings s;
    s.open(dir, &log);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::Log::Level::Error);
    EXPECT_NE(log.lines()[0].text.find(file.string()), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find("folder"), std::string::npos) << log.lines()[0].text;
    EXPECT_FALSE(s.storing());
    s.setInt("Level", 1);
    EXPECT_FALSE(s.save());
    EXPECT_TRUE(fs::is_directory(file / "keep"));
    EXPECT_TRUE(setAsideCopies(dir).empty());
    EXPECT_FALSE(fs::exists(fs::path(dir) / "settings.json.tmp"));
}

TEST(SettingsTest, FileWithoutReadPermissionKeepsItsStoredLevel) {
    if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root from reading";
    const std::string dir = testing_support::freshFolder("settings-no-permission");
    const fs::path file = fs::path(dir) / "settings.json";
    { std::ofstream(file) << R"({"ints": {"Level": 3}})"; }
    fs::permissions(file, fs::perms::none);
    engine::Log log;
    log.setEcho(false);
    Settings s;
    s.open(dir, &log);
    EXPECT_FALSE(s.storing());
    s.setInt("Level", 1);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readFile(file), R"({"ints": {"Level": 3}})");
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines()[0].text.find("Permission denied"), std::string::npos)
        << log.lines()[0].text;
}

TEST(SettingsTest, CorruptFileThatCannotBeSetAsideIsLeftAlone) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
    const std::string dir = testing_support::freshFolder("settings-stuck");
    const fs::path file = fs::path(dir) / "settings.json";
    { std::ofstream(file) << "{broken"; }
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    engine::Log log;
    log.setEcho(false);
    Settings s;
    s.open(dir, &log);
    EXPECT_FALSE(s.storing());
    EXPECT_FALSE(s.save());
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(readFile(file), "{broken");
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
    // The message names the step that failed and its own cause, not a later clean-up's.
    EXPECT_NE(log.lines().back().text.find("cannot create the temporary file: Is a directory"),
              std::string::npos)
        << log.lines().back().text;
    EXPECT_EQ(s.failedSaves(), 2);
    EXPECT_FALSE(s.saveError().empty());
    fs::remove(fs::path(dir) / "settings.json.tmp");
    EXPECT_TRUE(s.save());
    EXPECT_TRUE(s.saveError().empty());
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

/// Sets or clears an environment variable for the life of a test, then puts it back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedVariable() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SettingsTest, DefaultFolderFollowsTheBaseDirectoryRules) {
    const struct {
        const char* xdg;
        const char* home;
        const char* folder;
    } cases[] = {
        {"/tmp/xdg-test", "/home/player", "/tmp/xdg-test/tarvolin"},
        {nullptr, "/home/player", "/home/player/.local/share/tarvolin"},
        {"", "/home/player", "/home/player/.local/share/tarvolin"},
        {"relative/data", "/home/player", "/home/player/.local/share/tarvolin"},
        {"relative/data", nullptr, ""},
        {nullptr, "", ""},
        {nullptr, "home-in-here", ""},
    };
    for (const auto& c : cases) {
        const ScopedVariable xdg("XDG_DATA_HOME", c.xdg);
        const ScopedVariable home("HOME", c.home);
        EXPECT_EQ(Settings::defaultFolder(), c.folder)
            << "XDG_DATA_HOME " << (c.xdg ? c.xdg : "unset") << ", HOME "
            << (c.home ? c.home : "unset");
    }
}

TEST(SettingsTest, NoFolderToStoreInStoresNothingAnywhere) {
    const fs::path here = testing_support::freshFolder("settings-nowhere");
    const fs::path before = fs::current_path();
    fs::current_path(here);
    engine::Log log;
    log.setEcho(false);
    Settings s;
    s.open("", &log);
    s.setInt("Level", 3);
    fs::current_path(before);
    EXPECT_FALSE(s.storing());
    EXPECT_EQ(s.getInt("Level"), 3) << "the run keeps its values";
    EXPECT_TRUE(fs::is_empty(here)) << "nothing is written into the current folder";
    EXPECT_FALSE(log.lines().empty()) << "the player is told that nothing is stored";
}

}  // namespace
