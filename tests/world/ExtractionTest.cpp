/*
 * Plays the scene "Demo_Scen" tick by tick and checks how the two extraction points, the hub's
 * count-down, the objectives panel and the HUD buttons react to the VIP's death or escape. A test
 * sets up a situation by moving objects or writing public fields, plays frames so the components
 * can react, and then reads texts, colours and visibility. Nothing reacts between frames, so a
 * check straight after a write would see the old state. One frame is 0.02 s of game time, which
 * turns the frame limits into seconds: 200 frames are 4 s.
 */
#include <gtest/gtest.h>

#include <string>

#include "enemy/Enemy_Control.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "support/ScriptedGame.h"
#include "world/Extraction_Enemy_Control.h"
#include "world/Extraction_Zone_Control.h"
#include "world/Scene_Control.h"

namespace {

using Tarvolin::Extraction_Zone_Control;
using testing_support::fieldsOf;
using testing_support::ScriptedGame;

/// The demo compound: the VIP's way out at "VIP_Exit", the player's at "Player_Exit", the
/// objectives panel at "Objectives".
class ExtractionTest : public ::testing::Test {
protected:
    // The constructor of the played scene only records a failed load. The assertion here is fatal,
    // so the test body, which dereferences the scene, does not run without one.
    void SetUp() override {
        ASSERT_TRUE(play.loaded);
        play.frames(2);
    }

    // This and the next accessors look the object up again at each call and dereference the result
    // unchecked, so the path and the component must exist when they are called.
    Tarvolin::Scene_Control& hub() { return *play.component<Tarvolin::Scene_Control>("Hub"); }
    Tarvolin::Enemy_Control& vip() {
        return *play.component<Tarvolin::Enemy_Control>("DemoEnemies/VIP/Soldier");
    }
    engine::SceneObject& vipRoot() { return *play.find("DemoEnemies/VIP"); }
    engine::UiText& panelText(const std::string& name) {
        return *play.component<engine::UiText>("Objectives/" + name);
    }
    engine::UiText& comment() { return panelText("Comment"); }
    bool commentShown() { return comment().enabled(); }
    // The latch is read through the component's described fields, which include private ones. The
    // result is a snapshot, so it has to be fetched again after more frames.
    bool latched() {
        return fieldsOf(*play.component<Extraction_Zone_Control>("Player_Exit"))["Wait"]
            .get<bool>();
    }
    /// Which of restart, menu, pause and play the HUD shows, as "RMP>" letters.
    std::string buttons() {
        // Each button has a fixed place and a dash stands for a hidden one: "-MP-" is menu and
        // pause without restart and play. A button under an inactive parent counts as hidden.
        std::string shown;
        shown += play.shown("HUD/Restart_Button") ? 'R' : '-';
        shown += play.shown("HUD/Menu_Button") ? 'M' : '-';
        shown += play.shown("HUD/Pause_Button") ? 'P' : '-';
        shown += play.shown("HUD/Play_Button") ? '>' : '-';
        return shown;
    }

    void put(const std::string& path, engine::Vec2 at) { play.find(path)->setPosition(at); }
    void playerTo(const std::string& zone) { put("Player", play.find(zone)->position().xy()); }
    void playerAway() { put("Player", {50, -45}); }
    // Deals damage equal to the hit points instead of setting the death flag, so the enemy's own
    // code has to carry out the death during the two frames.
    void killVip() {
        vip().Damage = vip().HP;
        play.frames(2);
        ASSERT_TRUE(vip().DeathTest);
    }
    /// Lets the VIP escape: it stands in its extraction point for the hub's count-down.
    void vipEscapes() {
        // Shortened before the VIP is moved, so that the count-down starts with this value: 1 s is
        // 50 frames, well inside the limit of 200.
        hub().EnemyExtractionTime = 1.0f;
        put("DemoEnemies/VIP", play.find("VIP_Exit")->position().xy());
        ASSERT_TRUE(play.framesUntil([&] { return !vipRoot().activeSelf(); }, 200));
    }
    float seconds() const { return play.game->time().now; }

    // The test framework builds a new fixture for each test, so each one starts with its own
    // engine, scene and settings folder.
    ScriptedGame play{"Demo_Scen"};
};

TEST_F(ExtractionTest, DeadVipCompletesTheObjectiveAndTheZoneOffersOnlyTheMenuOnce) {
    EXPECT_EQ(panelText("Objective_Text").text(), "Kill the VIP");
    killVip();
    play.frames();
    EXPECT_EQ(panelText("Objective_Text").text(), "Completed");
    const engine::Color green =
        play.component<engine::UiImage>("Objectives/Objective_Image")->color();
    EXPECT_EQ(green, (engine::Color{0.1f, 0.8f, 0.0f, 1.0f}));

    playerTo("Player_Exit");
    play.frames(5);
    EXPECT_EQ(buttons(), "-MP-");
    EXPECT_TRUE(latched());
    EXPECT_FALSE(commentShown());

    // From then on no comment is shown in this level.
    hub().ReinforcementON = true;
    playerAway();
    // 300 frames are 6 s, twice the time a comment stays up, so a reinforcement comment that was
    // merely delayed would be noticed.
    play.frames(300);
    EXPECT_FALSE(commentShown());
    EXPECT_TRUE(latched());
}

TEST_F(ExtractionTest, EscapedVipFailsTheMissionAndTheZoneOffersRestartAndMenu) {
    vipEscapes();
    play.frames();
    EXPECT_TRUE(commentShown());
    EXPECT_EQ(comment().text(), "target left zone of action");
    EXPECT_EQ(panelText("Objective_Text").text(), "Failed");
    // The comment may already have been up for a frame when the clock is read. The tolerance of
    // 0.05 s below leaves room for two ticks of 0.02 s.
    const float shownAt = seconds();
    ASSERT_TRUE(play.framesUntil([&] { return !commentShown(); }, 400));
    EXPECT_NEAR(seconds() - shownAt, 3.0f, 0.05f);
    EXPECT_EQ(comment().text(), "target left zone of action") << "hidden, not cleared";

    playerTo("Player_Exit");
    play.frames(3);
    EXPECT_EQ(buttons(), "RMP-");
    EXPECT_FALSE(commentShown());
}

TEST_F(ExtractionTest, VipWalkingThroughItsWayOutKeepsTheCountDown) {
    hub().EnemyExtractionTime = 2.0f;
    // Taken before the VIP is moved. Had leaving the point restarted or stopped the count-down,
    // the VIP would not vanish within 0.1 s of the 2 s mark.
    const float start = seconds();
    put("DemoEnemies/VIP", play.find("VIP_Exit")->position().xy());
    play.frames(5);
    ASSERT_TRUE(hub().EnemyExtractionReady);
    put("DemoEnemies/VIP", {60, 40});
    play.frames(5);
    EXPECT_TRUE(hub().EnemyExtractionReady) << "leaving the point clears nothing";
    ASSERT_TRUE(play.framesUntil([&] { return !vipRoot().activeSelf(); }, 200));
    EXPECT_NEAR(seconds() - start, 2.0f, 0.1f);
}

TEST_F(ExtractionTest, DeadVipWithdrawsItsReadiness) {
    put("DemoEnemies/VIP", play.find("VIP_Exit")->position().xy());
    play.frames(3);
    ASSERT_TRUE(hub().EnemyExtractionReady);
    killVip();
    play.frames(2);
    EXPECT_FALSE(hub().EnemyExtractionReady);
    // Both flags matter: the first says the VIP no longer counts as ready, the second that the hub
    // is not still waiting on its behalf.
    EXPECT_FALSE(hub().WaitExtraction) << "the count-down is cancelled";
}

TEST_F(ExtractionTest, OnlyTheTargetsOwnColliderMakesTheVipReady) {
    // A collider on a part below the watched object: the VIP's soldier object.
    vipRoot().getComponent<engine::CircleCollider>()->setEnabled(false);
    // With the root's own collider off, this circle on the child is the only one added to stand in
    // for it. It moves along with the root into the exit.
    auto* part = play.find("DemoEnemies/VIP/Soldier")->addComponent<engine::CircleCollider>();
    part->setRadius(3.0f);
    put("DemoEnemies/VIP", play.find("VIP_Exit")->position().xy());
    play.frames(5);
    EXPECT_FALSE(hub().EnemyExtractionReady);

    // And the watched object without a collider of its own, its parent's in the zone.
    vipRoot().getComponent<engine::CircleCollider>()->setEnabled(true);
    play.component<Tarvolin::Extraction_Enemy_Control>("VIP_Exit")->Target =
        play.find("DemoEnemies/VIP/Soldier");
    play.frames(5);
    EXPECT_FALSE(hub().EnemyExtractionReady);
}

TEST_F(ExtractionTest, ReinforcementsAreAnnouncedOnceTheNotCompletedCommentEnds) {
    playerTo("Player_Exit");
    play.frames(2);
    ASSERT_TRUE(commentShown());
    EXPECT_EQ(comment().text(), "the mission is not completed");
    // Raised while another comment is on screen. The old text must still be there ten frames
    // later, which shows that the announcement waits its turn.
    hub().ReinforcementON = true;
    playerAway();
    play.frames(10);
    EXPECT_EQ(comment().text(), "the mission is not completed");
    // Waits for the text to change, not for the comment to hide, because a hidden comment keeps
    // its text. The checks below then see the very frame of the change.
    ASSERT_TRUE(
        play.framesUntil([&] { return comment().text() != "the mission is not completed"; }));
    EXPECT_EQ(comment().text(), "enemy reinforcements arrived");
    EXPECT_TRUE(commentShown());
}

TEST_F(ExtractionTest, NotCompletedStaysOnScreenWhileThePlayerWaitsInTheZone) {
    playerTo("Player_Exit");
    play.frames(2);
    int hiddenFrames = 0;
    for (int i = 0; i < 400; ++i) {
        play.frames();
        // Adds one for each frame without the comment. 400 frames are 8 s, so displays of 3 s end
        // about twice, and the limit of 3 allows for those short gaps.
        hiddenFrames += !commentShown();
    }
    EXPECT_LE(hiddenFrames, 3) << "at most a one-frame gap after each 3 s display";
}

TEST_F(ExtractionTest, AlarmTurnsTheIndicatorRed) {
    hub().Alarm = true;
    play.frames();
    EXPECT_EQ(panelText("Alarm_Text").text(), "Alarm");
    EXPECT_EQ(play.component<engine::UiImage>("Objectives/Alarm_Image")->color(),
              (engine::Color{0.7f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(ExtractionTest, AnEnemyInThePlayersZoneCausesNothing) {
    put("DemoEnemies/East_Guard", play.find("Player_Exit")->position().xy());
    play.frames(10);
    // The comment and the latch are checked separately, since a zone that reacted to the guard
    // could set one without the other.
    EXPECT_FALSE(commentShown());
    EXPECT_FALSE(latched());
}

/// Without a HUD there is no end of the level to offer, whichever way the VIP's story ended.
class ExtractionWithoutHudTest : public ExtractionTest,
                                 public ::testing::WithParamInterface<std::string> {};

TEST_P(ExtractionWithoutHudTest, TheZoneLeavesTheLatchFree) {
    // Removed before the VIP's story is played out, so the zone has no buttons to show by the time
    // the player enters.
    play.scene().destroy(play.find("HUD"));
    if (GetParam() == "Escaped") {
        vipEscapes();
        // Lets the comment about the escape run out first, so the player enters the zone with
        // nothing on screen.
        ASSERT_TRUE(play.framesUntil([&] { return !commentShown(); }, 400));
    } else {
        killVip();
    }
    playerTo("Player_Exit");
    play.frames(5);
    EXPECT_FALSE(latched());
}

// The parameter doubles as the suffix of the test's name, so a new value may hold only letters,
// digits and underscores. A value other than "Escaped" takes the branch that kills the VIP.
INSTANTIATE_TEST_SUITE_P(TheVip, ExtractionWithoutHudTest, ::testing::Values("Dead", "Escaped"),
                         [](const auto& testCase) { return testCase.param; });

}  // namespace
