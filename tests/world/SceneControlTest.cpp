/*
 * Loads a small arena around the real hub and checks its timed reactions: the siren and
 * reinforcements after an alarm, the VIP's extraction count-down, and the indoor zone that
 * switches the street ambience. Tests write the hub's public flags or move objects, then step the
 * engine by 0.02 s a frame, so 50 frames are one second. Values are read after the frames, since
 * the hub and the zone react only while a frame runs.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/content/Problems.h"
#include "support/TestEngine.h"
#include "world/Scene_Control.h"
#include "world/Sounds_Control.h"

using namespace testing_support;
using Tarvolin::Scene_Control;
using Tarvolin::Sounds_Control;

namespace {

class SceneControlTest : public ::testing::Test {
protected:
    // Also called by hand from a test that needs a new arena for each case, so it must set every
    // member again. The raw pointers belong to the scene and go stale once another one is loaded.
    void SetUp() override {
        game = makeEngine(gameAssets());
        engine::Problems problems;
        ASSERT_TRUE(
            game->loadSceneNow(std::string(TARVOLIN_TEST_DATA) + "/world/hub_arena.json", problems))
            << problems.describe();
        hub = Scene_Control::find(*game->scene());
        ASSERT_NE(hub, nullptr);
        ambience = game->scene()->findWithTag("MainCamera")->getComponent<Sounds_Control>();
        player = game->scene()->find("Player");
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) game->frame(0.02f);
    }
    int alarmPlays() const {
        // Counts entries in the list of played sounds, so it tells how often the siren was
        // started, not whether it is sounding now.
        int n = 0;
        for (const auto& s : game->audio().played()) n += s.clip == "sounds/alarm.wav";
        return n;
    }
    engine::SceneObject* group(const char* name) const {
        return game->scene()->find(std::string("Reinforcements/") + name);
    }

    std::unique_ptr<engine::Engine> game;
    Scene_Control* hub = nullptr;
    Sounds_Control* ambience = nullptr;
    engine::SceneObject* player = nullptr;
};

TEST_F(SceneControlTest, AlarmStartsTheSirenOnceAndBringsTheReinforcementsLater) {
    EXPECT_FALSE(hub->ReinforcementON);
    hub->Alarm = true;
    frames(1);
    EXPECT_EQ(alarmPlays(), 1);
    EXPECT_TRUE(hub->object().getComponent<engine::AudioSource>()->enabled());
    hub->Alarm = true;  // a second enemy alerting changes nothing
    frames(50);         // 1 s
    EXPECT_EQ(alarmPlays(), 1);
    EXPECT_FALSE(group("GroupA")->activeSelf());
    // Together with the frames before, 1 + 50 + 51 = 102 frames or 2.04 s have passed since the
    // alarm.
    frames(51);  // past 2 s
    EXPECT_TRUE(group("GroupA")->activeSelf());
    EXPECT_TRUE(group("GroupB")->activeSelf());
    EXPECT_TRUE(hub->ReinforcementON);
}

TEST_F(SceneControlTest, AlarmRaisedBeforeTheFirstFrameIsHandledOnce) {
    engine::Problems problems;
    ASSERT_TRUE(
        game->loadSceneNow(std::string(TARVOLIN_TEST_DATA) + "/world/hub_arena.json", problems));
    // The scene was loaded anew, so the pointer from the set-up no longer applies. No frame has
    // been played yet, which is the point of this test.
    hub = Scene_Control::find(*game->scene());
    // Sounds played earlier may still be listed, so only the difference counts.
    const int before = alarmPlays();
    hub->Alarm = true;
    frames(3);
    EXPECT_EQ(alarmPlays() - before, 1);
    // After three frames, 0.06 s, the wait is still running, and a second routine here would mean
    // that the alarm was handled twice.
    EXPECT_EQ(game->scene()->runningRoutineCount(*hub, "ReinforcementArrived"), 1u);
}

TEST_F(SceneControlTest, EmptyReinforcementListStillReportsTheirArrival) {
    hub->reinforcement.clear();
    hub->Alarm = true;
    frames(110);
    EXPECT_TRUE(hub->ReinforcementON);
}

TEST_F(SceneControlTest, PauseFreezesBothCountDowns) {
    hub->Alarm = true;
    hub->EnemyExtractionReady = true;
    frames(1);
    game->time().timeScale = 0.0f;
    // 3000 frames of 0.02 s would be 60 s unpaused, more than either count-down needs.
    for (int i = 0; i < 3000; ++i) {
        hub->EnemyExtractionReady = true;
        game->frame(0.02f);
    }
    EXPECT_FALSE(hub->ReinforcementON);
    EXPECT_FALSE(hub->EnemyLeave);
    // The count-down must be held, not cancelled, by the pause.
    EXPECT_TRUE(hub->WaitExtraction);
}

TEST_F(SceneControlTest, ExtractionCountDownRunsOnlyWhileTheVipStaysReady) {
    struct Case {
        const char* name;
        int readyFrames;  // frames with the VIP ready
        int dropAt;       // frame at which it is not ready for one frame (-1: never)
        bool leaves;
    };
    // The count-down takes 30 s, or 1500 frames. In the third case frame 100 interrupts it and
    // 1600 - 101 = 1499 ready frames follow, just too few. In the fourth 1700 - 101 = 1599 follow,
    // which is enough.
    const Case cases[] = {
        {"stays the whole count-down", 1502, -1, true},
        {"dies 29 s in", 1450, -1, false},
        {"drops for one frame and the count-down starts again", 1600, 100, false},
        {"drops for one frame, then a full count-down", 1700, 100, true},
    };
    for (const Case& c : cases) {
        SetUp();
        for (int f = 0; f < c.readyFrames; ++f) {
            // A drop frame of -1 never equals the index, so the VIP then stays ready throughout.
            hub->EnemyExtractionReady = f != c.dropAt;
            game->frame(0.02f);
        }
        hub->EnemyExtractionReady = false;
        // Another 4 s without readiness, so a count-down that had wrongly gone on would finish and
        // be seen.
        frames(200);
        EXPECT_EQ(hub->EnemyLeave, c.leaves) << c.name;
        EXPECT_FALSE(hub->WaitExtraction) << c.name;
    }
}

TEST_F(SceneControlTest, PlayerInTheIndoorZoneKeepsStreetFalseAndLeavingSetsItOnce) {
    EXPECT_TRUE(ambience->Street);
    player->setPosition(engine::Vec2{0, 0});
    frames(1);
    EXPECT_FALSE(ambience->Street);
    for (int i = 0; i < 10; ++i) {
        ambience->Street = true;  // the zone writes false again in every physics tick
        frames(1);
        EXPECT_FALSE(ambience->Street);
    }
    player->setPosition(engine::Vec2{50, 0});
    frames(1);
    EXPECT_TRUE(ambience->Street);
    // Set against the expected outdoor value on purpose: a repeated exit report would turn it true
    // again.
    ambience->Street = false;
    frames(5);
    EXPECT_FALSE(ambience->Street) << "exit is reported once";
}

TEST_F(SceneControlTest, PlayerWhoseBodyOnlyTouchesTheZoneIsStillOutdoors) {
    // The zone box reaches to x = 10; the body circle (2.6) overlaps it, the trigger inside the
    // body does not, so standing against the outside of a wall is not being indoors.
    player->setPosition(engine::Vec2{12.6f, 0});
    frames(3);
    EXPECT_TRUE(ambience->Street);
    // At 12.6 the body's edge lies at 12.6 - 2.6 = 10, the border of the zone. Moving 0.4 closer
    // brings the smaller trigger inside as well.
    player->setPosition(engine::Vec2{12.2f, 0});
    frames(1);
    EXPECT_FALSE(ambience->Street);
}

TEST_F(SceneControlTest, OtherTagsInTheIndoorZoneAreIgnored) {
    engine::SceneObject* stranger = game->scene()->find("Stranger");
    stranger->setPosition(engine::Vec2{0, 0});
    frames(3);
    EXPECT_TRUE(ambience->Street);
    // Cleared by hand so that the exit is tested too: if the stranger's leaving counted, the flag
    // would become true.
    ambience->Street = false;
    stranger->setPosition(engine::Vec2{60, 0});
    frames(3);
    EXPECT_FALSE(ambience->Street);
}

TEST_F(SceneControlTest, TagComparisonIsExact) {
    // The tag that counts is on the child carrying the trigger, and it now differs from the
    // expected one only in its first letter's case.
    game->scene()->find("Player/Soldier_default")->setTag("player");
    player->setPosition(engine::Vec2{0, 0});
    frames(3);
    EXPECT_TRUE(ambience->Street);
}

}  // namespace
