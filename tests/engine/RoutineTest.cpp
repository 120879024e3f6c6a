/*
 * Checks how components' routines and delayed calls run over simulated frames: when a wait ends,
 * in what order due work resumes, and what stopping, disabling, deactivating, destroying or
 * discarding a scene does to it. The components under test write to static journals or counters; a
 * test drives time with fixed frames and then compares the journal, the counters and the scene's
 * number of running routines. Since the journals are static, they outlive a game and have to be
 * cleared before the part of a test that is compared. Two further component classes cover routines
 * started during teardown and the order between several kinds of wait.
 */
#include <gtest/gtest.h>

#include "support/TestEngine.h"

using namespace testing_support;
using engine::SceneObject;

namespace {

class RoutineTest : public ::testing::Test {
protected:
    // Clears the shared journal first to drop what earlier tests left, and again at the end so
    // that whatever the new probe journals while it is attached does not count in a test.
    void SetUp() override {
        Probe::journal().clear();
        game = makeEngine();
        scene = &game->newEmptyScene();
        object = scene->createObject("o");
        probe = object->addComponent<Probe>();
        probe->label = "o";
        Probe::journal().clear();
    }
    // Compares whole entries, label included, so "o:blink1" does not count another probe's
    // "10:blink1".
    int countOf(const std::string& entry) const {
        const auto& j = Probe::journal();
        return static_cast<int>(std::count(j.begin(), j.end(), entry));
    }
    // With the default step 25 frames make 0.5 s and 5 frames make 0.1 s; the frame counts in the
    // tests are worked out from that.
    void frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) game->frame(dt);
    }
    // Owns the scene and with it the object and probe that the raw pointers below refer to. No
    // test touches object or probe again once the object is destroyed.
    std::unique_ptr<engine::Engine> game;
    engine::Scene* scene = nullptr;
    SceneObject* object = nullptr;
    Probe* probe = nullptr;
};

TEST_F(RoutineTest, StartRunsToTheFirstWaitAtOnce) {
    probe->start("Blink");
    EXPECT_EQ(countOf("o:blink0"), 1);
    EXPECT_EQ(countOf("o:blink1"), 0);
    frames(24);  // 0.48 s
    EXPECT_EQ(countOf("o:blink1"), 0);
    frames(1);  // 0.50 s: the wait has ended in this frame
    EXPECT_EQ(countOf("o:blink1"), 1);
    // The second wait counts from the frame in which the first ended, so 25 more frames reach
    // blink2 at 1.00 s. The routine has then returned and is no longer counted as running.
    frames(25);
    EXPECT_EQ(countOf("o:blink2"), 1);
    EXPECT_EQ(scene->runningRoutineCount(*probe, "Blink"), 0u);
}

TEST_F(RoutineTest, StopByNameEndsEveryInstanceWaitingOrNot) {
    probe->start("Blink");
    probe->start("Blink");
    probe->start("Count");
    EXPECT_EQ(scene->runningRoutineCount(*probe, "Blink"), 2u);
    probe->stop("Blink");
    // 60 frames are 1.2 s, more than twice Blink's first wait, so a missing blink1 means that both
    // instances were really stopped.
    frames(60);
    EXPECT_EQ(countOf("o:blink1"), 0);
    EXPECT_EQ(scene->runningRoutineCount(*probe, "Blink"), 0u);
    // Count adds one when started and one per frame, so about 61 is expected here; the bound is
    // loose on purpose of showing that it went on.
    EXPECT_GT(probe->count, 50) << "other routines keep running";
}

TEST_F(RoutineTest, StopStillReachesWhatRunsAfterOtherRoutinesEndedOrWereStopped) {
    probe->start("Blink");
    probe->start("Count");
    frames(60);  // Blink has ended on its own
    // By now the first Blink has run to its end. This second one is stopped at once and the third
    // is left waiting, so a count of 1 shows that stop() found the second behind the ended one and
    // left alone what was started later.
    probe->start("Blink");
    probe->stop("Blink");
    probe->start("Blink");
    EXPECT_EQ(scene->runningRoutineCount(*probe, "Blink"), 1u);
    probe->stop("Count");
    // Read after the stop, so three further frames must leave the value as it is.
    const int counted = probe->count;
    frames(3);
    EXPECT_EQ(probe->count, counted) << "Count is stopped";
    // The third Blink has waited just 3 frames, 0.06 s of its 0.5 s, so ending it here keeps
    // blink1 at the one entry of the first run.
    probe->stopAllRoutines();
    frames(60);
    EXPECT_EQ(countOf("o:blink1"), 1) << "only the first Blink got past its first wait";
    EXPECT_EQ(scene->runningRoutineCount(*probe, "Blink"), 0u);
}

TEST_F(RoutineTest, RoutinesResumeInTheOrderTheyStartedPastStoppedAndEndedOnes) {
    std::vector<Probe*> probes;
    for (int i = 0; i < 12; ++i) {
        probes.push_back(scene->createObject("p")->addComponent<Probe>());
        probes.back()->label = std::to_string(i);
        probes.back()->start("Blink");
    }
    // Leaves two gaps in the start order. Probe 7 must not appear again, and probe 3's new Blink
    // queues behind probe 11 instead of taking its old place back.
    probes[3]->stop("Blink");
    probes[7]->stop("Blink");
    probes[3]->start("Blink");  // after all the others
    Probe::journal().clear();
    // All the waits began before the first frame and end together in the 25th, so the journal
    // shows the order within a single step.
    frames(25);
    const std::vector<std::string> order{"0:blink1",  "1:blink1",  "2:blink1", "4:blink1",
                                         "5:blink1",  "6:blink1",  "8:blink1", "9:blink1",
                                         "10:blink1", "11:blink1", "3:blink1"};
    std::vector<std::string> resumed;
    for (const std::string& line : Probe::journal())
        if (line.ends_with(":blink1")) resumed.push_back(line);
    EXPECT_EQ(resumed, order);
}

TEST_F(RoutineTest, RoutinesSurviveDisablingButEndWithDeactivationAndRemoval) {
    probe->start("Blink");
    // Disabling the component leaves the routine's clock running: blink1 still arrives after 25
    // frames.
    probe->setEnabled(false);
    frames(25);
    EXPECT_EQ(countOf("o:blink1"), 1);

    probe->setEnabled(true);
    probe->start("Blink");
    // At this point one Blink is in its second wait and another in its first. Deactivating ends
    // them and reactivating does not bring them back, so blink0 stays at one entry per start and
    // blink1 at the one from before.
    object->setActive(false);
    object->setActive(true);
    frames(60);
    EXPECT_EQ(countOf("o:blink0"), 2);
    EXPECT_EQ(countOf("o:blink1"), 1) << "deactivation ended the second run";

    probe->start("Count");
    scene->destroy(object);
    frames(1);
    frames(5);  // resuming a removed owner's routine would crash here
    SUCCEED();
}

TEST_F(RoutineTest, TimeScaleZeroFreezesRoutinesAndDelayedCalls) {
    probe->start("Blink");
    probe->invokeLater("Poke", 0.1f);
    game->time().timeScale = 0.0f;
    // 100 frames at scale zero add no game time, so neither the 0.1 s call nor the 0.5 s wait
    // comes nearer.
    frames(100);
    EXPECT_EQ(countOf("o:blink1"), 0);
    EXPECT_EQ(probe->count, 0);
    game->time().timeScale = 1.0f;
    // The waits carry on with their full length: 5 frames reach Poke at 0.1 s, and 20 more make
    // the 25 that Blink needs.
    frames(5);
    EXPECT_EQ(probe->count, 1);
    frames(20);
    EXPECT_EQ(countOf("o:blink1"), 1);
}

TEST_F(RoutineTest, DelayedCallRunsOnceAndKeepsItsTimeThroughDeactivation) {
    probe->invokeLater("Poke", 0.1f);
    // Unlike a routine, a delayed call is not ended by deactivation: Poke still runs after 5
    // frames with the object inactive. The 20 frames after that would show a repeat.
    object->setActive(false);
    frames(5);
    EXPECT_EQ(probe->count, 1);
    frames(20);
    EXPECT_EQ(probe->count, 1);
}

TEST_F(RoutineTest, UnknownNamesAreLoggedNotRun) {
    probe->start("NoSuchRoutine");
    probe->invokeLater("NoSuchOperation", 0.0f);
    frames(1);
    // Asserted, not expected, because the next check reads the first line. That line must be about
    // the routine, which was asked for before the operation.
    ASSERT_GE(game->log().lines().size(), 2u);
    EXPECT_NE(game->log().lines()[0].text.find("NoSuchRoutine"), std::string::npos);
}

TEST_F(RoutineTest, NextFrameWaitsExactlyOneFrame) {
    probe->start("Count");
    EXPECT_EQ(probe->count, 1);
    frames(1);
    EXPECT_EQ(probe->count, 2);
    frames(3);
    EXPECT_EQ(probe->count, 5);
}

// The tick itself runs Count up to its first wait, which makes 1. If the same frame's routine step
// resumed it, the count would already be 2.
TEST_F(RoutineTest, ARoutineStartedInAFrameTickWaitsForTheNextFrame) {
    frames(2);
    probe->startOnFrameTick = "Count";
    frames(1);
    EXPECT_EQ(probe->count, 1) << "the frame that started it does not resume it";
    frames(1);
    EXPECT_EQ(probe->count, 2);
    frames(3);
    EXPECT_EQ(probe->count, 5);
}

}  // namespace

namespace {

/// Starts a routine from its disable hook, as a game class might while its level goes away.
class LateStarter : public engine::Component {
    ENGINE_COMPONENT(LateStarter)
public:
    template <class V>
    void describe(V& v) {
        // start() finds the routine by this string, so it has to match the one used in
        // onDisable().
        v.routine("Linger", &LateStarter::Linger);
    }
    void onDisable() override { start("Linger"); }
    // The count goes up before the wait and comes down with the guard, a local in the coroutine's
    // frame. It is therefore destroyed when the routine returns and also when a suspended frame is
    // destroyed, which is the case the test looks for.
    engine::Routine Linger() {
        ++lingering;
        const Countdown guard;
        co_await engine::wait(10.0f);
    }
    /// Routines of this class whose frame still exists.
    static inline int lingering = 0;

private:
    struct Countdown {
        ~Countdown() { --lingering; }
    };
};

TEST(RoutineTeardownTest, RoutineStartedWhileTheSceneIsDiscardedGoesWithIt) {
    engine::Catalogue classes = testing_support::testCatalogue();
    classes.add<LateStarter>();
    auto game = makeEngine(testing_support::contentDir(), std::move(classes));
    engine::Scene& scene = game->newEmptyScene();
    scene.createObject("o")->addComponent<LateStarter>();
    // Replaces the scene, so the reference above must not be used from here on. No frame is run,
    // so the 10 s wait cannot end by itself: the count returns to zero just by destroying the
    // suspended frame.
    game->newEmptyScene("Next");
    EXPECT_EQ(LateStarter::lingering, 0) << "the routine's frame was left behind";
}

}  // namespace

namespace {

/// Routines of several kinds of wait, journaled with the frame they ran in.
class Sequencer : public engine::Component {
    ENGINE_COMPONENT(Sequencer)
public:
    template <class V>
    void describe(V& v) {
        // Routines are registered apart from operations: start() takes the names given to
        // routine(), invokeLater() those given to operation().
        v.routine("Slow", &Sequencer::Slow);
        v.routine("Quick", &Sequencer::Quick);
        v.routine("EveryFrame", &Sequencer::EveryFrame);
        v.routine("Spawner", &Sequencer::Spawner);
        v.routine("Child", &Sequencer::Child);
        v.operation("Ping", &Sequencer::Ping);
        v.operation("Echo", &Sequencer::Echo);
    }
    // One list for all instances, so that entries of two components show how their work
    // interleaves.
    static std::vector<std::string>& journal() {
        static std::vector<std::string> j;
        return j;
    }
    void onFrameTick() override {
        // The name is emptied as it is taken, so the routine starts in one tick and not again in
        // the next.
        if (!startOnFrameTick.empty()) start(std::exchange(startOnFrameTick, {}));
    }

    std::string label;
    std::string startOnFrameTick;

private:
    void note(const std::string& what) {
        // Gives entries such as "5 a:slow1": frame number, label, step. Steps run before the first
        // frame carry 0.
        journal().push_back(std::to_string(scene().time().frameCount) + " " + label + ":" + what);
    }
    engine::Routine Slow() {
        note("slow0");
        co_await engine::wait(0.1f);
        note("slow1");
    }
    // The waits add up to 0.04 + 0.06 = 0.1 s, so quick2 falls due in the same frame as slow1 and
    // as the Ping asked for here.
    engine::Routine Quick() {
        note("quick0");
        co_await engine::wait(0.04f);
        note("quick1");
        invokeLater("Ping", 0.06f);
        co_await engine::wait(0.06f);
        note("quick2");
    }
    engine::Routine EveryFrame() {
        for (int i = 0; i < 6; ++i) {
            note("every" + std::to_string(i));
            co_await engine::nextFrame();
        }
    }
    // start() runs Child up to its first wait before it returns, which is why child0 is journaled
    // ahead of spawn1.
    engine::Routine Spawner() {
        note("spawn0");
        co_await engine::wait(0.04f);
        start("Child");
        note("spawn1");
        co_await engine::nextFrame();
        note("spawn2");
    }
    // A wait of zero still suspends and ends at the next routine step. Started from a frame tick,
    // that step comes in the same frame; started inside the step, it comes in the next one.
    engine::Routine Child() {
        note("child0");
        co_await engine::wait(0.0f);
        note("child1");
    }
    void Ping() {
        note("ping");
        invokeLater("Echo", 0.0f);
    }
    void Echo() { note("echo"); }
};

TEST(RoutineOrderTest, DueRoutinesResumeInStartOrderWhateverTheirWaitsAndThenTheCalls) {
    engine::Catalogue classes = testing_support::testCatalogue();
    classes.add<Sequencer>();
    auto game = makeEngine(testing_support::contentDir(), std::move(classes));
    engine::Scene& scene = game->newEmptyScene();
    auto* a = scene.createObject("a")->addComponent<Sequencer>();
    auto* b = scene.createObject("b")->addComponent<Sequencer>();
    a->label = "a";
    b->label = "b";
    Sequencer::journal().clear();
    a->start("Slow");        // wakes at 0.1 s
    b->start("Quick");       // at 0.04 s, then again at 0.1 s, after Slow though queued later
    a->start("EveryFrame");  // every frame
    b->start("Spawner");     // at 0.04 s it starts Child from inside a routine
    a->invokeLater("Ping", 0.1f);
    b->startOnFrameTick = "Child";  // started in frame 1's tick, due in that frame's step
    // Frame n brings the time to n * 0.02 s, so 0.04 s falls in frame 2 and 0.1 s in frame 5. The
    // last entry comes in frame 6; frame 7 would show any step that ran once too often.
    for (int i = 0; i < 7; ++i) game->frame(0.02f);

    const std::vector<std::string> expected{
        "0 a:slow0",  "0 b:quick0", "0 a:every0", "0 b:spawn0",
        "1 b:child0",  // the frame tick
        "1 a:every1", "1 b:child1", "2 b:quick1", "2 a:every2",
        "2 b:child0", "2 b:spawn1",                // Child started inside Spawner
        "3 a:every3", "3 b:spawn2", "3 b:child1",  // the child waits for the next frame's step
        "4 a:every4", "5 a:slow1",  "5 b:quick2", "5 a:every5",
        "5 a:ping",   "5 b:ping",  // calls after the routines, in the order they were asked for
        "6 a:echo",   "6 b:echo",  // a call asked for by a call waits for the next frame
    };
    EXPECT_EQ(Sequencer::journal(), expected);
}

}  // namespace

namespace {

TEST_F(RoutineTest, ManyStoppedWaitsLeaveTheRestOnTime) {
    std::vector<Probe*> probes;
    for (int i = 0; i < 300; ++i) {
        probes.push_back(scene->createObject("p")->addComponent<Probe>());
        probes.back()->label = std::to_string(i);
        probes.back()->start("Blink");
    }
    // Indices 0, 3, 6 and so on are stopped by name, 1, 4, 7 and so on through stopAllRoutines().
    // Of 300 waits the 100 with i % 3 == 2 remain, and they must keep their order and their time.
    for (int i = 0; i < 300; i += 3) probes[i]->stop("Blink");
    for (int i = 1; i < 300; i += 3) probes[i]->stopAllRoutines();
    probes[0]->start("Blink");  // in a slot that a stopped one left
    Probe::journal().clear();
    frames(25);
    std::vector<std::string> expected;
    for (int i = 2; i < 300; i += 3) expected.push_back(std::to_string(i) + ":blink1");
    // Probe 0's new run started last, so it comes after probe 299 despite its index.
    expected.push_back("0:blink1");
    std::vector<std::string> resumed;
    for (const std::string& line : Probe::journal())
        if (line.ends_with(":blink1")) resumed.push_back(line);
    EXPECT_EQ(resumed, expected);
    EXPECT_EQ(scene->runningRoutineCount(*probes[1], "Blink"), 0u);
    // Probe 2 has passed its first wait and stands in its second, so its routine still counts as
    // running.
    EXPECT_EQ(scene->runningRoutineCount(*probes[2], "Blink"), 1u);
}

TEST_F(RoutineTest, ARemovedComponentsDelayedCallsGoWithIt) {
    Probe* other = scene->createObject("other")->addComponent<Probe>();
    other->label = "other";
    probe->invokeLater("Poke", 0.1f);
    other->invokeLater("Poke", 0.1f);
    // The removed probe has calls on both sides of the other's in the queue, at 0.1 s and 0.2 s.
    // The 15 frames, 0.3 s, go past both.
    probe->invokeLater("Poke", 0.2f);
    scene->destroy(object);
    frames(15);
    EXPECT_EQ(countOf("o:poke"), 0);
    EXPECT_EQ(countOf("other:poke"), 1);
}

}  // namespace
