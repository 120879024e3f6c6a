/*
 * Follows a sound from the game to the audio output. AudioSource and playClipAt ask the engine's
 * output to play, placeSound turns distance and side into gains, and MixerAudio turns gains and
 * volume settings into channel values. SoundTest uses an output that records, so its tests read
 * the played list; MixerAudioTest puts a mixer on a dummy device in its place, which keeps the
 * same list. A frame carries the settings and the camera position to the mixer, and tests that
 * check the mix without running one set them directly. The rest check which output gets chosen.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/SoundPlacement.h"
#include "engine/draw/Camera.h"
#include "support/TestEngine.h"

using namespace testing_support;
using engine::AudioSource;
using engine::SceneObject;
using engine::SoundChannel;
using engine::Vec2;

namespace {

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = makeEngine(TARVOLIN_TEST_DATA);
        scene = &game->newEmptyScene();
        beep = clip("sounds/beep.wav");
        hum = clip("sounds/hum.wav");
    }
    // A failed load marks the test as failed but does not stop it, and the empty clip is still
    // returned.
    engine::SoundClip clip(const std::string& path) {
        std::string error;
        engine::SoundClip c = game->assets().loadSound(path, error);
        EXPECT_TRUE(c) << error;
        return c;
    }
    /// A disabled source with a clip, on its own object.
    AudioSource* makeSource(const engine::SoundClip& c, bool loop = true) {
        SceneObject* o = scene->createObject("Speaker");
        auto* source = o->addComponent<AudioSource>();
        // Disabled before the clip is set, so building a source adds nothing to the played list
        // that the tests count.
        source->setEnabled(false);
        source->setLoop(loop);
        source->setClip(c);
        return source;
    }
    std::vector<std::string> playedClips() const {
        std::vector<std::string> clips;
        // Asks the engine for its current output each time, so in the mixer tests this reads the
        // mixer's own list.
        for (const auto& p : game->audio().played()) clips.push_back(p.clip);
        return clips;
    }

    // Declared before the clips and therefore destroyed after them. The scene below is a plain
    // pointer obtained from this engine and must not be used once the engine is gone.
    std::unique_ptr<engine::Engine> game;
    engine::Scene* scene = nullptr;
    engine::SoundClip beep;
    engine::SoundClip hum;
};

TEST_F(SoundTest, SourcePlaysFromTheStartOnEveryEnableAndStopsWhenDisabled) {
    AudioSource* source = makeSource(beep);
    EXPECT_TRUE(playedClips().empty());
    for (int i = 1; i <= 3; ++i) {
        source->setEnabled(true);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(playedClips().size(), static_cast<std::size_t>(i));
        source->setEnabled(false);
        EXPECT_FALSE(source->isPlaying());
    }
    // Deactivating the object stops it too; activating it starts it again.
    source->setEnabled(true);
    source->object().setActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->object().setActive(true);
    EXPECT_TRUE(source->isPlaying());
    // Three enables in the loop, one after it and one reactivation of the object make five starts.
    EXPECT_EQ(playedClips().size(), 5u);
}

TEST_F(SoundTest, ClipSwapRestartsAPlayingSourceAndWaitsOnAStoppedOne) {
    AudioSource* source = makeSource(beep);
    source->setEnabled(true);
    source->setClip(hum);
    // Setting a clip on a playing source starts the new one at once, without a disable and enable
    // in between.
    EXPECT_EQ(playedClips(), (std::vector<std::string>{"sounds/beep.wav", "sounds/hum.wav"}));
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip(), hum);

    source->setEnabled(false);
    source->setClip(beep);
    // Still two: a clip set on a stopped source is only stored, and the next enable plays it.
    EXPECT_EQ(playedClips().size(), 2u);
    EXPECT_FALSE(source->isPlaying());
    source->setEnabled(true);
    EXPECT_EQ(playedClips().back(), "sounds/beep.wav");
}

TEST_F(SoundTest, SourceWithoutAClipOrDisabledIsSilent) {
    AudioSource* empty = makeSource(nullptr);
    empty->setEnabled(true);
    EXPECT_FALSE(empty->isPlaying());
    AudioSource* disabled = makeSource(beep);
    // The call returns true although nothing starts, so its result does not tell whether the
    // source is playing.
    EXPECT_TRUE(disabled->object().getComponent<AudioSource>()->call("Play"));
    EXPECT_FALSE(disabled->isPlaying());
    EXPECT_TRUE(playedClips().empty());
}

TEST_F(SoundTest, RemovingTheObjectStopsItsSource) {
    AudioSource* source = makeSource(beep);
    source->setEnabled(true);
    const int voice = 0;  // the first voice of the recording
    ASSERT_TRUE(game->audio().voicePlaying(voice));
    scene->destroy(&source->object());
    // The voice is checked after a frame has run, so the test asks for silence by the end of that
    // frame, not straight after destroy. It asks by voice number because the source goes with its
    // object.
    game->frame(0.02f);
    EXPECT_FALSE(game->audio().voicePlaying(voice));
}

// Volume is full up to 10 units from the listener and falls in a straight line to zero at 120, so
// at 65 units it is (120 - 65) / 110 = 0.5. Panning lowers only the ear away from the sound and
// depends on the sideways offset: a source straight above keeps both sides at 1, however far it
// is.
TEST(SoundPlacementTest, VolumeFallsWithDistanceAndPanFollowsTheSide) {
    struct Case {
        Vec2 source;
        float volume, left, right;
    };
    const Vec2 listener{100.0f, 50.0f};
    const Case cases[] = {
        {{100, 50}, 1.0f, 1.0f, 1.0f},     // on the listener
        {{100, 60}, 1.0f, 1.0f, 1.0f},     // at the edge of full volume, straight up
        {{100, 115}, 0.5f, 1.0f, 1.0f},    // half way to silence
        {{100, 170}, 0.0f, 1.0f, 1.0f},    // at the silent distance
        {{100, 500}, 0.0f, 1.0f, 1.0f},    // far beyond it
        {{140, 50}, 0.7273f, 0.5f, 1.0f},  // 40 to the right: half panned
        {{60, 50}, 0.7273f, 1.0f, 0.5f},   // 40 to the left
        {{210, 50}, 0.0909f, 0.2f, 1.0f},  // far right: panning stops at 80 %
    };
    for (const Case& c : cases) {
        // The source comes first and the listener second; swapping them would keep the volume but
        // mirror the panning.
        const engine::StereoGain g = engine::placeSound(c.source, listener);
        EXPECT_NEAR(g.volume, c.volume, 1e-3f) << c.source.x << "," << c.source.y;
        EXPECT_NEAR(g.left, c.left, 1e-3f) << c.source.x << "," << c.source.y;
        EXPECT_NEAR(g.right, c.right, 1e-3f) << c.source.x << "," << c.source.y;
    }
}

TEST_F(SoundTest, PlayClipAtIsAPositionalEffectHeardFromTheMainCamera) {
    SceneObject* cameraObject = scene->createObject("Camera");
    cameraObject->setTag("MainCamera");
    cameraObject->addComponent<engine::Camera>();
    cameraObject->setPosition(engine::Vec3(30.0f, -20.0f, -95.0f));
    // Set by hand so that the time stamped on the recorded sound can be checked.
    game->time().now = 4.5f;
    engine::playClipAt(*scene, beep, {12.0f, 7.0f});
    engine::playClipAt(*scene, nullptr, {0.0f, 0.0f});  // a clip the level left empty: nothing

    ASSERT_EQ(game->audio().played().size(), 1u);
    const engine::PlayedSound& p = game->audio().played()[0];
    EXPECT_EQ(p.clip, "sounds/beep.wav");
    EXPECT_EQ(p.position, Vec2(12.0f, 7.0f));
    EXPECT_TRUE(p.positional);
    EXPECT_EQ(p.channel, SoundChannel::Effects);
    EXPECT_FLOAT_EQ(p.time, 4.5f);
    // No frame has run in this test, so the listener follows the camera without waiting for one.
    // The camera's depth of -95 is dropped.
    EXPECT_EQ(game->audio().listener(), Vec2(30.0f, -20.0f));
}

/// The mixer on SDL's dummy device: real chunks and channels, no sound card.
class MixerAudioTest : public SoundTest {
protected:
    // The base set-up comes first because the mixer needs the engine's log and is then handed to
    // the engine. If opening fails, the assertion ends the set-up and the test body does not run.
    void SetUp() override {
        SoundTest::SetUp();
        // Must be set before the mixer opens, as SDL picks its audio driver from this variable at
        // that point.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        auto opened = engine::MixerAudio::open(error, &game->log());
        ASSERT_TRUE(opened) << error;
        // Taken before the move below, which leaves "opened" empty. The engine owns the mixer from
        // then on, and this pointer only borrows it.
        mixer = opened.get();
        game->setAudioOutput(std::move(opened));
    }
    engine::MixerAudio* mixer = nullptr;
};

TEST_F(MixerAudioTest, OneShotIsAttenuatedPannedAndScaledByTheEffectsVolume) {
    mixer->setListener({0.0f, 0.0f});
    mixer->setVolumes(1.0f, 1.0f);
    mixer->playOneShot(beep, {40.0f, 0.0f}, true, 1.0f, SoundChannel::Effects);
    const engine::MixerAudio::ChannelMix near = mixer->lastStarted();
    EXPECT_GE(near.channel, 0);
    EXPECT_EQ(near.volume, 93);  // 128 x (120 - 40) / 110
    // The source is 40 to the right, so the left side gets half of 255, rounded to 128, and the
    // right side stays full.
    EXPECT_EQ(near.left, 128);
    EXPECT_EQ(near.right, 255);

    mixer->setVolumes(0.5f, 1.0f);
    mixer->playOneShot(hum, {0.0f, 0.0f}, false, 1.0f, SoundChannel::Effects);
    // Not positional, so distance plays no part: 128 x 0.5 = 64, with both sides left full.
    EXPECT_EQ(mixer->lastStarted().volume, 64);
    EXPECT_EQ(mixer->lastStarted().left, 255);

    // Out of earshot: recorded for the dump, but no channel is used.
    const int before = mixer->lastStarted().channel;
    mixer->playOneShot(beep, {0.0f, 500.0f}, true, 1.0f, SoundChannel::Effects);
    EXPECT_EQ(mixer->lastStarted().channel, before);
    // The two audible sounds and the one out of earshot.
    EXPECT_EQ(playedClips().size(), 3u);
}

TEST_F(MixerAudioTest, LoopingVoiceFollowsVolumesAndItsPlaceUntilStopped) {
    mixer->setVolumes(1.0f, 0.5f);
    const int voice = mixer->startVoice(hum, true, 1.0f, SoundChannel::Ambience);
    ASSERT_GE(voice, 0);
    EXPECT_TRUE(mixer->voicePlaying(voice));
    // The second volume is the one for ambience: 128 x 0.5 = 64. Changing it below alters the
    // voice that is already running.
    EXPECT_EQ(mixer->voiceMix(voice).volume, 64);
    mixer->setVolumes(1.0f, 0.25f);
    EXPECT_EQ(mixer->voiceMix(voice).volume, 32);

    mixer->setVolumes(1.0f, 1.0f);
    mixer->setListener({0.0f, 0.0f});
    // Until this call the voice has no place and ignores the listener. At 40 units to the left it
    // drops to 128 x 80 / 110 = 93, with the right side halved.
    mixer->placeVoice(voice, {-40.0f, 0.0f});
    EXPECT_EQ(mixer->voiceMix(voice).volume, 93);
    EXPECT_EQ(mixer->voiceMix(voice).right, 128);
    // Moving the listener onto the voice brings it back to full volume without placing the voice
    // again.
    mixer->setListener({-40.0f, 0.0f});
    EXPECT_EQ(mixer->voiceMix(voice).volume, 128);

    mixer->stopVoice(voice);
    EXPECT_FALSE(mixer->voicePlaying(voice));
    // A stopped voice reports channel -1, so its old number can still be asked about.
    EXPECT_EQ(mixer->voiceMix(voice).channel, -1);
}

TEST_F(MixerAudioTest, AudioSourceRestartsOnTheMixerAndAStereoClipConverts) {
    AudioSource* source = makeSource(clip("sounds/stereo.wav"));
    for (int i = 0; i < 3; ++i) {
        source->setEnabled(true);
        EXPECT_TRUE(source->isPlaying());
        source->setEnabled(false);
        EXPECT_FALSE(source->isPlaying());
    }
    EXPECT_EQ(playedClips().size(), 3u);
}

TEST_F(MixerAudioTest, ManyOverlappingSoundsGetChannels) {
    std::vector<int> voices;
    // Looping voices do not end by themselves, so all hundred have to hold a channel at the same
    // time.
    for (int i = 0; i < 100; ++i)
        voices.push_back(mixer->startVoice(beep, true, 1.0f, SoundChannel::Effects));
    for (int v : voices) EXPECT_TRUE(mixer->voicePlaying(v));
}

/// A clip is decoded at its first play on the mixer and kept; one that does not decode is noted
/// in the log once, naming it, and stays silent.
TEST_F(MixerAudioTest, AClipIsDecodedAtItsFirstPlayOnceAndAFailureIsNotedOnce) {
    // Lines already logged during set-up are left out by comparing against this count.
    const std::size_t logged = game->log().lines().size();
    // Builds a clip without a file, whose decoder counts its calls. The counter is captured by
    // reference, so it must outlive the clip; the flag is captured by value because it is gone
    // when the lambda returns.
    const auto lazy = [](const char* path, bool decodes, int& calls) {
        auto c = std::make_shared<engine::SoundAsset>();
        c->path = path;
        c->frames = 4410;
        c->decoder = [decodes, &calls](std::vector<short>& into, std::string& why) {
            ++calls;
            if (decodes)
                into.assign(4410, 8000);
            else
                why = "cannot decode sound 'sounds/broken.ogg': damaged stream";
            return decodes;
        };
        return engine::SoundClip(c);
    };
    int goodCalls = 0, brokenCalls = 0;
    const engine::SoundClip good = lazy("sounds/good.ogg", true, goodCalls);
    const engine::SoundClip broken = lazy("sounds/broken.ogg", false, brokenCalls);
    EXPECT_EQ(goodCalls, 0) << "nothing is decoded before it plays";

    for (int i = 0; i < 3; ++i) {
        mixer->playOneShot(good, {}, false, 1.0f, SoundChannel::Effects);
        EXPECT_GE(mixer->lastStarted().channel, 0);
        const int before = mixer->lastStarted().channel;
        mixer->playOneShot(broken, {}, false, 1.0f, SoundChannel::Effects);
        EXPECT_EQ(mixer->lastStarted().channel, before) << "a broken clip takes no channel";
        // Starting a voice with the broken clip gives -1 and must not try the decoder again, as
        // the count of one below shows.
        EXPECT_EQ(mixer->startVoice(broken, true, 1.0f, SoundChannel::Ambience), -1);
    }
    EXPECT_EQ(goodCalls, 1);
    EXPECT_EQ(brokenCalls, 1);
    const auto& lines = game->log().lines();
    ASSERT_EQ(lines.size(), logged + 1);
    EXPECT_EQ(lines.back().level, engine::Log::Level::Error);
    EXPECT_NE(lines.back().text.find("sounds/broken.ogg"), std::string::npos);
    // Three rounds of one good shot, one broken shot and one broken voice.
    EXPECT_EQ(playedClips().size(), 9u) << "every play is still recorded for the dump";
}

TEST(MixerAudioFallbackTest, NoDeviceFallsBackToRecording) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::Log log;
    log.setEcho(false);
    std::unique_ptr<engine::AudioOutput> output = engine::MixerAudio::openOrRecord(log);
    // Removed again so that the driver name that cannot work does not reach tests that run later
    // in the same process.
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(output);
    EXPECT_NE(dynamic_cast<engine::RecordingAudio*>(output.get()), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::Log::Level::Warning);
    // The recording output notes even a null clip. It is playClipAt that drops an empty clip
    // before it gets to the output.
    output->playOneShot(nullptr, {}, false, 1.0f, SoundChannel::Effects);
    EXPECT_EQ(output->played().size(), 1u);
}

}  // namespace

namespace {

TEST_F(MixerAudioTest, VolumeSettingsAndTheCameraReachTheMixerEveryFrame) {
    SceneObject* cameraObject = scene->createObject("Camera");
    cameraObject->setTag("MainCamera");
    cameraObject->addComponent<engine::Camera>();
    // Started before the settings change and never placed, so the value checked below shows that
    // the frame updates a running voice: 128 x 0.25 = 32.
    const int ambience = mixer->startVoice(hum, true, 1.0f, SoundChannel::Ambience);

    game->settings().setEffectsVolume(0.5f);
    game->settings().setAmbienceVolume(0.25f);
    cameraObject->setPosition(engine::Vec3(40.0f, 0.0f, -95.0f));
    game->frame(0.02f);

    EXPECT_EQ(mixer->voiceMix(ambience).volume, 32);
    EXPECT_EQ(mixer->listener(), Vec2(40.0f, 0.0f));
    // Played exactly where the camera stands, so only the effects volume lowers it: 128 x 0.5 =
    // 64. With the listener still at the origin it would come to about 47.
    mixer->playOneShot(beep, {40.0f, 0.0f}, true, 1.0f, SoundChannel::Effects);
    EXPECT_EQ(mixer->lastStarted().volume, 64);
}

}  // namespace

namespace {

TEST(EngineAudioTest, WindowedEngineHearsThroughTheMixerAndHeadlessOneRecords) {
    // Lets the windowed engine open its mixer on a machine without a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const bool headless : {true, false}) {
        engine::EngineOptions options;
        options.assetsDir = TARVOLIN_TEST_DATA;
        options.settingsDir = freshFolder("settings");
        options.headless = headless;
        engine::Engine game(options, testCatalogue());
        // The cast is made on a pointer, so another kind of output gives null instead of throwing.
        const bool mixing = dynamic_cast<engine::MixerAudio*>(&game.audio()) != nullptr;
        EXPECT_EQ(mixing, !headless) << (headless ? "headless" : "windowed");
    }
}

}  // namespace
