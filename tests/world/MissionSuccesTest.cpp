/*
 * Plays the scene "Demo_Scen" and checks which panels the success zone shows, depending on whether
 * the watched enemy is dead and whether the player stands inside. Tests kill the enemy or move the
 * player, play a few frames so that the zone can notice, and compare a short code for the visible
 * panels. The order of the two events matters: dying first gives success alone, entering first
 * leaves the reminder beside it.
 */
#include <gtest/gtest.h>

#include <string>

#include "enemy/Enemy_Control.h"
#include "support/ScriptedGame.h"
#include "world/Mission_Succes.h"

namespace {

using testing_support::ScriptedGame;

/// The demo compound's success zone: the shield bearer of the west room is the watched enemy;
/// "Success_Panel" is shown after success, "Reminder_Panel" before, and the zone's marker is
/// revealed when the watched enemy dies.
class MissionSuccesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(play.loaded);
        play.frames(2);
    }

    Tarvolin::Enemy_Control& watched() {
        return *play.component<Tarvolin::Enemy_Control>("DemoEnemies/West_Room_Shield/Soldier");
    }
    void killWatched() {
        // The enemy has to turn the damage into a death itself, hence the two frames before
        // anything is checked.
        watched().Damage = watched().HP;
        play.frames(2);
    }
    void playerTo(engine::Vec2 at) { play.find("Player")->setPosition(at); }
    void enterZone() { playerTo(play.find("Success_Zone")->position().xy()); }
    void leaveZone() { playerTo({50, -45}); }
    bool successful() { return play.component<Mission_Succes>("Success_Zone")->Basarili; }
    /// What the zone shows: "S" the success object, "R" the reminder.
    std::string shown() {
        // The success letter comes first whichever panel appeared first, so both together read
        // "SR". An empty string means neither is shown.
        return std::string(play.shown("Success_Panel") ? "S" : "") +
               (play.shown("Reminder_Panel") ? "R" : "");
    }

    ScriptedGame play{"Demo_Scen"};
};

TEST_F(MissionSuccesTest, EnemyDiesOutsideThenThePlayerEntersAndSeesOnlySuccess) {
    EXPECT_FALSE(play.shown("Success_Zone/Marker"));
    killWatched();
    EXPECT_TRUE(successful());
    EXPECT_TRUE(play.shown("Success_Zone/Marker")) << "Death_Test reveals its object";
    // Success is already set here, yet no panel shows until the player enters.
    EXPECT_EQ(shown(), "");
    enterZone();
    play.frames(3);
    EXPECT_EQ(shown(), "S");
    leaveZone();
    play.frames(3);
    EXPECT_EQ(shown(), "S") << "nothing is hidden after success";
}

TEST_F(MissionSuccesTest, EnemyDiesWhileThePlayerStandsInTheZone) {
    enterZone();
    play.frames(3);
    EXPECT_EQ(shown(), "R");
    killWatched();
    play.frames(2);
    EXPECT_EQ(shown(), "SR") << "the reminder stays beside the success object";
    leaveZone();
    play.frames(3);
    EXPECT_EQ(shown(), "SR");
}

TEST_F(MissionSuccesTest, EnteringAndLeavingBeforeSuccessShowsAndHidesTheReminder) {
    enterZone();
    play.frames(3);
    EXPECT_EQ(shown(), "R");
    leaveZone();
    play.frames(3);
    EXPECT_EQ(shown(), "");
    EXPECT_FALSE(successful());
}

TEST_F(MissionSuccesTest, AnEnemyWalkingInAndOutLeavesThePlayersReminderShown) {
    enterZone();
    play.frames(3);
    ASSERT_EQ(shown(), "R");
    engine::SceneObject* guard = play.find("DemoEnemies/East_Guard");
    // Remembered before the guard is moved, so that the second pass of the loop takes it back out
    // of the zone.
    const engine::Vec2 away = guard->position().xy();
    for (const engine::Vec2 at : {play.find("Success_Zone")->position().xy(), away}) {
        guard->setPosition(at);
        // Checked after each frame instead of once at the end, so a reminder that vanished for a
        // single frame would still fail the test.
        for (int frame = 0; frame < 5; ++frame) {
            play.frames();
            EXPECT_EQ(shown(), "R")
                << "the guard moved to " << at.x << "," << at.y << ", frame " << frame;
        }
    }
}

TEST_F(MissionSuccesTest, AnEnemyInTheZoneShowsNothing) {
    play.find("DemoEnemies/East_Guard")->setPosition(play.find("Success_Zone")->position().xy());
    play.frames(5);
    EXPECT_EQ(shown(), "");
    // With success reached while only the guard is inside, a zone that took any visitor for the
    // player would now show the success panel.
    killWatched();
    play.frames(3);
    EXPECT_EQ(shown(), "");
}

TEST_F(MissionSuccesTest, SuccessFollowsHitPointsNotTheDeathFlag) {
    watched().setEnabled(false);  // its death sequence never runs
    // Written directly, because a disabled component would not work off any damage.
    watched().HP = 0;
    play.frames();
    EXPECT_FALSE(watched().DeathTest);
    EXPECT_TRUE(successful());
}

}  // namespace
