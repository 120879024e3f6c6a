/*
 * Checks that cues raised on a SoundCues object reach each reader in order and without repeats. A
 * reader is no more than a counter kept by the caller: readSince hands over the cues raised after
 * it and moves it forward, so two readers can stand at different points. Starting from latest()
 * skips the past, while starting from 0 asks for everything still kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SoundCues.h"

namespace {

// The counter is taken by reference because readSince advances it; with a copy, the next call
// would return the same cues again.
std::vector<std::string> readFrom(const engine::SoundCues& cues, std::uint64_t& seen) {
    std::vector<std::string> out;
    cues.readSince(seen, [&](const engine::SoundCue& cue) { out.push_back(cue.caption); });
    return out;
}

TEST(SoundCuesTest, AReaderGetsEachCueOnceInTheOrderRaised) {
    engine::SoundCues cues;
    std::uint64_t seen = cues.latest();
    cues.raise("caption.gunfire", {3, 4});
    cues.raiseEverywhere("caption.alarm");
    EXPECT_EQ(readFrom(cues, seen), (std::vector<std::string>{"caption.gunfire", "caption.alarm"}));
    EXPECT_TRUE(readFrom(cues, seen).empty()) << "nothing twice";
    cues.raise("caption.footsteps", {0, 0});
    EXPECT_EQ(readFrom(cues, seen), (std::vector<std::string>{"caption.footsteps"}));

    std::uint64_t other = 0;  // a second reader from the start sees them all
    EXPECT_EQ(readFrom(cues, other).size(), 3u);
}

TEST(SoundCuesTest, ACueKeepsItsPlaceOrSaysItIsHeardEverywhere) {
    engine::SoundCues cues;
    std::uint64_t seen = 0;
    cues.raise("a", {3, 4});
    cues.raiseEverywhere("b");
    std::vector<engine::SoundCue> got;
    cues.readSince(seen, [&](const engine::SoundCue& cue) { got.push_back(cue); });
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(got[0].placed);
    EXPECT_EQ(got[0].position, (engine::Vec2{3, 4}));
    EXPECT_FALSE(got[1].placed);
}

TEST(SoundCuesTest, AReaderFarBehindGetsTheNewestItCanAndCatchesUp) {
    engine::SoundCues cues;
    std::uint64_t seen = 0;
    // More than twice what is kept, so the oldest kKept + 5 cues are lost to this reader. Were
    // kKept 10, 25 cues would be raised and cue15 to cue24 read.
    const std::size_t raised = engine::SoundCues::kKept * 2 + 5;
    for (std::size_t i = 0; i < raised; ++i) cues.raise("cue" + std::to_string(i), {});
    const std::vector<std::string> got = readFrom(cues, seen);
    ASSERT_EQ(got.size(), engine::SoundCues::kKept);
    EXPECT_EQ(got.front(), "cue" + std::to_string(raised - engine::SoundCues::kKept));
    EXPECT_EQ(got.back(), "cue" + std::to_string(raised - 1));
    // The counter passes the lost cues as well, so the reader has caught up after one call.
    EXPECT_EQ(seen, cues.latest());
}

}  // namespace
