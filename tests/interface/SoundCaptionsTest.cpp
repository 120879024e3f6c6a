/*
 * Checks that sounds become captions on the HUD, with the right place, count and lifetime. Gunfire
 * is tested in level 1 with a real guard who is moved close and left to shoot; footsteps and the
 * alarm are set off by hand in the sight arena. Each test chooses the captions setting first, runs
 * frames so that the sound is heard, and then reads the component's list of shown captions by key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemy/Folow_Point_Control.h"
#include "enemy/SightArena.h"
#include "engine/content/Settings.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiRect.h"
#include "interface/CaptionLayout.h"
#include "interface/Sound_Captions.h"
#include "support/ScriptedGame.h"
#include "world/Scene_Control.h"

namespace {

using Tarvolin::Sound_Captions;
using testing_support::ScriptedGame;

// Refers to the component in the scene itself, so one reference stays current as frames go by. The
// scene must contain HUD/Captions.
Sound_Captions& captionsOf(engine::Scene& scene) {
    Sound_Captions* captions = scene.find("HUD/Captions")->getComponent<Sound_Captions>();
    EXPECT_NE(captions, nullptr);
    return *captions;
}

// Gives the first caption with this key, or null if there is none. The pointer leads into the
// component's own list, so look the caption up again after running frames.
const Sound_Captions::Shown* shownWith(const Sound_Captions& captions, const std::string& key) {
    for (const Sound_Captions::Shown& c : captions.shown())
        if (c.key == key) return &c;
    return nullptr;
}

/// Level 1 as shipped, with the guard nearest the player brought 30 units to its right, in the
/// open, where it sees the player and fires.
class GuardBesideThePlayer : public ::testing::Test {
protected:
    void start(bool captions) {
        // Set before any frame runs, so that no shot is heard under the other setting.
        play.game->settings().setCaptions(captions);
        player = play.scene().findWithTag("Player");
        ASSERT_NE(player, nullptr);
        engine::SceneObject* guard = nullptr;
        // The guards are found through their Folow_Point_Control component, and the nearest in the
        // plane wins. The comparison is strict, so of two at equal distance the first one met is
        // kept.
        for (engine::Component* c :
             play.scene().activeOfClasses({Tarvolin::Folow_Point_Control::classTag()})) {
            engine::SceneObject& enemy = c->object();
            if (!guard || distance(enemy.position().xy(), player->position().xy()) <
                              distance(guard->position().xy(), player->position().xy()))
                guard = &enemy;
        }
        ASSERT_NE(guard, nullptr);
        guard->setPosition(player->position().xy() + engine::Vec2(30, 0));
        // The pointer rests left of the soldier, out of the guard's way.
        play.game->input().moveMouse({400, 360});
    }
    // Counts from the audio's record of played clips, whatever the captions show, so it also works
    // with captions off. A clip whose name holds both markers still counts once. Shots are told by
    // clip name, not by who fired them.
    int guardShots() const {
        int shots = 0;
        for (const engine::PlayedSound& s : play.game->audio().played())
            shots += s.clip.find("_shot") != std::string::npos ||
                     s.clip.find("_silenced") != std::string::npos;
        return shots;
    }

    ScriptedGame play{"1"};
    // Null until start() has run; each test calls that first.
    engine::SceneObject* player = nullptr;
};

TEST_F(GuardBesideThePlayer, ItsShotsAreCaptionedOnTheRightAndCountedUp) {
    start(true);
    Sound_Captions& captions = captionsOf(play.scene());
    ASSERT_TRUE(play.framesUntil([&] { return shownWith(captions, "caption.gunfire"); }, 900))
        << "the guard fired no captioned shot";
    const Sound_Captions::Shown& shot = *shownWith(captions, "caption.gunfire");
    const engine::Vec2 screen = play.scene().screenSize();
    // The margin keeps a caption near the middle from passing: on a screen 1280 wide its centre
    // must lie beyond 700.
    EXPECT_GT(shot.box.centre().x, screen.x * 0.5f + 60) << "on the guard's side of the player";
    EXPECT_FALSE(shot.offScreen);
    // Finding the word at position 0 tests the beginning alone, which leaves room for a count
    // after it.
    EXPECT_EQ(shot.text.rfind("Gunfire", 0), 0u) << shot.text;

    ASSERT_TRUE(play.framesUntil(
        [&] {
            // Looked up anew each frame, since the caption may be gone at that moment; the null
            // check covers that.
            const Sound_Captions::Shown* s = shownWith(captions, "caption.gunfire");
            return s && s->count >= 3;
        },
        900))
        << "the shots that follow count up on one caption";
    const Sound_Captions::Shown& merged = *shownWith(captions, "caption.gunfire");
    // The multiplication sign marks a caption that stands for several sounds.
    EXPECT_NE(merged.text.find("\u00d7"), std::string::npos) << merged.text;
    int gunfireLines = 0;
    for (const Sound_Captions::Shown& c : captions.shown())
        gunfireLines += c.key == "caption.gunfire";
    // Three or more shots must share one line instead of filling a row each.
    EXPECT_EQ(gunfireLines, 1);

    // Never over the HUD's read-outs or the crosshair.
    const engine::ScreenRect readOuts =
        play.find("HUD/Backing")->getComponent<engine::UiRect>()->screenRect(screen);
    // A square of 40 around the resting pointer, from 380 to 420 across and 340 to 380 up.
    const engine::ScreenRect pointer{{400 - 20, 360 - 20}, {40, 40}};
    for (const Sound_Captions::Shown& c : captions.shown()) {
        EXPECT_FALSE(Tarvolin::overlaps(c.box, readOuts)) << c.text;
        EXPECT_FALSE(Tarvolin::overlaps(c.box, pointer)) << c.text;
    }
    // The caption's row shows it.
    const engine::SceneObject* row = play.find("HUD/Captions/Row1");
    ASSERT_NE(row, nullptr);
    // Checks the parents as well, so a hidden HUD would fail here too.
    EXPECT_TRUE(row->activeInHierarchy());
}

TEST_F(GuardBesideThePlayer, CaptionsOffShowNone) {
    start(false);
    // Waits until shots have really been fired; an empty list would prove nothing before that.
    ASSERT_TRUE(play.framesUntil([&] { return guardShots() >= 3; }, 900));
    // Gives the captions time to pick up the latest shot, if they wrongly did so.
    play.frames(2);
    EXPECT_TRUE(captionsOf(play.scene()).shown().empty());
    for (int row = 1; row <= 6; ++row)
        EXPECT_FALSE(play.shown("HUD/Captions/Row" + std::to_string(row)));
}

TEST_F(GuardBesideThePlayer, CaptionsSwitchedOnLaterShowNothingHeardBefore) {
    start(false);
    ASSERT_TRUE(play.framesUntil([&] { return guardShots() >= 3; }, 900));
    play.game->settings().setCaptions(true);
    // Taken before the frame, because the guard may fire during it and that shot may be captioned.
    // With 3 shots before and 4 after, a count of 1 is allowed and 2 is not.
    const int before = guardShots();
    play.frames(1);
    const Sound_Captions::Shown* shot = shownWith(captionsOf(play.scene()), "caption.gunfire");
    const int count = shot ? shot->count : 0;
    EXPECT_LE(count, guardShots() - before) << "only the shots since they were switched on";
}

/// Footsteps: the sight arena's real riflemen, one behind a wall, one in the open.
class FootstepCaptions : public sight_testing::SightArena {};

TEST_F(FootstepCaptions, AnUnseenEnemysStepsAreCaptionedASeenOnesAreNot) {
    game->settings().setCaptions(true);
    place("Watched", {0, 30});  // in the open ahead of the player
    frames(3);
    // Makes sure the player does see this enemy, or the missing caption would have another cause.
    ASSERT_FALSE(icon("Watched").Hide);
    Sound_Captions& captions = captionsOf(*game->scene());
    // Calls the step by name, so the test need not wait for the enemy to walk.
    combat("Watched").call("FootStep");
    frames(1);
    EXPECT_EQ(shownWith(captions, "caption.footsteps"), nullptr) << "the player sees this one";

    // Moved far off, so that a caption found below belongs to the hidden enemy.
    place("Watched", {900, 900});
    wallAcross(20, "Wall");
    place("Hidden", {0, 35});  // behind the wall, 35 units off
    frames(3);
    ASSERT_TRUE(icon("Hidden").Hide);
    combat("Hidden").call("FootStep");
    frames(1);
    const Sound_Captions::Shown* steps = shownWith(captions, "caption.footsteps");
    ASSERT_NE(steps, nullptr);
    // Screen y grows upward, and the enemy stands ahead in +y, so the caption belongs in the upper
    // half.
    EXPECT_GT(steps->box.centre().y, game->scene()->screenSize().y * 0.5f) << "toward the wall";
}

TEST_F(FootstepCaptions, ACaptionFadesAfterAMoment) {
    game->settings().setCaptions(true);
    wallAcross(20, "Wall");
    place("Hidden", {0, 35});
    frames(3);
    Sound_Captions& captions = captionsOf(*game->scene());
    combat("Hidden").call("FootStep");
    frames(1);
    ASSERT_NE(shownWith(captions, "caption.footsteps"), nullptr);
    EXPECT_FLOAT_EQ(shownWith(captions, "caption.footsteps")->opacity, 1.0f);
    // Frames are 0.02 s long: a hold of 2 s would give about 120 frames, ending 0.4 s into the
    // fade. The fade must last longer than that 0.4 s, or the caption would already be gone.
    frames(static_cast<int>((captions.holdSeconds + 0.4f) / 0.02f));
    const Sound_Captions::Shown* fading = shownWith(captions, "caption.footsteps");
    ASSERT_NE(fading, nullptr);
    EXPECT_LT(fading->opacity, 1.0f);
    EXPECT_GT(fading->opacity, 0.0f);
    // A whole fade on top of the 0.4 s already spent, and two frames more to make up for the
    // fraction the cast drops.
    frames(static_cast<int>(captions.fadeSeconds / 0.02f) + 2);
    EXPECT_EQ(shownWith(captions, "caption.footsteps"), nullptr);
}

TEST_F(FootstepCaptions, AnAlarmIsCaptionedAtTheTopMiddle) {
    game->settings().setCaptions(true);
    // Raises the alarm by setting the flag directly, without an enemy having to notice anything.
    game->scene()->findWithTag("Respawn")->getComponent<Tarvolin::Scene_Control>()->Alarm = true;
    frames(2);
    const Sound_Captions::Shown* alarm = shownWith(captionsOf(*game->scene()), "caption.alarm");
    ASSERT_NE(alarm, nullptr);
    const engine::Vec2 screen = game->scene()->screenSize();
    // Centred to within one pixel across; for the height, the next check asks for the upper half.
    EXPECT_NEAR(alarm->box.centre().x, screen.x * 0.5f, 1.0f);
    EXPECT_GT(alarm->box.centre().y, screen.y * 0.5f);
}

}  // namespace
