/*
 * Feeds a control session text commands from a string stream and checks the answers it writes
 * back. One helper starts a game on the demo level, a second runs a whole session over it, and a
 * third cuts the answers into JSON states. The game belongs to the test and outlives the session,
 * so its end state can still be examined. Commands are either events tagged with a frame or a
 * "run" naming the frame to reach, so an event has to arrive before the run that passes its frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ControlSession.h"
#include "app/GameStart.h"
#include "app/InputScript.h"
#include "engine/Engine.h"
#include "engine/StateDump.h"
#include "support/TestEngine.h"

namespace {

// The step handed to the session and also to the frames played by hand; the two games can end in
// the same state only if both use it.
constexpr float kDt = 0.02f;
// The refusal case "run 201" and its expected message are written against this limit, so change
// them together.
constexpr std::uint64_t kBudget = 200;

// Each name gets its own settings folder, so two games alive in one test don't share one. The
// result may be null, which callers assert on before use.
std::unique_ptr<engine::Engine> demoGame(const std::string& name) {
    app::RunOptions options;
    options.assetsDir = std::string(TARVOLIN_TEST_DATA) + "/../../assets";
    options.settingsDir = testing_support::freshFolder("control-" + name);
    options.scene = "Demo_Scen";
    std::unique_ptr<engine::Engine> game = app::startGame(options, true);
    if (game) game->log().setEcho(false);
    return game;
}

/// The answers of a session given `commands`, and whether it ended without an error.
struct Session {
    std::string answers;
    bool ok = false;
    std::uint64_t frames = 0;
};

// An empty result from run means the session ended in an error. It is folded into ok = false and
// frames = 0, so frames tells something only when ok is true.
Session play(engine::Engine& game, const std::string& commands) {
    app::InputScript script;
    app::ControlSession session{game, script, kDt, kBudget};
    std::istringstream in(commands);
    std::ostringstream out;
    const std::optional<std::uint64_t> frames = session.run(in, out);
    return {out.str(), frames.has_value(), frames.value_or(0)};
}

/// The states of a session's answers, in order; fails on anything that is not one.
std::vector<nlohmann::json> states(const std::string& answers) {
    std::vector<nlohmann::json> found;
    std::istringstream in(answers);
    for (std::string word; in >> word;) {
        EXPECT_EQ(word, "state");
        std::uint64_t frames = 0;
        std::size_t bytes = 0;
        in >> frames >> bytes;
        // Takes the single character that ends the "state FRAMES BYTES" header; formatted reading
        // stops in front of it, and the body would otherwise start one byte early. The body is
        // then read by its length, so it may hold spaces and line breaks.
        in.get();
        std::string body(bytes, '\0');
        in.read(body.data(), static_cast<std::streamsize>(bytes));
        // The line break after the body is not counted in BYTES.
        EXPECT_EQ(in.get(), '\n');
        found.push_back(nlohmann::json::parse(body));
        EXPECT_EQ(found.back()["frames"], frames);
    }
    return found;
}

const std::string kWalk =
    "0 key_down W\n3 mouse_move 900 500\n5 mouse_down right\n"
    "6 mouse_up right\n30 key_up W\n31 key_down D\n";

/// Played in chunks over the pipe, with the events sent as they come due, the game ends where
/// the same events played as an input script end it.
TEST(ControlSessionTest, ChunksPlayedOverThePipeEndAsTheScriptPlayedAtOnce) {
    auto whole = demoGame("whole");
    auto chunked = demoGame("chunked");
    ASSERT_TRUE(whole && chunked);
    std::string error;
    const std::optional<app::InputScript> script = app::InputScript::parse(kWalk, error);
    ASSERT_TRUE(script) << error;
    // Frames 0 to 59, which is what "run 60" plays in the other game. Events go in before the
    // frame they belong to.
    for (std::uint64_t frame = 0; frame < 60; ++frame) {
        script->apply(frame, *whole);
        whole->frame(kDt);
    }
    // The number after run is the total to reach, not a count to add: run 5 plays frames 0 to 4,
    // run 25 goes on to frame 24 and run 60 to frame 59. The events of frames 5 and 6 may
    // therefore follow the first run. The note and the blank line draw no answer, which leaves
    // three states.
    const Session session =
        play(*chunked,
             "0 key_down W\n3 mouse_move 900 500\nrun 5\n5 mouse_down right\n6 mouse_up right\n"
             "run 25\n# aiming now\n\n30 key_up W\n31 key_down D\nrun 60\nend\n");
    ASSERT_TRUE(session.ok) << session.answers.substr(0, 300);
    EXPECT_EQ(session.frames, 60u);
    const std::vector<nlohmann::json> answered = states(session.answers);
    ASSERT_EQ(answered.size(), 3u);
    EXPECT_EQ(answered[2]["objects"], engine::dumpState(*whole)["objects"]);
    EXPECT_NE(answered[0]["objects"], answered[2]["objects"]) << "the soldier walked";
}

TEST(ControlSessionTest, WhatCannotBePlayedEndsTheSessionWithAReason) {
    const struct {
        const char* what;
        std::string commands;
        const char* reason;
    } cases[] = {
        {"an event of a frame already run", "run 10\n4 key_down W\n",
         "line 2: frame 4 has run already (10 frames run)"},
        {"a run backwards", "run 10\nrun 9\n", "line 2: run takes a frame from 10"},
        {"a run past the budget", "run 201\n", "to 200 (the budget)"},
        {"a run to no number", "run ten\n", "line 1: run takes a frame"},
        {"a negative run", "run -1\n", "line 1: run takes a frame"},
        {"a malformed event", "3 key_down NoSuchKey\n", "line 1: unknown key 'NoSuchKey'"},
        {"an unknown command", "jump 3\n", "line 1: 'jump' is not a frame number"},
        {"a line too long", std::string(5000, '1') + "\n", "line 1: longer than 4096 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto game = demoGame("refused");
        ASSERT_TRUE(game);
        const Session session = play(*game, c.commands);
        EXPECT_FALSE(session.ok);
        // A case such as "run 10" followed by a bad line is answered with a state first, so the
        // reason is looked for from the last "error " onwards.
        const std::size_t at = session.answers.rfind("error ");
        ASSERT_NE(at, std::string::npos) << session.answers.substr(0, 200);
        EXPECT_NE(session.answers.find(c.reason, at), std::string::npos)
            << session.answers.substr(at);
    }
}

TEST(ControlSessionTest, AQuitEndsTheRunEarlyAndTheEndOfInputEndsTheSession) {
    auto game = demoGame("quit");
    ASSERT_TRUE(game);
    // Frames 0 to 7 make 8 frames run. The last command has neither a line break nor an "end"
    // after it and is still answered, giving the second state.
    const Session session = play(*game, "run 3\n7 quit\nrun 50");
    ASSERT_TRUE(session.ok) << session.answers.substr(0, 200);
    EXPECT_EQ(session.frames, 8u) << "frame 7 quits; the run stops after it";
    const std::vector<nlohmann::json> answered = states(session.answers);
    ASSERT_EQ(answered.size(), 2u);
    EXPECT_EQ(answered[1]["frames"], 8u);
}

}  // namespace
