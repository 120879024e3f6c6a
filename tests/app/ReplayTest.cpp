/*
 * Checks the replay file format from both ends: reading a header followed by timed input events,
 * and writing a session that reads back the same. The header names the scene, seed and window
 * size, and the lines after it use the input script's form plus "dt" lines giving each frame's
 * length. Those dt lines decide how many frames a replay runs. Loading and writing are also tried
 * on things that are not plain files, where failures have to be reported and not hang or go
 * unnoticed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <sys/stat.h>

#include "app/Replay.h"
#include "engine/core/Input.h"
#include "support/TestEngine.h"

using app::Replay;

namespace {

const std::string kHeader = "tarvolin-replay 1\nscene Demo_Scen\nseed 3\nsize 800 450\n";

TEST(ReplayTest, HeaderAndFramesAreRead) {
    std::string error;
    const auto replay = Replay::parse(kHeader +
                                          "scheme touch\nset A:B.c=1\n# a note\n"
                                          "0 screen 800 450\n0 dt 0.02\n0 key_down W\n"
                                          "1 dt 0.0166\n1 axis -0.5 Horizontal\n2 mouse_move 3 4\n",
                                      error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->scene, "Demo_Scen");
    EXPECT_EQ(replay->seed, 3u);
    EXPECT_EQ(replay->width, 800);
    EXPECT_EQ(replay->height, 450);
    EXPECT_EQ(replay->inputScheme, "touch");
    ASSERT_EQ(replay->sets.size(), 1u);
    EXPECT_EQ(replay->script.timedFrames(), 2u) << "frame 2 has no time: it never ran";
    // The second argument is the fallback for a frame without a dt line: frame 1 has its own time,
    // frame 7 has none and gets 0.5 back.
    EXPECT_FLOAT_EQ(replay->script.frameTime(1, 1.0f), 0.0166f);
    EXPECT_FLOAT_EQ(replay->script.frameTime(7, 0.5f), 0.5f);

    // The frame count comes from the timed frames, so the events of frame 2 do not lengthen the
    // run.
    const app::RunOptions run = replay->runOptions({});
    EXPECT_EQ(run.frames, 2u);
    EXPECT_EQ(run.scene, "Demo_Scen");
    EXPECT_EQ(run.interfacePercent, 100) << "a session kept before the interface size was";
}

TEST(ReplayTest, HostileFilesAreRefusedWithTheLine) {
    struct Case {
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"tarvolin-replay 2\nscene Demo_Scen\n", "line 1"},
        {"hello\n", "line 1"},
        {"tarvolin-replay 1\nscene ../../etc/passwd\n", "line 2: scene"},
        {"tarvolin-replay 1\nscene Demo_Scen\nseed -1\n", "line 3: seed"},
        {"tarvolin-replay 1\nscene Demo_Scen\nsize 0 720\n", "line 3: size"},
        {"tarvolin-replay 1\nscene Demo_Scen\nsize 99999 720\n", "line 3: size"},
        {"tarvolin-replay 1\nscene Demo_Scen\nscheme gamepad\n", "line 3: scheme"},
        {"tarvolin-replay 1\nscene Demo_Scen\ninterface 500\n", "line 3: interface"},
        {"tarvolin-replay 1\nscene Demo_Scen\nvolume 11\n", "line 3: unknown"},
        {"tarvolin-replay 1\nseed 3\n", "no scene"},
        {kHeader + "0 dt inf\n", "line 5: dt"},
        {kHeader + "0 dt 5\n", "line 5: dt"},
        {kHeader + "0 dt 0.02\n1 mouse_move nan 3\n", "line 6: mouse_move"},
        {kHeader + "0 axis 2 Horizontal\n", "line 5: axis"},
        {kHeader + "0 screen 1280\n", "line 5: screen"},
        // Frame numbers beyond what --frames allows would run for hours, or wrap to none.
        {kHeader + "1000000000 dt 0.02\n", "line 5: '1000000000' is not a frame number"},
        {kHeader + "18446744073709551615 dt 0.02\n", "line 5: '18446744073709551615' is not"},
    };
    // Here a fragment of the message is enough, mostly the line and the field, so the wording
    // after it may change freely.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Replay::parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(ReplayTest, WrittenSessionReadsBack) {
    const std::string file = testing_support::freshFolder("replay-write") + "/session.txt";
    app::RunOptions options;
    options.scene = "Demo_Scen";
    options.seed = 11;
    options.width = 640;
    options.height = 360;
    options.sets = {"Player/Soldier_default:Soldier_Control.HP=5"};
    {
        app::ReplayWriter writer;
        std::string error;
        // The scale 1.5 is stored with the session and read back as 150 percent.
        ASSERT_TRUE(writer.open(file, options, "desktop", error, 1.5f)) << error;
        engine::Input input;
        // Lines from the input's journal go straight to the writer, here under frame 0. The lambda
        // refers to the writer, so the journal is taken off again before the writer goes out of
        // scope.
        input.setJournal([&](const std::string& line) { writer.write(0, line); });
        // Neither a round number nor a short decimal: 7/3 comes back equal only if enough digits
        // are written, which the exact comparison below checks.
        input.moveMouse({100.25f, 7.0f / 3.0f});
        input.pressKey(engine::Key::W);
        input.pressKey(engine::Key::W);  // a key repeat: already down, not written again
        // Recorded as one event of its own, not as a key_up for each key held.
        input.releaseAll();
        input.setJournal(nullptr);
        input.pressKey(engine::Key::S);  // not listened to
        // Frame times do not pass through the input's journal, so they are written separately.
        // Without one the replay would count no timed frame.
        writer.write(0, "dt 0.0166666675");
        ASSERT_TRUE(writer.good());
    }
    // The writer's block has ended by now, so the file is no longer being written when it is
    // loaded.
    std::string error;
    const auto replay = Replay::load(file, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->seed, 11u);
    EXPECT_EQ(replay->width, 640);
    EXPECT_EQ(replay->sets, options.sets);
    // Played back at the interface size it was played at, so that its clicks land as they did.
    EXPECT_EQ(replay->interfacePercent, 150);
    EXPECT_EQ(replay->runOptions({}).interfacePercent, 150);
    const auto& events = replay->script.events();
    ASSERT_EQ(events.size(), 4u);  // mouse_move, key_down, release_all, dt
    EXPECT_EQ(events[0].position.y, 7.0f / 3.0f) << "numbers read back exactly";
    EXPECT_EQ(events[1].key, engine::Key::W);
    EXPECT_EQ(events[2].type, app::InputEvent::Type::ReleaseAll);
    EXPECT_EQ(replay->script.timedFrames(), 1u);
}

TEST(ReplayTest, PipeIsRefusedWithoutWaitingForAWriter) {
    const std::string fifo = testing_support::freshFolder("replay-fifo") + "/session";
    // Opening a pipe for reading normally blocks until something opens it for writing, which
    // nothing does here; a load that simply opened the path would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string error;
    EXPECT_FALSE(Replay::load(fifo, error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_NE(error.find(fifo), std::string::npos) << error;
}

TEST(ReplayTest, AWriteThatNeverReachesTheDiskIsAFailure) {
    // A short session stays in the stream's buffer until it is closed; only then does the full
    // disk show.
    app::ReplayWriter writer;
    std::string error;
    // On Linux this device can be opened like a file but refuses written data for lack of space,
    // so open succeeds and the failure is left for finish to report.
    ASSERT_TRUE(writer.open("/dev/full", app::RunOptions{}, "desktop", error)) << error;
    writer.write(0, "dt 0.0166");
    EXPECT_FALSE(writer.finish());
    app::ReplayWriter fine;
    const std::string file = testing_support::freshFolder("replay-finish") + "/session.txt";
    ASSERT_TRUE(fine.open(file, app::RunOptions{}, "desktop", error)) << error;
    fine.write(0, "dt 0.0166");
    // The same calls on an ordinary file must succeed, which shows that finish does not simply
    // report failure each time.
    EXPECT_TRUE(fine.finish());
}

TEST(ReplayTest, MissingFileSaysSo) {
    std::string error;
    EXPECT_FALSE(Replay::load("/nonexistent/session.txt", error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

}  // namespace
