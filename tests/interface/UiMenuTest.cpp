/*
 * Plays the demo level frame by frame and reads the HUD back by object path: texts, bar fills and
 * which buttons are shown. Input comes from script lines that click or press keys, or from direct
 * writes to the soldier, an enemy or the scene's control component; at least one frame must run
 * before the HUD is read again. Most tests share one fixture that loads the level anew for each
 * test, a derived fixture runs a table of life values, and the last test calls the number
 * formatting directly without any scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "enemy/Enemy_Control.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "interface/UI_menu.h"
#include "soldier/Soldier_Control.h"
#include "support/ScriptedGame.h"
#include "world/Scene_Control.h"

namespace {

using testing_support::ScriptedGame;

/// The demo compound with its HUD, played from the first frame.
class HudTest : public ::testing::Test {
protected:
    // The level is loaded while the `play` member is constructed, before SetUp. A fatal failure
    // here keeps the test body from running, so the helpers below can dereference what they look
    // up.
    void SetUp() override { ASSERT_TRUE(play.loaded); }

    // Looked up afresh on each call, because a restart destroys the soldier and puts a new one at
    // the same path; a reference kept across it would dangle.
    Tarvolin::Soldier_Control& soldier() {
        return *play.component<Tarvolin::Soldier_Control>("Player/Soldier_default");
    }
    std::string text(const std::string& path) {
        return play.component<engine::UiText>("HUD/" + path)->text();
    }
    float fill(const std::string& path) {
        return play.component<engine::UiImage>("HUD/" + path + "/Fill")->fillAmount();
    }
    /// Which of restart, menu, pause and play are shown, as "RMP-" letters.
    std::string buttons() {
        // Each button has a fixed place, and play is written as '>': "--P-" is the running game
        // and "RM->" the paused one.
        std::string shown;
        shown += play.shown("HUD/Restart_Button") ? 'R' : '-';
        shown += play.shown("HUD/Menu_Button") ? 'M' : '-';
        shown += play.shown("HUD/Pause_Button") ? 'P' : '-';
        shown += play.shown("HUD/Play_Button") ? '>' : '-';
        return shown;
    }
    float timeScale() { return play.game->time().timeScale; }

    ScriptedGame play{"Demo_Scen"};
};

TEST_F(HudTest, StartsPlayingWithFullReadOuts) {
    play.frames(2);
    EXPECT_EQ(buttons(), "--P-");
    EXPECT_EQ(text("Life_Text"), "100");
    EXPECT_EQ(text("Main_Reserve_Text"), "90");
    EXPECT_EQ(text("Sec_Reserve_Text"), "48");
    EXPECT_EQ(text("Grenade_Text"), "4") << "the demo player carries four grenades";
    EXPECT_EQ(text("Weapon_Text"), "Rifle");
    EXPECT_FLOAT_EQ(fill("Life_Bar"), 1.0f);
    EXPECT_FLOAT_EQ(fill("Main_Magazine"), 1.0f);
    EXPECT_FALSE(play.shown("HUD/Alarm_Sign"));
}

TEST_F(HudTest, PauseFreezesTimeButTheReadOutsFollowTheSoldier) {
    play.script("5 click HUD/Pause_Button\n");
    play.frames(6);
    EXPECT_EQ(buttons(), "RM->");
    EXPECT_TRUE(play.shown("HUD/Pause_Panel"));
    EXPECT_EQ(timeScale(), 0.0f);
    // Game time and the physics tick count are noted while paused. Both must be exactly the same
    // after 30 more frames, so even the float is compared for equality.
    const float now = play.game->time().now;
    const auto ticks = play.game->time().physicsTickCount;

    // Written while time stands still, so the read-outs can follow only if the HUD updates on
    // frames and not on game time. 40 of 100 life gives a fill of 0.4, and 15 bullets in a
    // magazine of 30 give 0.5.
    soldier().HP = 40;
    soldier().mainBullets = 15;
    soldier().mainBulletsStock = 7;
    play.frames(30);
    EXPECT_EQ(play.game->time().now, now);
    EXPECT_EQ(play.game->time().physicsTickCount, ticks);
    EXPECT_EQ(text("Life_Text"), "40");
    EXPECT_FLOAT_EQ(fill("Life_Bar"), 0.4f);
    EXPECT_FLOAT_EQ(fill("Main_Magazine"), 0.5f);
    EXPECT_EQ(text("Main_Reserve_Text"), "7");

    play.script("0 click HUD/Play_Button\n");
    play.frames(2);
    EXPECT_EQ(buttons(), "--P-");
    EXPECT_FALSE(play.shown("HUD/Pause_Panel"));
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_GT(play.game->time().now, now);
}

TEST_F(HudTest, EscapePressesPauseOrPlayWhicheverIsShown) {
    // The same key is pressed twice. The first 5 frames cover the press at frame 3, the next 7 the
    // one at frame 10, which must do the opposite.
    play.script("3 key_down Escape\n4 key_up Escape\n10 key_down Escape\n11 key_up Escape\n");
    play.frames(5);
    EXPECT_EQ(buttons(), "RM->");
    EXPECT_EQ(timeScale(), 0.0f);
    play.frames(7);
    EXPECT_EQ(buttons(), "--P-");
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(HudTest, PauseAndPlayAfterTheEndWasOfferedHideRestartAndMenu) {
    play.frames(2);
    // Called directly, without a click: restart and menu appear beside pause while time keeps
    // running.
    play.component<Tarvolin::UI_menu>("HUD")->RestartSet();
    play.frames();
    EXPECT_EQ(buttons(), "RMP-") << "offering the end leaves pause alone";
    EXPECT_EQ(timeScale(), 1.0f);
    play.script("0 click HUD/Pause_Button\n1 click HUD/Play_Button\n");
    play.frames(3);
    EXPECT_EQ(buttons(), "--P-") << "the player must pause once more to reach them";
}

TEST_F(HudTest, MenuOfferedAfterPauseChangesNothingVisible) {
    play.script("1 click HUD/Pause_Button\n");
    play.frames(3);
    // Pausing has already brought up restart and menu, so offering the menu again must leave the
    // buttons and the stopped time as they are.
    play.component<Tarvolin::UI_menu>("HUD")->MenuSet();
    play.frames();
    EXPECT_EQ(buttons(), "RM->");
    EXPECT_EQ(timeScale(), 0.0f);
}

TEST_F(HudTest, RestartWhilePausedReloadsTheLevelAtNormalSpeed) {
    play.frames(2);
    // A value that differs from the starting 100, so the check at the end can tell a new soldier
    // from the old one.
    soldier().HP = 10;
    // A Ref turns false once its object is destroyed, which makes it a reliable sign of a reload;
    // a raw pointer could not be tested afterwards.
    const engine::Ref<engine::SceneObject> oldHud(play.find("HUD"));
    play.script("0 click HUD/Pause_Button\n3 click HUD/Restart_Button\n");
    play.frames(5);
    EXPECT_FALSE(oldHud) << "the level has been loaded again";
    EXPECT_EQ(play.scene().name(), "Demo_Scen");
    // The time scale belongs to the game and not to the scene, so the pause's 0 would outlive the
    // reload if nothing set it back.
    EXPECT_EQ(timeScale(), 1.0f);
    const float now = play.game->time().now;
    play.frames(3);
    EXPECT_GT(play.game->time().now, now);
    EXPECT_EQ(soldier().HP, 100);
    EXPECT_EQ(buttons(), "--P-");
}

TEST_F(HudTest, HiddenButtonsCannotBePressed) {
    // Still being set at the end proves that no reload took place, as a restart would have
    // destroyed this HUD.
    const engine::Ref<engine::SceneObject> hud(play.find("HUD"));
    play.script("1 click HUD/Restart_Button\n2 click HUD/Play_Button\n");
    play.frames(4);
    EXPECT_TRUE(hud) << "restart is not shown while playing";
    EXPECT_EQ(buttons(), "--P-");
}

TEST_F(HudTest, NamesTheWeaponInHandAndShowsTheAlarm) {
    play.script("60 key_down F\n61 key_up F\n");
    // Changing weapons takes time, so the test waits for the text, for at most 200 frames, instead
    // of counting on a fixed moment.
    ASSERT_TRUE(play.framesUntil([&] { return text("Weapon_Text") == "Pistol"; }, 200));
    soldier().SecWeaponSilencer = true;
    play.frames();
    EXPECT_EQ(text("Weapon_Text"), "Pistol, silenced");
    play.component<Tarvolin::Scene_Control>("Hub")->Alarm = true;
    play.frames();
    EXPECT_TRUE(play.shown("HUD/Alarm_Sign"));
}

TEST_F(HudTest, DyingEnemiesAddTheirScore) {
    play.frames(2);
    auto* vip = play.component<Tarvolin::Enemy_Control>("DemoEnemies/VIP/Soldier");
    ASSERT_NE(vip, nullptr);
    vip->setScore = 250;
    // Damage equal to the remaining HP is just enough to kill, whatever life the level gives this
    // enemy.
    vip->Damage = vip->HP;
    play.frames(3);
    EXPECT_EQ(play.component<Tarvolin::UI_menu>("HUD")->Score, 250);
}

/// The life read-out and bar for a soldier that starts with `start` HP and now has `now`.
struct LifeCase {
    int start, now;
    const char* text;
    float fill;
};

class HudLifeTest : public HudTest, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(HudLifeTest, ShowsLifeAsATruncatedPercentage) {
    const LifeCase c = GetParam();
    soldier().HP = c.start;    // before the HUD's first frame takes it as the base
    soldier().player = false;  // the player's death would reload the level before it is seen
    // This frame fixes the starting HP as 100 percent. Without it the later value would itself
    // become the base, and 1 HP would read as full life instead of 1 of 3.
    play.frames();
    soldier().HP = c.now;
    play.frames();
    EXPECT_EQ(text("Life_Text"), c.text);
    EXPECT_FLOAT_EQ(fill("Life_Bar"), c.fill);
}

// The text drops the fraction while the bar keeps it: 2 of 3 HP is 66.67 percent, shown as "66"
// with a fill of 2/3. HP below zero, as in -12 of 30, reads as 0 in both.
INSTANTIATE_TEST_SUITE_P(Table, HudLifeTest,
                         ::testing::Values(LifeCase{100, 100, "100", 1.0f},
                                           LifeCase{3, 1, "33", 1.0f / 3.0f},
                                           LifeCase{3, 2, "66", 2.0f / 3.0f},
                                           LifeCase{100, 0, "0", 0.0f},
                                           LifeCase{30, -12, "0", 0.0f}));

TEST(HudCountTextTest, WritesCountsInTheirShortestPlainForm) {
    EXPECT_EQ(Tarvolin::UI_menu::countText(30.0f), "30");
    EXPECT_EQ(Tarvolin::UI_menu::countText(0.0f), "0");
    EXPECT_EQ(Tarvolin::UI_menu::countText(-3.0f), "-3");
    // 1e9 is exactly representable as a float, so the expected digits involve no rounding. Default
    // stream formatting would write it as 1e+09.
    EXPECT_EQ(Tarvolin::UI_menu::countText(1e9f), "1000000000") << "no exponent";
}

}  // namespace
