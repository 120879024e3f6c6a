/*
 * Checks the text form of input scripts: parsing, the errors for malformed lines, and the feeding
 * of events into a game's input. A script is parsed once into events sorted by frame; apply then
 * feeds those of one frame, and the game's own frame call must follow it, because that is what
 * ends the "went down" and "went up" edges. A parse that fails returns nothing and leaves its
 * reason in the error string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/InputScript.h"
#include "support/TestEngine.h"

using app::InputScript;

namespace {

TEST(InputScriptTest, FeedsEventsInTheirFrameWithEdges) {
    std::string error;
    auto script = InputScript::parse(R"(# walk, look and shoot
0 key_down W
0 mouse_move 640.5 100
2 mouse_down left   # fire
3 mouse_up left
3 key_up W
4 wheel -2
5 touch_down 7 10 20
6 touch_move 7 30 20
7 touch_up 7
9 quit
)",
                                     error);
    ASSERT_TRUE(script) << error;
    auto game = testing_support::makeEngine();
    game->newEmptyScene();
    engine::Input& in = game->input();
    struct Expect {
        bool wHeld, wDown, fireDown, fireHeld, fireUp;
    };
    // W goes down in frame 0 and is merely held in frames 1 and 2. The button goes down in frame
    // 2, where it counts as both pressed and held. In frame 3 both are let go, so only the
    // button's up edge is left to see.
    const Expect frames[] = {{true, true, false, false, false},
                             {true, false, false, false, false},
                             {true, false, true, true, false},
                             {false, false, false, false, true}};
    // The checks stand between apply and frame, since after frame the edges would be gone. The
    // pointer, moved once in frame 0, must keep its place in all four.
    for (std::uint64_t f = 0; f < 4; ++f) {
        script->apply(f, *game);
        EXPECT_EQ(in.key(engine::Key::W), frames[f].wHeld) << f;
        EXPECT_EQ(in.keyDown(engine::Key::W), frames[f].wDown) << f;
        EXPECT_EQ(in.mouseButtonDown(engine::MouseButton::Left), frames[f].fireDown) << f;
        EXPECT_EQ(in.mouseButton(engine::MouseButton::Left), frames[f].fireHeld) << f;
        EXPECT_EQ(in.mouseButtonUp(engine::MouseButton::Left), frames[f].fireUp) << f;
        EXPECT_FLOAT_EQ(in.mousePosition().x, 640.5f);
        game->frame(0.02f);
    }
    script->apply(4, *game);
    // Two notches towards the negative side read as -0.2, a tenth for each notch.
    EXPECT_FLOAT_EQ(in.axis("Mouse ScrollWheel"), -0.2f);
    game->frame(0.02f);
    script->apply(5, *game);
    ASSERT_EQ(in.touches().size(), 1u);
    EXPECT_EQ(in.touches()[0].phase, engine::Touch::Phase::Began);
    game->frame(0.02f);
    script->apply(6, *game);
    EXPECT_FLOAT_EQ(in.touches()[0].position.x, 30.0f);
    game->frame(0.02f);
    script->apply(7, *game);
    // A lifted touch stays in the list with the phase Ended for the frame of its lifting, so that
    // game code can react; it is dropped once that frame has run.
    EXPECT_EQ(in.touches()[0].phase, engine::Touch::Phase::Ended);
    game->frame(0.02f);
    EXPECT_TRUE(in.touches().empty());
    EXPECT_FALSE(game->quitRequested());
    // Frame 8 has no events and is left out here. Quitting merely raises a request that the caller
    // has to look at.
    script->apply(9, *game);
    EXPECT_TRUE(game->quitRequested());
}

TEST(InputScriptTest, AnyKeyByItsNumberAndThePadsFamilyAreFedAndRecordedAsWritten) {
    const std::string text = "0 pad_type playstation\n0 key_down Key100\n1 key_up Key100\n";
    std::string error;
    auto script = InputScript::parse(text, error);
    ASSERT_TRUE(script) << error;
    auto game = testing_support::makeEngine();
    game->newEmptyScene();
    engine::Input& in = game->input();
    std::vector<std::string> journal;
    // The journal receives the lines without frame numbers; whoever records a session has to put
    // them in front.
    in.setJournal([&](const std::string& line) { journal.push_back(line); });
    script->apply(0, *game);
    EXPECT_EQ(in.padFamily(), engine::PadFamily::PlayStation);
    EXPECT_TRUE(in.keyDown(engine::Key(100)));
    game->frame(0.02f);
    script->apply(1, *game);
    EXPECT_TRUE(in.keyUp(engine::Key(100)));
    // The lines must match the script's own spelling, the numbered key included, for a recording
    // to be readable as a script again.
    EXPECT_EQ(journal, (std::vector<std::string>{"pad_type playstation", "key_down Key100",
                                                 "key_up Key100"}))
        << "a recorded session replays the same";
}

TEST(InputScriptTest, MalformedLineIsAnErrorWithItsNumber) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"0 key_down W\nx key_down W\n", "line 2: 'x' is not a frame number (0 to 99999999)"},
        {"0 key_down Wobble", "line 1: unknown key 'Wobble'"},
        {"\n\n3 jump", "line 3: unknown event 'jump'"},
        {"1 mouse_move 10", "line 1: mouse_move takes X Y, pixels from -1000000 to 1000000"},
        {"1 mouse_move nan 10", "line 1: mouse_move takes X Y, pixels from -1000000 to 1000000"},
        {"1 mouse_move 10 inf", "line 1: mouse_move takes X Y, pixels from -1000000 to 1000000"},
        {"1 mouse_move 1e39 0", "line 1: mouse_move takes X Y, pixels from -1000000 to 1000000"},
        {"1 mouse_move 0 -2e6", "line 1: mouse_move takes X Y, pixels from -1000000 to 1000000"},
        {"1 mouse_down both", "line 1: mouse_down takes left, right or middle"},
        {"1 touch_down 1 2", "line 1: touch_down takes ID X Y, pixels from -1000000 to 1000000"},
        {"1 touch_move 1 2 -nan",
         "line 1: touch_move takes ID X Y, pixels from -1000000 to 1000000"},
        {"1 touch_up 99999999999", "line 1: touch_up takes ID"},
        {"1 wheel lots", "line 1: wheel takes a number of notches from -1000 to 1000"},
        {"1 wheel -inf", "line 1: wheel takes a number of notches from -1000 to 1000"},
        {"18446744073709551616 quit",
         "line 1: '18446744073709551616' is not a frame number (0 to 99999999)"},
        {"10abc quit", "line 1: '10abc' is not a frame number (0 to 99999999)"},
        {"1 click", "line 1: click takes one scene path"},
        {"-1 quit", "line 1: '-1' is not a frame number (0 to 99999999)"},
        {"1 quit now", "line 1: quit takes nothing"},
        {"5", "line 1: missing event name"},
        {"100000000 quit", "line 1: '100000000' is not a frame number (0 to 99999999)"},
        {"0 key_down Key9999", "line 1: unknown key 'Key9999'"},
        {"1 pad_type dreamcast", "line 1: pad_type takes xbox, playstation, nintendo or generic"},
        {"1 pad_type", "line 1: pad_type takes xbox, playstation, nintendo or generic"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
    }
}

TEST(InputScriptTest, EventsAreOrderedByFrameKeepingLineOrderWithinAFrame) {
    std::string error;
    auto script = InputScript::parse("5 key_up W\n1 key_down W\n5 key_down W\n", error);
    ASSERT_TRUE(script);
    const auto& e = script->events();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].line, 2);
    EXPECT_EQ(e[1].line, 1);
    EXPECT_EQ(e[2].line, 3);
}

}  // namespace
