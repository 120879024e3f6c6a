/*
 * Checks the two ways Log bounds its memory: only the newest kKeptLines entries are kept, and a
 * line repeating the one before it raises a counter.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace {

TEST(LogTest, AFloodKeepsTheLastLinesAndCountsTheRest) {
    engine::Log log;
    log.setEcho(false);
    const std::size_t written = engine::Log::kKeptLines * 20;
    // The number makes each text different, as equal neighbours would be merged and never fill the
    // log.
    for (std::size_t i = 0; i < written; ++i) log.warning("event " + std::to_string(i));
    ASSERT_EQ(log.lines().size(), engine::Log::kKeptLines);
    EXPECT_EQ(log.dropped(), written - engine::Log::kKeptLines);
    EXPECT_EQ(log.lines().back().text, "event " + std::to_string(written - 1));
    EXPECT_EQ(log.lines().front().text,
              "event " + std::to_string(written - engine::Log::kKeptLines));
}

TEST(LogTest, ALineFollowingItselfIsCountedNotKeptAgain) {
    engine::Log log;
    log.setEcho(false);
    for (int i = 0; i < 1000; ++i) log.warning("no route");
    log.error("no route");  // another level is another line
    // Only the latest entry is compared, so the error in between makes this a third entry.
    log.warning("no route");
    ASSERT_EQ(log.lines().size(), 3u);
    // The first of the 1000 warnings is the entry itself, leaving 999 repeats.
    EXPECT_EQ(log.lines()[0].repeats, 999u);
    EXPECT_EQ(log.lines()[1].repeats, 0u);
    EXPECT_EQ(log.lines()[2].level, engine::Log::Level::Warning);
}

}  // namespace
