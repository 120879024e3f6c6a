/*
 * Checks that settings stored in a folder survive restarts, damaged or unreadable files, failing
 * writes, and other games saving at the same time. A typical test takes a fresh folder, puts a
 * settings.json there or none, opens a Settings on it, changes values and opens a second Settings
 * to see what reached the disk. The setters store at once, so no explicit save is needed before
 * the second one opens. A Log with its echo off catches the messages where they matter; elsewhere
 * null is passed. Permission cases run as an unprivileged user, and one test forks processes and
 * kills them while they save.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/content/Settings.h"
#include "engine/core/Log.h"
#include "support/TestEngine.h"
#include "support/Unprivileged.h"

using engine::Settings;
namespace fs = std::filesystem;

namespace {

// Reads the exact bytes, since the tests compare damaged contents too. A file that cannot be
// opened gives an empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SettingsTest, ValuesSurviveARoundTrip) {
    const std::string dir = testing_support::freshFolder("settings-roundtrip");
    {
        // This instance is gone before the next opens, so the values checked below can have come
        // just from the file.
        Settings s;
        s.open(dir, nullptr);
        EXPECT_EQ(s.getInt("Level", -1), -1);
        s.setInt("Level", 3);
        s.setEffectsVolume(0.25f);
        s.setFullscreen(true);
        s.setInputScheme("touch");
        s.setLanguage("de");
    }
    Settings again;
    again.open(dir, nullptr);
    EXPECT_EQ(again.language(), "de");
    EXPECT_TRUE(again.hasInt("Level"));
    EXPECT_EQ(again.getInt("Level"), 3);
    EXPECT_FLOAT_EQ(again.effectsVolume(), 0.25f);
    EXPECT_TRUE(again.fullscreen());
    EXPECT_EQ(again.inputScheme(), "touch");
}

/// The set-aside copies of corrupt settings files in `dir`, by name.
std::vector<fs::path> setAsideCopies(const std::string& dir) {
    std::vector<fs::path> copies;
    // rfind() with position 0 matches at the start of the name alone. The folder lists its entries
    // in no fixed order, hence the sort.
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind("settings.json.corrupt-", 0) == 0)
            copies.push_back(entry.path());
    std::sort(copies.begin(), copies.end());
    return copies;
}

TEST(SettingsTest, EveryCorruptFileIsSetAsideUnderItsOwnNameAndDefaultsAreUsed) {
    const std::string dir = testing_support::freshFolder("settings-corrupt");
    // 4294967296 is 2 to the power of 32 and would become 0 if cut to 32 bits; -2147483649 is one
    // below the smallest int. Both must be refused instead of wrapped.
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
    // The folder is shared by the rounds, so the copies pile up: after the third case three must
    // be there. The set of their contents has to equal the set of texts written so far.
    for (const auto& c : cases) {
        { std::ofstream(fs::path(dir) / "settings.json") << c.text; }
        engine::Log log;
        log.setEcho(false);
        Settings s;
        s.open(dir, &log);
        EXPECT_FALSE(s.hasInt("Level")) << c.name;
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_EQ(log.lines()[0].level, engine::Log::Level::Warning);
        // With the corrupt file moved out of the way, its name is free again and storing can go
        // on.
        EXPECT_TRUE(s.storing()) << c.name;
        texts.insert(c.text);
        // Each corrupt file is kept beside the earlier ones, none overwritten.
        std::set<std::string> kept;
        for (const fs::path& copy : setAsideCopies(dir)) kept.insert(readFile(copy));
        EXPECT_EQ(kept, texts) << c.name;
        // Leaves a good file behind, which the next round overwrites with its own corrupt text.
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
    // The limits themselves are valid. Together with the values one beyond them in the corrupt
    // cases, this fixes the range at both ends.
    EXPECT_EQ(s.getInt("a"), 2147483647);
    EXPECT_EQ(s.getInt("b"), -2147483648);
    EXPECT_TRUE(setAsideCopies(dir).empty());
}

TEST(SettingsTest, UnreadableFileIsReportedAndLeftAloneAndNothingIsStored) {
    const std::string dir = testing_support::freshFolder("settings-unreadable");
    const fs::path file = fs::path(dir) / "settings.json";
    // A folder where the file should be cannot be read by anyone, root included.
    fs::create_directory(file);
    // Shows at the end that the folder was neither replaced, nor moved aside, nor emptied.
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
    // The value can be set for this run, but nothing may be written in place of what could not be
    // read.
    s.setInt("Level", 1);
    EXPECT_FALSE(s.save());
    EXPECT_TRUE(fs::is_directory(file / "keep"));
    EXPECT_TRUE(setAsideCopies(dir).empty());
    EXPECT_FALSE(fs::exists(fs::path(dir) / "settings.json.tmp"));
}

TEST(SettingsTest, FileWithoutReadPermissionKeepsItsStoredLevel) {
    const std::string dir = testing_support::freshFolder("settings-no-permission");
    const fs::path file = fs::path(dir) / "settings.json";
    { std::ofstream(file) << R"({"ints": {"Level": 3}})"; }
    // The file has to belong to the unprivileged user, and the checks must run as that user,
    // because root could read it whatever its permissions are.
    testing_support::ownAsUnprivileged({dir, file});
    fs::permissions(file, fs::perms::none);
    testing_support::runUnprivileged([&] {
        engine::Log log;
        log.setEcho(false);
        Settings s;
        s.open(dir, &log);
        EXPECT_FALSE(s.storing());
        s.setInt("Level", 1);
        ASSERT_FALSE(log.lines().empty());
        EXPECT_NE(log.lines()[0].text.find("Permission denied"), std::string::npos)
            << log.lines()[0].text;
    });
    // Gives the right to read back, so that the test itself can look at the file. Its text must be
    // the same to the byte although Level was set to 1 meanwhile.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readFile(file), R"({"ints": {"Level": 3}})");
}

TEST(SettingsTest, CorruptFileThatCannotBeSetAsideIsLeftAlone) {
    const std::string dir = testing_support::freshFolder("settings-stuck");
    const fs::path file = fs::path(dir) / "settings.json";
    { std::ofstream(file) << "{broken"; }
    testing_support::ownAsUnprivileged({dir, file});
    // The folder can be listed and its file read, but without the right to write nothing in it can
    // be renamed or created. So the corruption is noticed while setting the file aside fails.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    testing_support::runUnprivileged([&] {
        engine::Log log;
        log.setEcho(false);
        Settings s;
        s.open(dir, &log);
        EXPECT_FALSE(s.storing());
        EXPECT_FALSE(s.save());
    });
    // Writing is allowed again so that the folder can be cleared later.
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
    const fs::path blocked = fs::path(dir) / ("settings.json.tmp-" + std::to_string(::getpid()));
    fs::create_directory(blocked);
    s.setInt("Level", 4);
    EXPECT_FALSE(s.save());
    EXPECT_EQ(readFile(fs::path(dir) / "settings.json"), before);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().back().level, engine::Log::Level::Error);
    // The message names the step that failed and its own cause, not a later clean-up's.
    EXPECT_NE(log.lines().back().text.find("cannot create the temporary file: Is a directory"),
              std::string::npos)
        << log.lines().back().text;
    // One failure from the save inside setInt() and one from the explicit save().
    EXPECT_EQ(s.failedSaves(), 2);
    EXPECT_FALSE(s.saveError().empty());
    fs::remove(blocked);
    // The failed saves did not lose the value: 4 was still held in memory, so one save after the
    // obstacle is gone stores it and clears the error.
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
    // What a game killed while saving left behind goes with the next save.
    { std::ofstream(fs::path(dir) / "settings.json.tmp-999999") << "{\"ints\": {"; }
    // Stores twenty times over, so a temporary file left by any of these saves would be seen
    // below, as would the one planted above.
    for (int i = 0; i < 20; ++i) s.setInt("Level", i);
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    Settings again;
    again.open(dir, nullptr);
    EXPECT_EQ(again.getInt("Level"), 19);
}

// Writes the bytes unchanged. The stream is a temporary and closes at the end of the statement, so
// the text is in the file before a Settings opens it.
void writeText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

TEST(SettingsTest, EntriesOfTheWrongKindAreDroppedAndTheRestKept) {
    // The last field is a piece of the warning that names what was dropped. In the byte cases,
    // 0xff cannot occur in UTF-8, and 0xc3 announces a second byte but is followed by the closing
    // quote.
    const struct {
        const char* name;
        std::string text;
        const char* dropped;
    } cases[] = {
        {"a real among the ints", R"({"ints": {"Level": 3, "Best": 1.5}})", "ints.Best"},
        {"an int too large", R"({"ints": {"Best": 4294967296, "Level": 3}})", "ints.Best"},
        {"ints not an object", R"({"ints": [3], "effectsVolume": 0.5})", "ints ("},
        {"a bad byte in a string", "{\"ints\": {\"Level\": 3}, \"inputScheme\": \"to\xffuch\"}",
         "inputScheme"},
        {"a bad byte in a name", "{\"ints\": {\"Level\": 3, \"B\xc3\": 1}}", "ints (a name"},
        {"fullscreen not a flag", R"({"ints": {"Level": 3}, "fullscreen": "yes"})", "fullscreen"},
        {"captions not a flag", R"({"ints": {"Level": 3}, "captions": 1})", "captions"},
        {"colours not a flag", R"({"ints": {"Level": 3}, "colourSafe": "on"})", "colourSafe"},
        {"a language not a code", R"({"ints": {"Level": 3}, "language": "../de"})", "language"},
        {"a language not a string", R"({"ints": {"Level": 3}, "language": 7})", "language"},
    };
    for (const auto& c : cases) {
        const std::string dir = testing_support::freshFolder("settings-partly-good");
        writeText(fs::path(dir) / "settings.json", c.text);
        engine::Log log;
        log.setEcho(false);
        Settings s;
        s.open(dir, &log);
        // Here the whole ints object is dropped and Level with it, so another entry has to prove
        // that the rest was kept.
        if (std::string(c.name) == "ints not an object") {
            EXPECT_FLOAT_EQ(s.effectsVolume(), 0.5f) << c.name;
        } else {
            EXPECT_EQ(s.getInt("Level"), 3) << c.name;
            EXPECT_FALSE(s.hasInt("Best")) << c.name;
        }
        // The cases either leave the scheme out or give it a bad byte, so the default must stand
        // in each of them.
        EXPECT_EQ(s.inputScheme(), "desktop") << c.name;
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_NE(log.lines()[0].text.find(c.dropped), std::string::npos) << log.lines()[0].text;
        // The file as it was is kept; the good values are stored at once, so the next start
        // finds them without another warning.
        const std::vector<fs::path> copies = setAsideCopies(dir);
        ASSERT_EQ(copies.size(), 1u) << c.name;
        EXPECT_EQ(readFile(copies[0]), c.text) << c.name;
        // A second start on the same folder: it must see the same Level and log nothing, as the
        // repaired file was already stored.
        engine::Log again;
        again.setEcho(false);
        Settings next;
        next.open(dir, &again);
        EXPECT_EQ(next.getInt("Level"), s.getInt("Level")) << c.name;
        EXPECT_TRUE(again.lines().empty()) << c.name;
    }
}

TEST(SettingsTest, SavingKeepsWhatAnotherGameStoredMeanwhile) {
    const std::string dir = testing_support::freshFolder("settings-two-games");
    writeText(fs::path(dir) / "settings.json",
              R"({"ints": {"Level": 3}, "windowSize": [800, 600]})");
    // Both read Level 3. Then other stores Level 4 and Best1, and stale changes just its volume.
    // Had stale written out all it held, Level would fall back to 3 and Best1 would vanish, so a
    // save has to start from the file as it is now and add its own changes.
    Settings stale, other;
    stale.open(dir, nullptr);
    other.open(dir, nullptr);
    other.setInt("Level", 4);
    other.setInt("Best1", 90);
    stale.setEffectsVolume(0.25f);  // knows nothing of Level 4
    EXPECT_EQ(stale.getInt("Level"), 4) << "the merged values become the game's own";
    Settings after;
    after.open(dir, nullptr);
    EXPECT_EQ(after.getInt("Level"), 4);
    EXPECT_EQ(after.getInt("Best1"), 90);
    EXPECT_FLOAT_EQ(after.effectsVolume(), 0.25f);
    // An entry of a newer version stays as it was.
    EXPECT_NE(readFile(fs::path(dir) / "settings.json").find("\"windowSize\""), std::string::npos);
}

TEST(SettingsTest, AStoredLanguageCodeIsReadAndAnythingElseDropped) {
    // Two or three small letters pass; a longer word, capitals and a number do not. The last field
    // also says whether the file was left in place, as dropping an entry sets a copy of the old
    // file aside.
    const struct {
        const char* stored;
        const char* read;
        bool kept;
    } cases[] = {
        {R"("de")", "de", true}, {R"("fil")", "fil", true}, {R"("deutsch")", "", false},
        {R"("DE")", "", false},  {R"(7)", "", false},
    };
    for (const auto& c : cases) {
        const std::string dir = testing_support::freshFolder("settings-language");
        writeText(fs::path(dir) / "settings.json",
                  std::string(R"({"ints": {"Level": 2}, "language": )") + c.stored + "}");
        engine::Log log;
        log.setEcho(false);
        Settings s;
        s.open(dir, &log);
        EXPECT_EQ(s.language(), c.read) << c.stored;
        // A bad language must not take the other entries with it.
        EXPECT_EQ(s.getInt("Level"), 2) << c.stored;
        EXPECT_EQ(setAsideCopies(dir).empty(), c.kept) << c.stored;
    }
}

TEST(SettingsTest, CaptionsAndColoursAreStoredAndMergedEachOnItsOwn) {
    const std::string dir = testing_support::freshFolder("settings-captions-colours");
    Settings first, second;
    first.open(dir, nullptr);
    second.open(dir, nullptr);
    EXPECT_FALSE(first.captions());
    EXPECT_FALSE(first.colourSafe());
    first.setCaptions(true);
    // The file already holds captions as true while this instance still has false. Just the entry
    // it changed itself may be written over the file's.
    second.setColourSafe(true);  // knows nothing of the captions the first game switched on
    EXPECT_TRUE(second.captions()) << "the merged values become the game's own";
    Settings after;
    after.open(dir, nullptr);
    EXPECT_TRUE(after.captions());
    EXPECT_TRUE(after.colourSafe());
    // Off is also the default. It must still be stored as a change, or the merge would bring back
    // the true in the file.
    after.setCaptions(false);
    Settings last;
    last.open(dir, nullptr);
    EXPECT_FALSE(last.captions());
    EXPECT_TRUE(last.colourSafe());
}

TEST(SettingsTest, ALevelThisGameStoresIsStoredEvenWhenLower) {
    // Progress is not a maximum: an earlier level finished again stores its own number.
    for (const int stored : {2, 3}) {
        const std::string dir = testing_support::freshFolder("settings-lower-level");
        writeText(fs::path(dir) / "settings.json", R"({"ints": {"Level": 3}})");
        Settings first, second;
        first.open(dir, nullptr);
        second.open(dir, nullptr);
        // Puts 4 in the file while the first game still holds 3. Neither taking the larger number
        // nor skipping a value equal to the one read would pass: the file must end with 2 in one
        // round and 3 in the other.
        second.setInt("Level", 4);
        first.setInt("Level", stored);  // the same value it read counts as stored, too
        Settings after;
        after.open(dir, nullptr);
        EXPECT_EQ(after.getInt("Level"), stored);
    }
}

TEST(SettingsTest, ASettingsFileThatIsALinkIsFollowed) {
    const std::string dir = testing_support::freshFolder("settings-link");
    const fs::path real = fs::path(dir) / "kept" / "real.json";
    fs::create_directories(real.parent_path());
    writeText(real, R"({"ints": {"Level": 2}})");
    // A relative target is resolved from the link's own folder, not from the current one.
    fs::create_symlink("kept/real.json", fs::path(dir) / "settings.json");
    Settings s;
    s.open(dir, nullptr);
    EXPECT_EQ(s.getInt("Level"), 2);
    s.setInt("Level", 3);
    // Renaming a new file over the link itself would turn it into a plain file and leave the real
    // one at Level 2.
    EXPECT_TRUE(fs::is_symlink(fs::path(dir) / "settings.json")) << "the link stays a link";
    Settings again;
    again.open(dir, nullptr);
    EXPECT_EQ(again.getInt("Level"), 3);
    // The search depends on how the file is laid out, with one space after the colon; the test
    // with two processes below does so too.
    EXPECT_NE(readFile(real).find("\"Level\": 3"), std::string::npos);
}

/// Runs `body` in a child process that dies with the test; the child never returns.
template <class Body>
pid_t startChild(Body body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Afterwards the child leaves through _exit, so it neither goes on with the test run nor
        // flushes output buffers copied from the parent.
        body();
        ::_exit(0);
    }
    return pid;
}

/// Waits for one byte on `fd`; false after `seconds`.
bool awaitSignal(int fd, int seconds) {
    // The timeout is in milliseconds. The test keeps its own write ends open, so a child that dies
    // without a signal is noticed by the time running out and not by a hang-up.
    pollfd ready{fd, POLLIN, 0};
    char byte = 0;
    return ::poll(&ready, 1, seconds * 1000) == 1 && ::read(fd, &byte, 1) == 1;
}

// Two processes save different volumes while one of them has read an older Level, and both are
// killed at a random moment. What must hold is that the file is whole at any time and that Level
// 4, once stored, is not lost to a stale value or a broken write.
TEST(SettingsTest, TwoGamesSavingInALoopAndKilledNeverLoseTheHigherLevel) {
    // A fixed seed makes the series of delays repeatable from run to run.
    std::mt19937 random(7);
    constexpr int kRounds = 12;
    constexpr int kMostSaves = 5000;  // a child that outlives its round stops by itself
    for (int round = 0; round < kRounds; ++round) {
        const std::string dir = testing_support::freshFolder("settings-two-processes");
        writeText(fs::path(dir) / "settings.json", R"({"ints": {"Level": 3}})");
        // One pipe tells that the stale game has opened its settings, the other that Level 4 is
        // stored.
        int opened[2], stored[2];
        ASSERT_EQ(::pipe(opened), 0);
        ASSERT_EQ(::pipe(stored), 0);
        // The stale game read Level 3 and keeps saving its volume.
        const pid_t stale = startChild([&] {
            Settings s;
            s.open(dir, nullptr);
            (void)!::write(opened[1], "o", 1);
            // With 200 microseconds of sleep per round, 5000 rounds last at least a second, well
            // past the 40 ms after which the children are killed at the latest.
            for (int i = 0; i < kMostSaves; ++i) {
                s.setEffectsVolume(static_cast<float>(i % 10) / 10);
                ::usleep(200);  // a player changes a setting now and then, not all the time
            }
        });
        // The second game may not start earlier: if it stored 4 first, the stale one would read 4
        // as well and the test would show nothing.
        ASSERT_TRUE(awaitSignal(opened[0], 30));
        // The other finishes level 4, then keeps saving too.
        const pid_t finisher = startChild([&] {
            Settings s;
            s.open(dir, nullptr);
            s.setInt("Level", 4);
            if (!s.saveError().empty()) ::_exit(1);  // no signal: the round fails
            (void)!::write(stored[1], "s", 1);
            for (int i = 0; i < kMostSaves; ++i) {
                s.setAmbienceVolume(static_cast<float>(i % 10) / 10);
                ::usleep(200);  // a player changes a setting now and then, not all the time
            }
        });
        // From this signal on Level 4 is on the disk, so a read without it is a failure and not
        // just early.
        ASSERT_TRUE(awaitSignal(stored[0], 30));
        // Meanwhile every read finds a whole file with the level in it.
        const auto until = std::chrono::steady_clock::now() +
                           std::chrono::milliseconds(std::uniform_int_distribution(0, 40)(random));
        // Reads race with both writers, so a file that was emptied and rewritten in place would
        // sooner or later be seen half done. The wait of 0 to 40 ms moves the kills to different
        // points of a save.
        while (std::chrono::steady_clock::now() < until) {
            const std::string text = readFile(fs::path(dir) / "settings.json");
            ASSERT_NE(text.find("\"Level\": 4"), std::string::npos)
                << "round " << round << ": " << text;
        }
        ::kill(stale, SIGKILL);
        ::kill(finisher, SIGKILL);
        ::waitpid(stale, nullptr, 0);
        ::waitpid(finisher, nullptr, 0);
        // Both children have been waited for, so no one writes to the folder any more while it is
        // checked.
        for (const int fd : {opened[0], opened[1], stored[0], stored[1]}) ::close(fd);
        engine::Log log;
        log.setEcho(false);
        Settings after;
        after.open(dir, &log);
        EXPECT_EQ(after.getInt("Level"), 4) << "round " << round;
        // A save cut short may leave a temporary file, but the next start must not complain about
        // it. The message reads lines()[0] just when the check fails, that is when there is a
        // line.
        EXPECT_TRUE(log.lines().empty()) << "round " << round << ": " << log.lines()[0].text;
        EXPECT_TRUE(setAsideCopies(dir).empty()) << "round " << round;
    }
}

/// Sets or clears an environment variable for the life of a test, then puts it back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        // Copied into a string because the pointer from getenv() may not stay valid once the
        // variable is set again.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // An empty optional means that the variable did not exist. It is then removed again, since
    // unset and empty are different states.
    ~ScopedVariable() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // A copy would put the old value back a second time, possibly while the other is still in use.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // The pointer is kept, not the text, so the name must outlive the object; the string literals
    // used below do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SettingsTest, DefaultFolderFollowsTheBaseDirectoryRules) {
    // XDG_DATA_HOME counts if it is an absolute path; unset, empty or relative, it gives way to
    // .local/share under HOME. HOME must be absolute too, otherwise the result is an empty string.
    // A null pointer here stands for an unset variable.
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
        // Both variables are set anew per case and put back at the end of the round, so a case
        // does not see the values of the one before.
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
    // A path built from an empty folder name would be relative and land in the current folder, so
    // that is moved to an empty one where a stray file would show.
    fs::current_path(here);
    engine::Log log;
    log.setEcho(false);
    Settings s;
    // An empty name is what defaultFolder() returns when the environment offers no usable folder.
    s.open("", &log);
    s.setInt("Level", 3);
    // The current folder belongs to the whole process, so it is put back for the tests that
    // follow.
    fs::current_path(before);
    EXPECT_FALSE(s.storing());
    EXPECT_EQ(s.getInt("Level"), 3) << "the run keeps its values";
    EXPECT_TRUE(fs::is_empty(here)) << "nothing is written into the current folder";
    EXPECT_FALSE(log.lines().empty()) << "the player is told that nothing is stored";
}

}  // namespace
