/*
 * Checks which levels the missions screen lets the player start, what each row says, and that
 * mouse and touch obey the same locks. Each test writes a settings folder first, opens the menu on
 * it, and then reads the rows by their scene paths. Two stored facts feed the screen: the progress
 * number and the record of finished missions. They can disagree, and the table of cases covers how
 * the screen settles that.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/content/Settings.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "support/ScriptedGame.h"

namespace {

using testing_support::freshFolder;
using testing_support::ScriptedGame;

/// The menu with the missions screen open, over settings that hold `finished` and `progress`.
ScriptedGame& openMissions(ScriptedGame& play) {
    play.script("0 click Main_Menu/Missions_Button\n");
    play.frames(3);
    // EXPECT is used because ASSERT needs a function that returns void, and this one returns the
    // game.
    EXPECT_TRUE(play.shown("Missions"));
    return play;
}

// Progress and mission records are written separately, so a case can hold one without the other. A
// progress of 0 writes no number at all, as on a first start.
std::string prepared(const std::set<std::string>& finished, int progress) {
    const std::string dir = freshFolder("missions-screen");
    engine::Settings stored;
    stored.open(dir, nullptr);
    if (progress) stored.setInt("Level", progress);
    for (const std::string& level : finished) stored.recordMission(level, {.seconds = 65});
    return dir;
}

bool playable(ScriptedGame& play, int level) {
    return play.component<engine::UiButton>("Missions/Level_" + std::to_string(level))
        ->interactable();
}

// Levels open from 1 up to highestPlayable. With records for 1 to 3 and a progress of 2, the
// records win and level 4 is open; with a progress of 2 and no records, the number alone opens
// level 3. A progress of 9 matches no level and leaves just level 1.
TEST(MissionsScreenTest, TheFinishedLevelsAndTheNextArePlayableTheRestLocked) {
    const struct {
        const char* name;
        std::set<std::string> finished;
        int progress;
        int highestPlayable;
    } cases[] = {
        {"first start", {}, 0, 1},
        {"level 1 finished", {"1"}, 1, 2},
        {"level 2 replayed after 3: the progress fell, the record did not", {"1", "2", "3"}, 2, 4},
        {"all finished", {"1", "2", "3", "4"}, 4, 4},
        {"progress stored before the record was kept", {}, 2, 3},
        {"a progress beyond the levels opens nothing more", {}, 9, 1},
    };
    for (const auto& c : cases) {
        ScriptedGame play("Menu", prepared(c.finished, c.progress));
        play.frames(2);
        openMissions(play);
        for (int level = 1; level <= 4; ++level) {
            const bool open = level <= c.highestPlayable;
            EXPECT_EQ(playable(play, level), open) << c.name << ", level " << level;
            const std::string state =
                play.component<engine::UiText>("Missions/Level_" + std::to_string(level) + "/State")
                    ->text();
            // The lock is tested first, then the record. Progress alone does not make a row
            // "finished": with a progress of 2 and no records, levels 1 to 3 all read as open.
            const char* key = !open                                     ? "missions.locked"
                              : c.finished.count(std::to_string(level)) ? "missions.finished"
                                                                        : "missions.open";
            EXPECT_EQ(state, play.scene().texts().text(key)) << c.name << ", level " << level;
        }
    }
}

TEST(MissionsScreenTest, ARowShowsTheLevelsBestsAndALockedOneWhatOpensIt) {
    const std::string dir = freshFolder("missions-bests");
    {
        engine::Settings stored;
        stored.open(dir, nullptr);
        // 125 seconds are shown as 2:05, and 6 hits out of 8 shots as 75 percent. The seen count
        // is not given, so the row must show 0. The surrounding block ends the Settings object
        // before the game opens the folder.
        stored.recordMission("1", {.seconds = 125, .kills = 4, .shotsFired = 8, .shotsHit = 6});
    }
    ScriptedGame play("Menu", dir);
    play.frames(2);
    openMissions(play);
    const engine::TextTable& texts = play.scene().texts();
    EXPECT_EQ(play.component<engine::UiText>("Missions/Level_1/Best")->text(),
              texts.format("missions.best", {{"time", "2:05"},
                                             {"rating", texts.text("debrief.rating_ghost")},
                                             {"kills", "4"},
                                             {"seen", "0"}}) +
                  texts.format("missions.best_accuracy", {{"percent", "75"}}));
    // Level 2 is open because 1 is finished, but has no result yet. Level 3 is locked, so its row
    // names level 2 as the one to finish.
    EXPECT_EQ(play.component<engine::UiText>("Missions/Level_2/Best")->text(),
              texts.text("missions.no_best"));
    EXPECT_EQ(play.component<engine::UiText>("Missions/Level_3/Best")->text(),
              texts.format("missions.finish_first", {{"level", "2"}}));
}

// The mouse and a finger press the same rows; a locked row does nothing, whatever presses it.
TEST(MissionsScreenTest, MouseAndTouchPlayAnOpenLevelAndNotALockedOne) {
    for (const bool touch : {false, true}) {
        ScriptedGame play("Menu", prepared({"1"}, 1));
        play.frames(2);
        // Pixels from the bottom left of the 1280x720 screen: the missions button, then the
        // rows of levels 3 (locked) and 2.
        const auto press = [&](int x, int y) {
            const std::string at = std::to_string(x) + " " + std::to_string(y);
            // Down and up fall in different frames for both devices, and the mouse is moved to the
            // spot a frame before it presses. Four frames play out the longer of the two scripts.
            play.script(touch ? "0 touch_down 1 " + at + "\n1 touch_up 1\n"
                              : "0 mouse_move " + at + "\n1 mouse_down left\n2 mouse_up left\n");
            play.frames(4);
        };
        press(640, 320);
        ASSERT_TRUE(play.shown("Missions")) << (touch ? "touch" : "mouse");
        press(640, 316);
        EXPECT_EQ(play.scene().name(), "Menu") << "level 3 is locked";
        // A load is requested first and carried out later, so the scene name alone could miss one
        // still waiting.
        EXPECT_FALSE(play.game->pendingScene().has_value());
        // Pressing the open row right after the locked one shows that the earlier press was
        // ignored because of the lock, not because presses fail to arrive.
        press(640, 428);
        EXPECT_EQ(play.scene().name(), "2") << (touch ? "touch" : "mouse");
    }
}

}  // namespace
