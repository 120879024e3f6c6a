/*
 * Checks how the ambience component switches between its outdoor and indoor clips when Street
 * changes. Tests write Street, run frames, then look at the audio source and at the ordered list
 * of ambience sounds started so far. A switch takes two frames, one to stop the old clip and one
 * to start the new, so tests that expect a new clip run at least two.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/content/Problems.h"
#include "support/TestEngine.h"
#include "world/Scene_Control.h"
#include "world/Sounds_Control.h"

using namespace testing_support;
using Tarvolin::Sounds_Control;

namespace {

class SoundsControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = makeEngine(std::string(TARVOLIN_TEST_DATA) + "/../../assets");
        engine::Problems problems;
        ASSERT_TRUE(
            game->loadSceneNow(std::string(TARVOLIN_TEST_DATA) + "/world/hub_arena.json", problems))
            << problems.describe();
        ambience = game->scene()->findWithTag("MainCamera")->getComponent<Sounds_Control>();
        source = ambience->object().getComponent<engine::AudioSource>();
    }
    // Keeps the order of the log and drops other channels, so a clip started twice appears twice
    // and restarts can be counted.
    std::vector<std::string> ambiencePlays() const {
        std::vector<std::string> plays;
        for (const auto& s : game->audio().played())
            if (s.channel == engine::SoundChannel::Ambience) plays.push_back(s.clip);
        return plays;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) game->frame(0.02f);
    }
    std::unique_ptr<engine::Engine> game;
    Sounds_Control* ambience = nullptr;
    engine::AudioSource* source = nullptr;
};

const std::string kOutside = "sounds/ambience_outdoor.wav";
const std::string kInside = "sounds/ambience_indoor.wav";

TEST_F(SoundsControlTest, OutdoorClipStartsAndAChangeTakesTwoFrameTicks) {
    frames(1);
    EXPECT_EQ(ambiencePlays(), std::vector<std::string>{kOutside});
    ambience->Street = false;
    frames(1);
    EXPECT_FALSE(source->enabled()) << "first tick stops the clip that no longer fits";
    EXPECT_EQ(ambiencePlays().size(), 1u);
    frames(1);
    EXPECT_TRUE(source->enabled());
    EXPECT_EQ(source->clip()->path, kInside);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(ambiencePlays(), (std::vector<std::string>{kOutside, kInside}));
}

TEST_F(SoundsControlTest, EveryCrossingRestartsTheMatchingClipFromItsBeginning) {
    frames(1);
    for (int i = 0; i < 3; ++i) {
        ambience->Street = false;
        // Two frames complete a switch before the next change. Three round trips add six starts to
        // the first outdoor one, seven in all.
        frames(2);
        ambience->Street = true;
        frames(2);
    }
    EXPECT_EQ(ambiencePlays(), (std::vector<std::string>{kOutside, kInside, kOutside, kInside,
                                                         kOutside, kInside, kOutside}));
}

TEST_F(SoundsControlTest, SourceDisabledFromOutsideStaysQuietUntilStreetChanges) {
    frames(1);
    source->setEnabled(false);
    frames(10);
    EXPECT_FALSE(source->enabled());
    ambience->Street = false;
    // One frame more than a switch needs; changing Street revives a source that ten idle frames
    // left off.
    frames(3);
    EXPECT_TRUE(source->enabled());
}

TEST_F(SoundsControlTest, TheSameClipForBothGivesSilence) {
    ambience->insideAudioClip = ambience->outsideAudioClip;
    frames(1);
    ambience->Street = false;
    // Ten frames are well beyond the two a switch takes, so the source is silent for good and not
    // just between clips.
    frames(10);
    EXPECT_FALSE(source->enabled());
}

}  // namespace
