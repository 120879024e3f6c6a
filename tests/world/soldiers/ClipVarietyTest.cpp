/*
 * Checks how a sound is swapped for its numbered siblings, going from bare path expansion to picks
 * among the shipped sounds and then to the cries of a whole level's soldiers. The fixture builds
 * an engine and loads one gravel step, which the picking tests pass to a ClipVariety together with
 * the engine's asset store. A ClipVariety remembers things from one pick to the next, so tests
 * create their own, and where the seed matters they set it before the first pick.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/content/AssetStore.h"
#include "engine/content/Problems.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "support/TestEngine.h"
#include "world/soldiers/ClipVariety.h"
#include "world/soldiers/Hit_Feedback.h"

using Tarvolin::ClipVariety;
using Tarvolin::variantPaths;

namespace {

using testing_support::gameAssets;

TEST(ClipVarietyTest, NumberedClipsNameTheirSiblings) {
    struct Case {
        const char* path;
        std::size_t count;
        const char* first;
        const char* last;
    };
    // Given _1 or _3, the result is the same full run from _1 to _9, so the number passed in does
    // not shift the start. A 0, two digits, no digit or a missing extension each leave the path as
    // its own single variant.
    const Case cases[] = {
        {"sounds/step_gravel_1.wav", 9, "sounds/step_gravel_1.wav", "sounds/step_gravel_9.wav"},
        {"sounds/step_gravel_3.wav", 9, "sounds/step_gravel_1.wav", "sounds/step_gravel_9.wav"},
        {"sounds/alarm.wav", 1, "sounds/alarm.wav", "sounds/alarm.wav"},
        {"sounds/take_0.wav", 1, "sounds/take_0.wav", "sounds/take_0.wav"},
        {"sounds/take_12.wav", 1, "sounds/take_12.wav", "sounds/take_12.wav"},
        {"sounds/take_.wav", 1, "sounds/take_.wav", "sounds/take_.wav"},
        {"noextension_2", 1, "noextension_2", "noextension_2"},
    };
    for (const Case& c : cases) {
        const auto paths = variantPaths(c.path);
        // The count is asserted first because front() and back() are undefined on an empty vector.
        ASSERT_EQ(paths.size(), c.count) << c.path;
        EXPECT_EQ(paths.front(), c.first) << c.path;
        EXPECT_EQ(paths.back(), c.last) << c.path;
    }
}

class ClipVarietyOnShippedSounds : public ::testing::Test {
protected:
    void SetUp() override {
        game = testing_support::makeEngine(gameAssets());
        std::string error;
        gravel = game->assets().loadSound("sounds/step_gravel_1.wav", error);
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // gravel without checking it again.
        ASSERT_TRUE(gravel) << error;
    }
    std::unique_ptr<engine::Engine> game;
    engine::SoundClip gravel;
};

TEST_F(ClipVarietyOnShippedSounds, EveryVariantPlaysAndNoneTwiceInARow) {
    ClipVariety variety;
    std::map<std::string, int> plays;
    std::string previous;
    for (int i = 0; i < 300; ++i) {
        const engine::SoundClip& clip = variety.pick(game->assets(), gravel);
        ASSERT_TRUE(clip);
        EXPECT_NE(clip->path, previous) << "step " << i;
        previous = clip->path;
        ++plays[clip->path];
    }
    // Path expansion offers nine names for this clip, so picking has to pass over the six with no
    // file behind them.
    ASSERT_EQ(plays.size(), 3u) << "step_gravel_1, _2 and _3 ship";
    // An even split of 300 picks is 100 each, and with no repeats in a row one clip can reach at
    // most 150. The bound of 60 leaves room for chance yet still catches a neglected variant.
    for (const auto& [path, count] : plays) EXPECT_GT(count, 60) << path;
}

TEST_F(ClipVarietyOnShippedSounds, PicksLeaveTheGamesDrawsAlone) {
    // The seed must equal the one the test engine starts with. Both generators then give the same
    // five numbers, unless a pick has drawn from the game's own generator and moved it on.
    engine::Random untouched(7);
    ClipVariety variety;
    for (int i = 0; i < 10; ++i) variety.pick(game->assets(), gravel);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(game->random().range(0, 1000), untouched.range(0, 1000));
}

TEST_F(ClipVarietyOnShippedSounds, ClipWithoutVariantsAndNoClipPlayAsTheyAre) {
    std::string error;
    const engine::SoundClip alarm = game->assets().loadSound("sounds/alarm.wav", error);
    ASSERT_TRUE(alarm) << error;
    ClipVariety variety;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(variety.pick(game->assets(), alarm), alarm);
    const engine::SoundClip none;
    EXPECT_FALSE(variety.pick(game->assets(), none));
}

TEST_F(ClipVarietyOnShippedSounds, OwnersOfOneRunDrawApartAndARunDrawsTheSameAgain) {
    // Each call starts a new ClipVariety, so two results can differ only through the run seed and
    // the owner's path.
    const auto picks = [&](std::uint32_t runSeed, const char* owner) {
        ClipVariety variety;
        variety.seedFor(runSeed, owner);
        std::vector<std::string> paths;
        for (int i = 0; i < 6; ++i) paths.push_back(variety.pick(game->assets(), gravel)->path);
        return paths;
    };
    EXPECT_EQ(picks(1, "Enemies/Guard/Soldier"), picks(1, "Enemies/Guard/Soldier"));
    EXPECT_NE(picks(1, "Enemies/Guard/Soldier"), picks(2, "Enemies/Guard/Soldier"));
    std::set<std::string> firsts;
    for (const char* owner : {"A/Soldier", "B/Soldier", "C/Soldier", "D/Soldier", "E/Soldier",
                              "F/Soldier", "G/Soldier", "H/Soldier"})
        firsts.insert(picks(1, owner).front());
    EXPECT_GT(firsts.size(), 1u) << "every soldier's first step sounded the same";
}

// Works through played sounds rather than pick(), so it also covers how each soldier's variety
// gets seeded in a loaded scene. A set of clip names is enough: one entry would mean that all the
// deaths sounded alike.
TEST(ClipVarietyInLevels, SoldiersOfALevelDoNotAllCryTheSame) {
    auto game = testing_support::makeEngine(gameAssets());
    engine::Problems problems;
    ASSERT_TRUE(game->loadSceneNow("Demo_Scen", problems)) << problems.describe();
    game->frame(0.02f);
    std::vector<Tarvolin::Hit_Feedback*> soldiers;
    game->scene()->root().getComponentsInChildren(soldiers, true);
    ASSERT_GE(soldiers.size(), 4u);
    for (Tarvolin::Hit_Feedback* soldier : soldiers) soldier->died();
    std::set<std::string> cries;
    for (const engine::PlayedSound& sound : game->audio().played())
        if (sound.clip.find("death_cry") != std::string::npos) cries.insert(sound.clip);
    EXPECT_GT(cries.size(), 1u) << soldiers.size() << " deaths, one cry";
}

}  // namespace
