#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemy/Enemy_Control.h"
#include "enemy/Folow_Point_Control.h"
#include "engine/content/Settings.h"
#include "engine/core/Handover.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/UiText.h"
#include "environment/Bullet.h"
#include "soldier/Soldier_Control.h"
#include "support/ScriptedGame.h"
#include "world/Mission_Record.h"
#include "world/Scene_Control.h"

namespace {

using testing_support::freshFolder;
using testing_support::ScriptedGame;

/// Level 1 as a player has it, with the tally of the run read beside what it counts.
class DebriefScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        play.frames(2);
        record = Tarvolin::Mission_Record::find(play.scene());
        ASSERT_NE(record, nullptr) << "the hub keeps no tally";
        ASSERT_NE(soldier(), nullptr);
    }

    Tarvolin::Soldier_Control* soldier() const {
        return play.component<Tarvolin::Soldier_Control>("Player/Soldier_default");
    }
    /// The enemies alive, one per enemy root (the soldier below a root carries its tag too).
    std::vector<Tarvolin::Enemy_Control*> livingEnemies() const {
        std::vector<engine::SceneObject*> tagged;
        play.scene().findAllWithTag("Red team", tagged);
        std::vector<Tarvolin::Enemy_Control*> alive;
        for (engine::SceneObject* object : tagged) {
            const bool root = !object->parent() || !object->parent()->compareTag("Red team");
            auto* enemy =
                root ? object->getComponentInChildren<Tarvolin::Enemy_Control>() : nullptr;
            if (enemy && enemy->HP > 0) alive.push_back(enemy);
        }
        return alive;
    }
    std::string text(const std::string& path) const {
        const auto* label = play.component<engine::UiText>(path);
        return label ? label->text() : "(no label " + path + ")";
    }
    const std::string& words(const char* key) const { return play.scene().texts().text(key); }
    /// Hits written into every enemy, as bullets would: the number that fell.
    int killEveryEnemy() {
        const std::vector<Tarvolin::Enemy_Control*> alive = livingEnemies();
        for (Tarvolin::Enemy_Control* enemy : alive) enemy->Damage = enemy->HP;
        play.frames(3);
        return static_cast<int>(alive.size());
    }
    void walkIntoTheWayOut() {
        play.find("Player")->setPosition(play.find("Success_Zone")->position().xy());
        ASSERT_TRUE(play.framesUntil([&] { return play.shown("Level_End"); }, 200));
    }

    const std::string settings = freshFolder("debrief");
    ScriptedGame play{"1", settings};
    Tarvolin::Mission_Record* record = nullptr;
};

TEST_F(DebriefScenarioTest, ARunIsToldOnItsPanelKeptAsBestAndShownOnTheMenuUntilDismissed) {
    const int fallen = killEveryEnemy();
    ASSERT_GT(fallen, 5);
    EXPECT_EQ(record->kills, fallen);

    // A burst into the night and a grenade after it.
    Tarvolin::Soldier_Control& me = *soldier();
    const int bulletsBefore = me.mainBullets + me.mainBulletsStock;
    play.script(
        "0 mouse_move 640 700\n1 mouse_down right\n2 mouse_up right\n"
        "20 mouse_down left\n70 mouse_up left\n");
    play.frames(80);
    const int fired = bulletsBefore - (me.mainBullets + me.mainBulletsStock);
    ASSERT_GT(fired, 2);
    EXPECT_EQ(record->shotsFired, fired);
    EXPECT_EQ(record->shotsHit, 0) << "nobody was left to hit";
    me.Grenades = 1;
    play.script("0 key_down E\n20 key_up E\n");
    ASSERT_TRUE(play.framesUntil([&] { return me.Grenades == 0; }, 120));
    EXPECT_EQ(record->grenades, 1);

    walkIntoTheWayOut();
    const int seconds = static_cast<int>(play.game->time().now);  // the run began at the start
    EXPECT_EQ(text("Level_End/Rating"), words("debrief.rating_ghost"));
    EXPECT_EQ(text("Level_End/Kills_Value"), std::to_string(fallen));
    EXPECT_EQ(text("Level_End/Shots_Value"),
              play.scene().texts().format("debrief.shots_value",
                                          {{"hit", "0"}, {"fired", std::to_string(fired)}}));
    EXPECT_EQ(text("Level_End/Alarm_Value"), words("debrief.alarm_quiet"));
    EXPECT_EQ(text("Level_End/Seen_Value"), "0");
    EXPECT_EQ(text("Level_End/Grenades_Value"), "1");
    const std::string time = text("Level_End/Time_Value");
    EXPECT_TRUE(time == "0:0" + std::to_string(seconds) ||
                time == "0:0" + std::to_string(seconds - 1))
        << time << " after " << seconds << " s";

    // Finished and kept at once; the progress waits for the count-down, as ever.
    engine::Settings& stored = play.game->settings();
    EXPECT_TRUE(stored.finished("1"));
    ASSERT_NE(stored.best("1"), nullptr);
    EXPECT_EQ(stored.best("1")->kills, fallen);
    EXPECT_EQ(stored.best("1")->rating, engine::MissionRating::Ghost);
    EXPECT_FALSE(stored.hasInt("Level"));
    EXPECT_TRUE(play.shown("Level_End/Seconds")) << "the count-down runs beside the debrief";

    ASSERT_TRUE(play.framesUntil([&] { return play.scene().name() == "Menu"; }, 300));
    EXPECT_EQ(stored.getInt("Level"), 1);
    play.frames(2);
    ASSERT_TRUE(play.shown("Debrief"));
    EXPECT_EQ(text("Debrief/Level"),
              play.scene().texts().format("debrief.level", {{"level", "1"}}));
    EXPECT_EQ(text("Debrief/Kills_Value"), std::to_string(fallen));
    EXPECT_EQ(text("Debrief/Rating"), words("debrief.rating_ghost"));

    // Escape (the pad's B) dismisses it; the menu opened again has nothing to show.
    play.script("0 key_down Escape\n1 key_up Escape\n");
    play.frames(3);
    EXPECT_FALSE(play.shown("Debrief"));
    EXPECT_FALSE(play.game->handover().debrief.has_value());
    play.game->loadScene("Menu");
    play.frames(3);
    EXPECT_FALSE(play.shown("Debrief"));
}

TEST_F(DebriefScenarioTest, EachEnemyThatSpotsThePlayerCountsOnceAndTheAlarmMakesTheRunLoud) {
    // Two guards brought up in front of the soldier: each spots it once, however long it looks.
    Tarvolin::Soldier_Control& me = *soldier();
    me.HP = 100000;  // the guards shoot; the run goes on
    const engine::Vec2 here = play.find("Player")->position().xy();
    std::vector<Tarvolin::Enemy_Control*> guards = livingEnemies();
    ASSERT_GE(guards.size(), 2u);
    // The first straight ahead of it (the soldier faces up the screen), the second at its side.
    const engine::Vec2 spots[] = {{0.0f, 18.0f}, {16.0f, -6.0f}};
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject* root = guards[static_cast<std::size_t>(i)]->object().parent();
        root->getComponent<Tarvolin::Folow_Point_Control>()->setEnabled(false);
        root->setPosition(here + spots[i]);
    }
    ASSERT_TRUE(play.framesUntil([&] { return record->timesSeen >= 2; }, 60));
    play.frames(60);
    EXPECT_EQ(record->timesSeen, 2);

    // The soldier shoots the first one dead: its hits are the player's, its fall a kill.
    const int hpBefore = guards[0]->HP;
    play.script("0 mouse_move 640 700\n1 mouse_down right\n2 mouse_up right\n20 mouse_down left\n");
    ASSERT_TRUE(play.framesUntil([&] { return guards[0]->HP <= 0; }, 400));
    play.script("0 mouse_up left\n");
    play.frames(3);
    EXPECT_GE(record->shotsHit, 1);
    EXPECT_LE(record->shotsHit, record->shotsFired);
    const int damage = me.mainBullet->root->getComponent<Tarvolin::Bullet>()->Damage;
    EXPECT_GE(record->shotsHit * damage, hpBefore) << "the guard fell to fewer hits than counted";
    EXPECT_EQ(record->kills, 1);

    Tarvolin::Scene_Control::find(play.scene())->Alarm = true;
    play.frames(2);
    killEveryEnemy();
    walkIntoTheWayOut();
    EXPECT_EQ(text("Level_End/Rating"), words("debrief.rating_loud"));
    EXPECT_EQ(text("Level_End/Alarm_Value"), words("debrief.alarm_raised"));
    EXPECT_EQ(text("Level_End/Seen_Value"), "2");
    const engine::MissionBest* best = play.game->settings().best("1");
    ASSERT_NE(best, nullptr);
    EXPECT_FALSE(best->quiet);
    EXPECT_EQ(best->timesSeen, 2);
}

}  // namespace

namespace {

// A count-down in a scene whose hub keeps no tally: the level is finished all the same, with no
// made-up figures, and the menu is left nothing to show.
TEST(DebriefWithoutATallyTest, TheLevelIsFinishedAndItsFiguresAreUnknown) {
    const std::string dir = testing_support::freshFolder("debrief-no-tally");
    testing_support::ScriptedGame play(
        std::string(TARVOLIN_TEST_DATA) + "/interface/level_end.json", dir);
    play.frames(2);
    EXPECT_EQ(play.component<engine::UiText>("Level_End/Rating")->text(), "-");
    EXPECT_EQ(play.component<engine::UiText>("Level_End/Time_Value")->text(), "-");
    EXPECT_TRUE(play.game->settings().finished("1"));
    EXPECT_EQ(play.game->settings().best("1"), nullptr);
    EXPECT_FALSE(play.game->handover().debrief.has_value());
}

}  // namespace
