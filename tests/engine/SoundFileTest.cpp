/*
 * Covers the way from a sound name to a clip and from the clip to its samples. AssetStore tries
 * the candidate names in order, reads the header of the file it finds and returns a clip; decode
 * goes back to that file later for the samples. A failure at either step gives an empty result and
 * a message in the error string. One test reads the shipped assets, while the fixture's tests work
 * in a fresh folder whose files they can damage.
 */
#include "engine/content/SoundFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/content/AssetStore.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using engine::AssetStore;
using engine::SoundClip;

// In these cases a .wav or .ogg ending is swapped for the other, a name without an ending gets
// both, and .mp3 is left as it is. The dot in "sounds.d" belongs to the folder, so that name still
// counts as having no ending.
TEST(SoundFileTest, AClipNameIsLookedForAsItIsThenAsOggThenAsWav) {
    const struct {
        const char* name;
        std::vector<std::string> tried;
    } cases[] = {
        {"sounds/shot.wav", {"sounds/shot.wav", "sounds/shot.ogg"}},
        {"sounds/shot.ogg", {"sounds/shot.ogg", "sounds/shot.wav"}},
        {"sounds/shot", {"sounds/shot", "sounds/shot.ogg", "sounds/shot.wav"}},
        {"sounds.d/shot", {"sounds.d/shot", "sounds.d/shot.ogg", "sounds.d/shot.wav"}},
        {"sounds/shot.mp3", {"sounds/shot.mp3"}},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::soundFileCandidates(c.name), c.tried) << c.name;
}

/// The shipped clips, asked for by the names the levels give them.
TEST(SoundFileTest, ShippedClipsDecodeFromOggVorbisUnderTheirLevelNames) {
    AssetStore store;
    store.setRoot(TARVOLIN_ASSETS_DIR);
    const struct {
        const char* name;
        int channels;
        std::size_t frames;  // as synthesised: Vorbis keeps the exact length
    } cases[] = {
        {"sounds/rifle_shot.wav", 1, 41895},
        {"sounds/step_wood_2", 1, 6174},
        {"sounds/alarm.ogg", 1, 176400},
        {"sounds/ambience_indoor.wav", 2, 1058400},
    };
    for (const auto& c : cases) {
        std::string error;
        const SoundClip clip = store.loadSound(c.name, error);
        ASSERT_TRUE(clip) << c.name << ": " << error;
        // The clip keeps the name it was asked for, even where the file found has another ending.
        EXPECT_EQ(clip->path, c.name);
        EXPECT_EQ(clip->sampleRate, 44100) << c.name;
        EXPECT_EQ(clip->channels, c.channels) << c.name;
        EXPECT_EQ(clip->frames, c.frames) << c.name << ": the header's length";
        const std::vector<short> samples = clip->decode(error);
        // A frame holds one sample per channel, so the stereo ambience clip must give 1058400 x 2
        // = 2116800 samples.
        EXPECT_EQ(samples.size(), c.frames * static_cast<std::size_t>(c.channels)) << c.name;
        short peak = 0;
        // The type is spelled out because std::abs returns an int here, and std::max cannot deduce
        // one type from a short and an int.
        for (const short s : samples) peak = std::max<short>(peak, std::abs(s));
        EXPECT_GT(peak, 16000) << c.name << " decodes to near silence";
    }
}

class SoundFileFolderTest : public ::testing::Test {
protected:
    // Runs before each test, so files written by one test are not there for the next. The sounds
    // folder must exist before write is called, since opening a file does not create its folder.
    void SetUp() override {
        root = testing_support::freshFolder("sound-files");
        fs::create_directories(root + "/sounds");
        store.setRoot(root);
    }
    void write(const std::string& relative, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the next load or decode. An existing file is replaced whole.
        std::ofstream(root + "/" + relative, std::ios::binary) << bytes;
    }
    std::string errorFor(const std::string& name) {
        std::string error;
        EXPECT_FALSE(store.loadSound(name, error)) << name;
        return error;
    }
    std::string root;
    AssetStore store;
};

TEST_F(SoundFileFolderTest, BrokenOrMissingClipsAreErrorsThatNameThem) {
    const std::string shipped = std::string(TARVOLIN_ASSETS_DIR) + "/sounds/rifle_shot.ogg";
    std::ifstream in(shipped, std::ios::binary);
    // The extra parentheses around the first argument keep this from being read as a function
    // declaration.
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    write("sounds/cut.ogg", whole.substr(0, 60));  // the stream's first page, cut short
    // With the opening bytes of an Ogg file this gets as far as decoding and fails there; the file
    // of zeros below is turned down earlier, as neither format.
    write("sounds/garbage.ogg", "OggS" + std::string(4000, '\x5a'));
    write("sounds/neither.ogg", std::string(100, '\0'));
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"sounds/cut.wav", "cannot decode sound 'sounds/cut.ogg'"},
        {"sounds/garbage", "cannot decode sound 'sounds/garbage.ogg'"},
        {"sounds/neither.ogg", "neither Ogg Vorbis nor WAV"},
        {"sounds/none.wav",
         "missing sound 'sounds/none.wav' (looked for 'sounds/none.wav' 'sounds/none.ogg')"},
        // A name that leaves the folder is refused as such, not looked for under other names.
        {"../outside.wav", "leaves the assets folder"},
    };
    // A load that succeeds fails the test inside errorFor, so an unexpected clip is caught as well
    // as a wrong message. The first two cases also show that the message names the file found, not
    // the name asked for.
    for (const auto& c : cases)
        EXPECT_NE(errorFor(c.name).find(c.expected), std::string::npos)
            << c.name << ": " << errorFor(c.name);
}

TEST_F(SoundFileFolderTest, TheFileOfTheExactNameIsTakenBeforeAnotherFormat) {
    const std::string data = std::string(TARVOLIN_TEST_DATA) + "/sounds/";
    // Both files share the stem "tone" but differ in length, so the frame count tells which one
    // was loaded.
    fs::copy_file(data + "beep.wav", root + "/sounds/tone.wav");
    fs::copy_file(std::string(TARVOLIN_ASSETS_DIR) + "/sounds/alarm.ogg",
                  root + "/sounds/tone.ogg");
    std::string error;
    const SoundClip asWav = store.loadSound("sounds/tone.wav", error);
    const SoundClip bare = store.loadSound("sounds/tone", error);
    ASSERT_TRUE(asWav && bare) << error;
    EXPECT_NE(asWav->frames, bare->frames);
    EXPECT_EQ(bare->frames, 176400u);  // the Ogg file: ".ogg" before ".wav"
    // Frames and samples are equal in number because this clip has one channel.
    EXPECT_EQ(asWav->decode(error).size(), asWav->frames);
}

/// Loading reads a clip's header only; its samples are read from the file when they are asked
/// for, so a file spoiled after the level loaded is an error then, naming it, and no crash.
TEST_F(SoundFileFolderTest, SamplesAreDecodedWhenAskedForNotAtLoad) {
    const struct {
        std::string file;
        std::string source;
        std::size_t frames;
    } cases[] = {
        {"sounds/tone.ogg", std::string(TARVOLIN_ASSETS_DIR) + "/sounds/alarm.ogg", 176400},
        {"sounds/tone.wav", std::string(TARVOLIN_TEST_DATA) + "/sounds/beep.wav", 0},
    };
    // Both files are in place before either is loaded, so each exact name has to pick its own file
    // although the other format lies beside it.
    for (const auto& c : cases) fs::copy_file(c.source, root + "/" + c.file);
    for (const auto& c : cases) {
        std::string error;
        const SoundClip clip = store.loadSound(c.file, error);
        ASSERT_TRUE(clip) << c.file << ": " << error;
        const std::size_t frames = clip->frames;
        if (c.frames) {  // 0: the test data's own length
            EXPECT_EQ(frames, c.frames) << c.file;
        }
        EXPECT_EQ(clip->decode(error).size(), frames * static_cast<std::size_t>(clip->channels))
            << c.file << ": " << error;

        // The first four bytes still match the format while the rest is junk, so the file is
        // recognised but cannot be decoded.
        write(c.file, c.file.ends_with(".ogg") ? "OggS" + std::string(4000, 'x')
                                               : "RIFF" + std::string(40, 'x'));
        // Emptied so that the message checked below can only come from the second decode.
        error.clear();
        EXPECT_TRUE(clip->decode(error).empty()) << c.file;
        EXPECT_NE(error.find("cannot decode sound '" + c.file + "'"), std::string::npos) << error;
        EXPECT_EQ(clip->frames, frames) << "the clip keeps what its header said";
    }
}

}  // namespace
