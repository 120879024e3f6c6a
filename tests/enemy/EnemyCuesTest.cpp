/*
 * Checks the captions raised by enemies and the alarm: which are raised, how often, and whether
 * they carry a place. A test provokes an event, lets frames run and collects the cues with told(),
 * which starts each time where the last call ended. Calling it without using the result therefore
 * discards what came before.
 */
#include <string>
#include <vector>

#include "EnemyArena.h"
#include "engine/core/Scene.h"
#include "world/Scene_Control.h"

using namespace enemy_testing;

namespace {

/// What the arena's soldiers tell the captions as they hear, see, fire and come.
class EnemyCuesTest : public EnemyArena {
protected:
    void SetUp() override {
        EnemyArena::SetUp();
        frames(1);
        // The bookmark starts after the first frame, so cues raised during set-up are not counted.
        seen = game->scene()->soundCues().latest();
    }
    /// The cues raised since the last look, by caption, with where they were placed.
    std::vector<engine::SoundCue> told() {
        std::vector<engine::SoundCue> out;
        game->scene()->soundCues().readSince(seen,
                                             [&](const engine::SoundCue& c) { out.push_back(c); });
        return out;
    }
    static int count(const std::vector<engine::SoundCue>& cues, const std::string& caption) {
        int n = 0;
        for (const engine::SoundCue& c : cues) n += c.caption == caption;
        return n;
    }
    std::uint64_t seen = 0;
};

TEST_F(EnemyCuesTest, AHeardShotAlertsTheEnemyWhereItStands) {
    placeEnemy("Patrol", {0, 0});
    frames(2);
    told();
    // The noise is made 50 units away with a radius of 60, so it reaches the patrol.
    playerNoise({0, -50});
    const std::vector<engine::SoundCue> cues = told();
    ASSERT_EQ(count(cues, "caption.enemy_alerted"), 1);
    for (const engine::SoundCue& c : cues)
        if (c.caption == "caption.enemy_alerted") {
            EXPECT_TRUE(c.placed);
            EXPECT_NEAR(c.position.x, 0.0f, 1.0f);
            EXPECT_NEAR(c.position.y, 0.0f, 1.0f);
        }
}

TEST_F(EnemyCuesTest, ASightingIsToldOnceAndTheShotsThatFollowEach) {
    placeEnemy("Patrol", {0, 0});
    placePlayer({0, 25});
    frames(200);
    const std::vector<engine::SoundCue> cues = told();
    EXPECT_EQ(count(cues, "caption.enemy_spotted_you"), 1);
    // The caption depends on the silencer, so both kinds are added up. The sound count covers the
    // whole game while the cues start after the first frame; the two agree only if nobody fires in
    // that frame.
    const int shots = count(cues, "caption.gunfire") + count(cues, "caption.silenced_shot");
    EXPECT_GT(shots, 1) << "every shot of the enemy is told";
    EXPECT_EQ(shots, soundsPlayed("sounds/rifle_shot.wav") +
                         soundsPlayed("sounds/rifle_silenced.wav") +
                         soundsPlayed("sounds/pistol_shot.wav") +
                         soundsPlayed("sounds/pistol_silenced.wav"));
}

TEST_F(EnemyCuesTest, TheAlarmIsHeardEverywhereAndTheReinforcementsWhereTheyCome) {
    hub->Alarm = true;
    frames(1);
    std::vector<engine::SoundCue> cues = told();
    ASSERT_EQ(count(cues, "caption.alarm"), 1);
    // Looks at the first cue of the frame, so the alarm has to be raised before any other.
    EXPECT_FALSE(cues.front().placed);
    // Turns the waiting time into frames of 0.02 s: 10 s would be 500. The five extra cover the
    // fraction cut off and the frames needed to react.
    frames(static_cast<int>(hub->ReinforcmentsTime / 0.02f) + 5);
    cues = told();
    ASSERT_EQ(count(cues, "caption.reinforcements"), 1);
    for (const engine::SoundCue& c : cues)
        if (c.caption == "caption.reinforcements") {
            EXPECT_TRUE(c.placed);
            EXPECT_EQ(c.position, find("Reinforcements")->position().xy());
        }
    // Alarm is still set by the test here, so a cue raised on the state instead of on its change
    // would show up again.
    frames(100);
    EXPECT_EQ(count(told(), "caption.alarm"), 0) << "raised once";
}

}  // namespace
