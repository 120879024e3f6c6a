/*
 * Checks how the figures of one run become a rating, a hit rate and a level's bests, and how
 * Settings keeps those bests in settings.json. The figure tests are plain calls without a file.
 * Each settings test starts in a folder from testing_support::freshFolder, and the round trips
 * open that folder again with another Settings, so the values they assert have gone through the
 * file. The tests for broken input write settings.json by hand, open it with a Log and compare
 * what was kept, what was dropped and the one warning.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/Settings.h"
#include "engine/core/Log.h"
#include "engine/core/MissionFigures.h"
#include "support/TestEngine.h"

using engine::MissionFigures;
using engine::MissionRating;
using engine::Settings;
namespace fs = std::filesystem;

namespace {

// Binary mode leaves the line ends as they are on disk, so the result can be compared byte for
// byte with what writeText stored. A file that can't be opened gives an empty string and no
// exception.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// the caller opens the folder with Settings.
void writeText(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

std::vector<fs::path> setAsideCopies(const std::string& dir) {
    std::vector<fs::path> copies;
    // rfind with position 0 tries the start of the name alone, which makes it a starts-with test:
    // settings.json itself is passed over and only names with the suffix count. Directory order is
    // unspecified, so the caller asserts that there is one copy before reading copies[0].
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind("settings.json.corrupt-", 0) == 0)
            copies.push_back(entry.path());
    return copies;
}

TEST(MissionFiguresTest, TheRatingFollowsSightingsAndTheAlarm) {
    const struct {
        int seen;
        bool alarm;
        MissionRating rating;
    } cases[] = {{0, false, MissionRating::Ghost},
                 {3, false, MissionRating::Silent},
                 {0, true, MissionRating::Loud},
                 {5, true, MissionRating::Loud}};
    // The alarm outweighs the sightings: 0 seen with the alarm is as Loud as 5 seen with it.
    // Without the alarm a single sighting count above 0 is what separates Silent from Ghost.
    for (const auto& c : cases) {
        const MissionFigures run{.alarm = c.alarm, .timesSeen = c.seen};
        EXPECT_EQ(engine::ratingOf(run), c.rating) << c.seen << " " << c.alarm;
        // The name has to lead back to the same rating, because the settings file stores the
        // rating as its name.
        EXPECT_EQ(engine::ratingFromName(engine::ratingName(c.rating)), c.rating);
    }
    // Names match by exact case; an unknown one gives an empty optional, not some default rating.
    EXPECT_FALSE(engine::ratingFromName("ghost").has_value());
}

TEST(MissionFiguresTest, HitRateIsInWholePercentAndNoneWithoutAShot) {
    // No shot means no value, which keeps such a run apart from one that fired and missed with 0
    // percent.
    EXPECT_FALSE(engine::accuracyOf(MissionFigures{}).has_value());
    // 2 of 3 is 66.67 percent, so 67 shows rounding to the nearest whole number; cutting off would
    // give 66.
    EXPECT_EQ(engine::accuracyOf({.shotsFired = 3, .shotsHit = 2}), 67);
    // 9 hits from 4 shots would come to 225 percent and is capped at 100.
    EXPECT_EQ(engine::accuracyOf({.shotsFired = 4, .shotsHit = 9}), 100) << "never above all";
}

TEST(MissionFiguresTest, EachBestIsTakenFromTheRunThatDidItBest) {
    // The first run is the faster one and threw no grenade, but it raised the alarm, so it starts
    // as Loud and not quiet with 9 of 10 hits, 90 percent.
    engine::MissionBest best = engine::MissionBest::of({.seconds = 80,
                                                        .kills = 2,
                                                        .shotsFired = 10,
                                                        .shotsHit = 9,
                                                        .alarm = true,
                                                        .timesSeen = 4,
                                                        .grenades = 0});
    // This run is better in kills, alarm and sightings, worse in time and grenades, and has no hit
    // rate at all. Taking either run whole would fail at least one check below.
    best.improve({.seconds = 200,
                  .kills = 6,
                  .shotsFired = 0,
                  .alarm = false,
                  .timesSeen = 1,
                  .grenades = 3});
    EXPECT_FLOAT_EQ(best.seconds, 80);
    EXPECT_EQ(best.kills, 6);
    EXPECT_EQ(best.accuracy, 90) << "a run without a shot keeps the hit rate";
    EXPECT_TRUE(best.quiet);
    EXPECT_EQ(best.timesSeen, 1);
    EXPECT_EQ(best.grenades, 0);
    // One sighting and no alarm make the second run Silent, which beats the Loud of the first.
    EXPECT_EQ(best.rating, MissionRating::Silent);
}

TEST(MissionSettingsTest, FinishedLevelsAndTheirBestsSurviveAndLeaveTheProgressAlone) {
    const std::string dir = testing_support::freshFolder("missions-roundtrip");
    {
        // The inner scope ends this Settings before the next one opens the folder, so nothing can
        // be carried over in memory.
        Settings s;
        s.open(dir, nullptr);
        s.setInt("Level", 3);
        s.recordMission("2", {.seconds = 95.126f,
                              .kills = 4,
                              .shotsFired = 20,
                              .shotsHit = 5,
                              .alarm = true,
                              .timesSeen = 2});
        // Slower than 95.126 seconds, with fewer kills and no shot, but unseen and without the
        // alarm: it may improve the rating, the quiet flag and the sightings, while time, kills
        // and the 5 of 20 hits stay with the first run.
        s.recordMission("2", {.seconds = 140, .kills = 1, .timesSeen = 0});
        s.setDifficulty("veteran");
    }
    Settings again;
    again.open(dir, nullptr);
    EXPECT_EQ(again.getInt("Level"), 3) << "a finished level is not the progress";
    EXPECT_TRUE(again.finished("2"));
    EXPECT_FALSE(again.finished("1"));
    ASSERT_NE(again.best("2"), nullptr);
    // Times are kept to hundredths: 95.126 comes back as 95.13. The tolerance of 0.001 is narrower
    // than the 0.004 between the two, so an unrounded time would fail.
    EXPECT_NEAR(again.best("2")->seconds, 95.13f, 0.001f);
    EXPECT_EQ(again.best("2")->kills, 4);
    EXPECT_EQ(again.best("2")->accuracy, 25);
    EXPECT_EQ(again.best("2")->rating, MissionRating::Ghost);
    EXPECT_TRUE(again.best("2")->quiet);
    EXPECT_EQ(again.best("1"), nullptr);
    EXPECT_EQ(again.difficulty(), "veteran");
}

TEST(MissionSettingsTest, TwoGamesFinishingDifferentLevelsKeepBoth) {
    const std::string dir = testing_support::freshFolder("missions-two-games");
    // Both are open before either records, so neither has seen the other's level. The later save
    // must therefore take in what the file holds by then; writing out only its own memory would
    // lose level 1.
    Settings first, second;
    first.open(dir, nullptr);
    second.open(dir, nullptr);
    first.recordMission("1", {.seconds = 60});
    second.recordMission("3", {.seconds = 70});
    Settings after;
    after.open(dir, nullptr);
    EXPECT_TRUE(after.finished("1"));
    EXPECT_TRUE(after.finished("3"));
    ASSERT_NE(after.best("1"), nullptr);
    ASSERT_NE(after.best("3"), nullptr);
}

// A broken or hostile entry costs that entry alone: the other levels' bests, every finished
// level, the progress and the other settings stay, and the warning names the file and the field.
TEST(MissionSettingsTest, ABrokenEntryIsReportedAndCostsNothingElse) {
    const std::string good = R"("1": {"seconds": 61.5, "kills": 3, "timesSeen": 0, "grenades": 1,
                                      "quiet": true, "rating": "Ghost", "accuracy": 80})";
    // Wraps one entry for level 2 in an otherwise valid file, so anything else that goes missing
    // can only be a side effect of that entry.
    const auto withBest2 = [&](const std::string& entry) {
        return R"({"ints": {"Level": 2}, "effectsVolume": 0.5, "finished": {"1": true, "2": true},
                   "best": {)" +
               good + R"(, "2": )" + entry + "}}";
    };
    // `reported` is a piece of the expected warning: the path of the entry, then an open bracket
    // and the field. In the last row the path is "best." followed by the key "../2", hence the
    // three dots.
    const struct {
        const char* name;
        std::string text;
        const char* reported;
    } cases[] = {
        {"a time that is text", withBest2(R"({"seconds": "fast", "kills": 0, "timesSeen": 0,
             "grenades": 0, "quiet": true, "rating": "Loud"})"),
         "best.2 (seconds"},
        {"a negative time", withBest2(R"({"seconds": -4, "kills": 0, "timesSeen": 0,
             "grenades": 0, "quiet": true, "rating": "Loud"})"),
         "best.2 (seconds"},
        {"a time beyond reason", withBest2(R"({"seconds": 1e300, "kills": 0, "timesSeen": 0,
             "grenades": 0, "quiet": true, "rating": "Loud"})"),
         "best.2 (seconds"},
        {"kills that are a real", withBest2(R"({"seconds": 4, "kills": 2.5, "timesSeen": 0,
             "grenades": 0, "quiet": true, "rating": "Loud"})"),
         "best.2 (kills"},
        {"sightings below zero", withBest2(R"({"seconds": 4, "kills": 2, "timesSeen": -1,
             "grenades": 0, "quiet": true, "rating": "Loud"})"),
         "best.2 (timesSeen"},
        {"a hit rate above all", withBest2(R"({"seconds": 4, "kills": 2, "timesSeen": 1,
             "grenades": 0, "quiet": true, "rating": "Loud", "accuracy": 250})"),
         "best.2 (accuracy"},
        {"a rating of its own", withBest2(R"({"seconds": 4, "kills": 2, "timesSeen": 1,
             "grenades": 0, "quiet": true, "rating": "Godlike"})"),
         "best.2 (rating"},
        {"quiet as text", withBest2(R"({"seconds": 4, "kills": 2, "timesSeen": 1,
             "grenades": 0, "quiet": "yes", "rating": "Loud"})"),
         "best.2 (quiet"},
        {"an entry that is no object", withBest2("[1, 2]"), "best.2 (not an object"},
        {"a level name that is a path",
         R"({"ints": {"Level": 2}, "effectsVolume": 0.5, "finished": {"1": true, "2": true},
             "best": {)" +
             good + R"(, "../2": {"seconds": 4}}})",
         "best.../2 (not a level's name)"},
    };
    for (const auto& c : cases) {
        // The folder's name is the same in each round, so the count of one copy further down
        // depends on freshFolder handing it over empty.
        const std::string dir = testing_support::freshFolder("missions-broken");
        const fs::path file = fs::path(dir) / "settings.json";
        writeText(file, c.text);
        engine::Log log;
        log.setEcho(false);
        Settings s;
        s.open(dir, &log);
        EXPECT_EQ(s.getInt("Level"), 2) << c.name;
        EXPECT_FLOAT_EQ(s.effectsVolume(), 0.5f) << c.name;
        // Level 2 stays finished although its best is dropped, because the two are held under
        // separate keys.
        EXPECT_TRUE(s.finished("1") && s.finished("2")) << c.name;
        ASSERT_NE(s.best("1"), nullptr) << c.name;
        EXPECT_EQ(s.best("1")->accuracy, 80) << c.name;
        EXPECT_EQ(s.best("2"), nullptr) << c.name;
        // Exactly one warning is expected, and the assertion also guards the access to the first
        // line below.
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        const std::string& warning = log.lines()[0].text;
        EXPECT_NE(warning.find(file.string()), std::string::npos) << warning;
        EXPECT_NE(warning.find(c.reported), std::string::npos) << warning;
        // The file as it was is kept aside; what was good is stored whole at once.
        const std::vector<fs::path> copies = setAsideCopies(dir);
        ASSERT_EQ(copies.size(), 1u) << c.name;
        EXPECT_EQ(readText(copies[0]), c.text) << c.name;
        // A second open, while `s` still lives, must find nothing to complain about. That holds
        // only if the first open has already replaced settings.json with the good part.
        engine::Log quiet;
        quiet.setEcho(false);
        Settings next;
        next.open(dir, &quiet);
        EXPECT_TRUE(quiet.lines().empty()) << c.name;
        EXPECT_TRUE(next.finished("2")) << c.name;
        ASSERT_NE(next.best("1"), nullptr) << c.name;
    }
}

TEST(MissionSettingsTest, BrokenFinishedLevelsAndDifficultyAreDroppedAlone) {
    const struct {
        const char* name;
        const char* text;
        const char* reported;
        // Whether level 1 still counts as finished. A list in place of the object leaves no flag
        // to keep, so level 1 goes too; a wrong value for level 2 costs level 2 alone, and the
        // number 1 is not taken for true.
        bool oneFinished;
    } cases[] = {
        {"finished as a list", R"({"ints": {"Level": 1}, "finished": ["1"]})", "finished (", false},
        {"finished not a flag", R"({"ints": {"Level": 1}, "finished": {"1": true, "2": 1}})",
         "finished.2", true},
        {"a difficulty that is a number", R"({"ints": {"Level": 1}, "finished": {"1": true},
             "difficulty": 3})",
         "difficulty (", true},
        {"a difficulty that is a path", R"({"ints": {"Level": 1}, "finished": {"1": true},
             "difficulty": "../../veteran"})",
         "difficulty (", true},
    };
    for (const auto& c : cases) {
        const std::string dir = testing_support::freshFolder("missions-broken-kinds");
        writeText(fs::path(dir) / "settings.json", c.text);
        engine::Log log;
        log.setEcho(false);
        Settings s;
        s.open(dir, &log);
        EXPECT_EQ(s.getInt("Level"), 1) << c.name;
        EXPECT_EQ(s.finished("1"), c.oneFinished) << c.name;
        EXPECT_FALSE(s.finished("2")) << c.name;
        // The first two rows store no difficulty and the last two a bad one; both ways end at the
        // same default.
        EXPECT_EQ(s.difficulty(), "regular") << c.name;
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_NE(log.lines()[0].text.find(c.reported), std::string::npos) << log.lines()[0].text;
    }
}

}  // namespace
