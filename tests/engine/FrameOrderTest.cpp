/*
 * Checks in what order the engine calls its components' hooks and which it leaves out. Probes
 * write lines such as "a:physics" to one shared journal; a test sets probes up, discards the
 * entries so far, runs a frame and compares what was written. A frame normally runs the waiting
 * starts first, then as many physics ticks of 0.02 s as its time allows, then the frame hooks and
 * last the late ones, each round in creation order. Components that rest, wait while disabled or
 * are removed must leave that order intact for the others.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/TestEngine.h"

using namespace testing_support;
using engine::SceneObject;

namespace {

/// A probe that switches other components on from its own first-frame hook.
class Waker final : public Probe {
    ENGINE_COMPONENT(Waker)
public:
    // Not owned; the components must still exist when this one starts.
    std::vector<engine::Component*> wakes;
    void onStart() override {
        // Runs before the loop, so "w:start" is in the journal ahead of the enable entries it
        // causes.
        Probe::onStart();
        for (engine::Component* c : wakes) c->setEnabled(true);
    }
};

class FrameOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal is shared by the probes and outlives a test, so leftovers are cleared before
        // the engine is made.
        Probe::journal().clear();
        game = makeEngine();
        scene = &game->newEmptyScene();
    }
    Probe* addProbe(const std::string& label, SceneObject* parent = nullptr) {
        SceneObject* o = scene->createObject(label, parent);
        Probe* p = o->addComponent<Probe>();
        // Set after the component exists, so its create and enable entries carry the default label
        // "probe".
        p->label = label;
        return p;
    }
    SceneObject* find(const std::string& name) { return scene->find(name); }
    // Copies and empties the journal, so the next call returns just what happened in between.
    // Calls that ignore the result are there for the emptying.
    std::vector<std::string> takeJournal() {
        std::vector<std::string> j = Probe::journal();
        Probe::journal().clear();
        return j;
    }
    std::unique_ptr<engine::Engine> game;
    engine::Scene* scene = nullptr;
};

TEST_F(FrameOrderTest, HooksRunInFrameOrderWithStartBeforeFirstTick) {
    SceneObject* o = scene->createObject("a");
    Probe* p = o->addComponent<Probe>();  // created while the label is still the default
    p->label = "a";
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"probe:create", "probe:enable"}));
    game->frame(0.02f);
    EXPECT_EQ(takeJournal(),
              (std::vector<std::string>{"a:start", "a:physics", "a:frame", "a:late"}));
}

TEST_F(FrameOrderTest, EveryStartOfTheFrameComesBeforeItsFirstPhysicsTick) {
    // A physics tick may reach another component (an eye calling its soldier's aim): that one
    // has started too, whether it is there at load or activated later.
    addProbe("a");
    addProbe("b");
    takeJournal();
    game->frame(0.02f);
    EXPECT_EQ(takeJournal(),
              (std::vector<std::string>{"a:start", "b:start", "a:physics", "b:physics", "a:frame",
                                        "b:frame", "a:late", "b:late"}));

    SceneObject* later = scene->createObject("c");
    later->setActive(false);
    later->addComponent<Probe>()->label = "c";
    SceneObject* last = scene->createObject("d");
    last->setActive(false);
    last->addComponent<Probe>()->label = "d";
    // A whole frame passes while c and d are inactive, so their start below is that of a late
    // activation.
    game->frame(0.02f);
    takeJournal();
    later->setActive(true);
    last->setActive(true);
    takeJournal();
    // Long enough for two physics ticks: d must tick twice but start once.
    game->frame(0.04f);
    const std::vector<std::string> j = takeJournal();
    // Index of the first such entry; a missing one gives j.size(), which fails as the left side of
    // the comparisons below.
    const auto at = [&](const std::string& entry) {
        return std::find(j.begin(), j.end(), entry) - j.begin();
    };
    EXPECT_LT(at("d:start"), at("a:physics"));
    EXPECT_LT(at("c:start"), at("a:physics"));
    EXPECT_EQ(std::count(j.begin(), j.end(), "d:start"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "d:physics"), 2);
}

TEST_F(FrameOrderTest, PhysicsTicksFollowTheAccumulator) {
    addProbe("a");
    takeJournal();
    struct Case {
        float dt;
        int expectedTicks;
    };
    // 0.01 + 0.01 makes one tick on the second frame; 0.05 makes two and keeps 0.01.
    const Case cases[] = {{0.01f, 0}, {0.01f, 1}, {0.05f, 2}, {0.01f, 1}, {0.0f, 0}};
    // The cases share one engine and carry the remainder over, so their order matters: the 0.01
    // left after 0.05 makes a tick with the next 0.01. A frame of 0 s still runs the frame hook.
    for (const Case& c : cases) {
        game->frame(c.dt);
        const auto j = takeJournal();
        EXPECT_EQ(std::count(j.begin(), j.end(), "a:physics"), c.expectedTicks) << "dt " << c.dt;
        EXPECT_EQ(std::count(j.begin(), j.end(), "a:frame"), 1);
    }
}

TEST_F(FrameOrderTest, FrameTimeIsCappedAndGameTimeAdvancesPerTick) {
    addProbe("a");
    game->frame(1.0f);  // capped at 0.1 s: five ticks
    EXPECT_EQ(game->time().physicsTickCount, 5u);
    EXPECT_NEAR(game->time().now, 0.1f, 1e-5f);
}

TEST_F(FrameOrderTest, TimeScaleZeroStopsPhysicsAndTimeButNotFrameTicks) {
    addProbe("a");
    game->frame(0.02f);
    takeJournal();
    const float before = game->time().now;
    game->time().timeScale = 0.0f;
    for (int i = 0; i < 3; ++i) game->frame(0.02f);
    const auto j = takeJournal();
    EXPECT_EQ(std::count(j.begin(), j.end(), "a:physics"), 0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "a:frame"), 3);
    EXPECT_EQ(std::count(j.begin(), j.end(), "a:late"), 3);
    // Compared exactly, as the clock must not advance at all while the frame and late hooks go on.
    EXPECT_EQ(game->time().now, before);
    EXPECT_EQ(game->time().deltaTime, 0.0f);
}

TEST_F(FrameOrderTest, ComponentAddedDuringFrameStartsBeforeItsFirstPhysicsTick) {
    addProbe("a");
    game->frame(0.02f);
    takeJournal();
    addProbe("late");
    game->frame(0.02f);
    const auto j = takeJournal();
    const auto start = std::find(j.begin(), j.end(), "late:start");
    const auto physics = std::find(j.begin(), j.end(), "late:physics");
    // Both must be found first: a missing entry is the end iterator, and comparing positions would
    // mean nothing.
    ASSERT_NE(start, j.end());
    ASSERT_NE(physics, j.end());
    EXPECT_LT(start, physics);
}

TEST_F(FrameOrderTest, DisabledComponentDoesNotTickOrStartUntilEnabled) {
    Probe* p = addProbe("a");
    p->setEnabled(false);
    takeJournal();
    game->frame(0.02f);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{}));
    p->setEnabled(true);
    game->frame(0.02f);
    EXPECT_EQ(takeJournal(),
              (std::vector<std::string>{"a:enable", "a:start", "a:physics", "a:frame", "a:late"}));
}

TEST_F(FrameOrderTest, ComponentsSwitchedOnByAFirstFrameHookStartInCreationOrder) {
    // Waiting while switched off for a frame, then switched on by the start of one created
    // between them: the later one starts in the same pass, the earlier ones on their first tick.
    Probe* first = addProbe("a");
    Probe* second = addProbe("b");
    SceneObject* o = scene->createObject("w");
    Waker* waker = o->addComponent<Waker>();
    waker->label = "w";
    Probe* after = addProbe("c");
    waker->wakes = {first, second, after};
    for (engine::Component* c : waker->wakes) c->setEnabled(false);
    waker->setEnabled(false);
    // This frame passes with all four switched off, so they are still waiting for their start.
    game->frame(0.02f);
    takeJournal();
    waker->setEnabled(true);
    game->frame(0.02f);
    // When w starts and wakes the others, the pass has gone by a and b but c still lies ahead. So
    // c:start comes at once, while a:start and b:start come directly before their own first
    // physics tick, after a tick of another component may already have run.
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{
                                 "w:enable",  "w:start",   "a:enable",  "b:enable", "c:enable",
                                 "c:start",   "a:start",   "a:physics", "b:start",  "b:physics",
                                 "w:physics", "c:physics", "a:frame",   "b:frame",  "w:frame",
                                 "c:frame",   "a:late",    "b:late",    "w:late",   "c:late"}));
}

TEST_F(FrameOrderTest, ComponentWaitingWhileOffStartsOnceSwitchedOnAndIsForgottenWhenRemoved) {
    addProbe("x");
    Probe* shown = addProbe("shown");
    Probe* gone = addProbe("gone");
    Probe* again = addProbe("again");
    shown->object().setActive(false);
    gone->setEnabled(false);
    again->setEnabled(false);
    game->frame(0.02f);
    game->frame(0.02f);
    again->setEnabled(true);
    again->setEnabled(false);  // off again before any pass saw it
    // Destroyed while still waiting for its start, so no later pass may touch it.
    scene->destroy(&gone->object());
    game->frame(0.02f);
    takeJournal();
    shown->object().setActive(true);
    game->frame(0.02f);
    EXPECT_EQ(takeJournal(),
              (std::vector<std::string>{"shown:enable", "shown:start", "x:physics", "shown:physics",
                                        "x:frame", "shown:frame", "x:late", "shown:late"}));
    again->setEnabled(true);
    game->frame(0.02f);
    const std::vector<std::string> j = takeJournal();
    // Switched on twice but started once, and ahead of the frame's first physics tick.
    EXPECT_EQ(std::count(j.begin(), j.end(), "again:start"), 1);
    EXPECT_LT(std::find(j.begin(), j.end(), "again:start"),
              std::find(j.begin(), j.end(), "x:physics"));
}

TEST_F(FrameOrderTest, RestingComponentLeavesThePhysicsTicksAndComesBackInItsPlace) {
    Probe* a = addProbe("a");
    Probe* b = addProbe("b");
    Probe* c = addProbe("c");
    game->frame(0.02f);
    takeJournal();
    // Runs a frame of one tick and returns the labels that ticked, in order, without the
    // ":physics" ending.
    const auto physicsTicks = [this] {
        game->frame(0.02f);
        std::vector<std::string> ticked;
        for (const std::string& line : takeJournal())
            if (line.ends_with(":physics")) ticked.push_back(line.substr(0, line.find(':')));
        return ticked;
    };
    b->setPhysicsTicking(false);
    EXPECT_FALSE(b->physicsTicking());
    EXPECT_EQ(physicsTicks(), (std::vector<std::string>{"a", "c"}));
    // a leaves in the same frame in which b returns, and b takes its old place before c instead of
    // joining at the end.
    a->setPhysicsTicking(false);
    b->setPhysicsTicking(true);
    EXPECT_EQ(physicsTicks(), (std::vector<std::string>{"b", "c"}));
    a->setPhysicsTicking(true);
    c->setPhysicsTicking(false);
    c->setPhysicsTicking(true);  // taken back before it ever left
    // c appears once: leaving and returning between two frames must not enter it twice.
    EXPECT_EQ(physicsTicks(), (std::vector<std::string>{"a", "b", "c"}));

    b->setPhysicsTicking(false);
    game->frame(0.02f);
    takeJournal();
    EXPECT_FALSE(b->physicsTicking());
    game->frame(0.02f);
    const std::vector<std::string> others = takeJournal();
    EXPECT_NE(std::find(others.begin(), others.end(), "b:frame"), others.end())
        << "only the physics tick rests";
}

TEST_F(FrameOrderTest, ComponentRestingFromItsCreationStartsButNeverTicksPhysics) {
    Probe* p = addProbe("a");
    p->setPhysicsTicking(false);
    takeJournal();
    game->frame(0.02f);
    // Resting holds back the physics tick alone, so the start still happens, and no second a:start
    // follows when ticking is switched on.
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"a:start", "a:frame", "a:late"}));
    p->setPhysicsTicking(true);
    game->frame(0.02f);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"a:physics", "a:frame", "a:late"}));
}

TEST_F(FrameOrderTest, RemovalsOfOneFrameLeaveTheOthersTickingInTheirOrder) {
    for (const char* label : {"a", "b", "c", "d", "f"}) addProbe(label);
    Probe* waiting = addProbe("e");  // disabled: it waits for its first frame
    waiting->setEnabled(false);
    game->frame(0.02f);
    find("b")->getComponent<Probe>()->start("Count");
    // Two from the middle and one that never started go together, so c and f have to close up
    // without changing places.
    for (const char* label : {"b", "d", "e"}) scene->destroy(find(label));
    // Lets the removals take effect; the frame compared is the next one.
    game->frame(0.02f);
    takeJournal();
    game->frame(0.02f);
    EXPECT_EQ(takeJournal(),
              (std::vector<std::string>{"a:physics", "c:physics", "f:physics", "a:frame", "c:frame",
                                        "f:frame", "a:late", "c:late", "f:late"}));
}

TEST_F(FrameOrderTest, ComponentRemovedAfterItWasTakenBackIsForgotten) {
    Probe* keep = addProbe("keep");
    Probe* gone = addProbe("gone");
    game->frame(0.02f);
    gone->setPhysicsTicking(false);
    game->frame(0.02f);
    gone->setPhysicsTicking(true);
    scene->destroy(&gone->object());
    game->frame(0.001f);  // no physics tick: removed before it would have gone back in
    takeJournal();
    // 0.001 + 0.02 s hold one tick, the first since the removal.
    game->frame(0.02f);
    const std::vector<std::string> j = takeJournal();
    EXPECT_EQ(std::count(j.begin(), j.end(), "keep:physics"), 1);
    // Looks for entries of whatever hook, not just the physics tick.
    EXPECT_EQ(std::count_if(j.begin(), j.end(),
                            [](const std::string& line) { return line.starts_with("gone"); }),
              0);
    EXPECT_TRUE(keep->physicsTicking());
}

TEST_F(FrameOrderTest, RemovingRestingAndTickingOnesLeavesTheRestInTheirPlaces) {
    for (const char* label : {"a", "b", "c", "d", "e", "f"}) addProbe(label);
    game->frame(0.02f);
    // c and e have settled into resting by the time of the removals, while b is only asked to rest
    // and then destroyed with no frame in between.
    find("c")->getComponent<Probe>()->setPhysicsTicking(false);
    find("e")->getComponent<Probe>()->setPhysicsTicking(false);
    game->frame(0.02f);
    find("b")->getComponent<Probe>()->setPhysicsTicking(false);  // removed before it settles
    for (const char* label : {"b", "c", "d"}) scene->destroy(find(label));
    game->frame(0.001f);
    find("e")->getComponent<Probe>()->setPhysicsTicking(true);
    takeJournal();
    game->frame(0.02f);
    std::vector<std::string> ticked;
    for (const std::string& line : takeJournal())
        if (line.ends_with(":physics")) ticked.push_back(line);
    // e returns between a and f, its place by creation, although its neighbour d and the others
    // before it up to a are gone.
    EXPECT_EQ(ticked, (std::vector<std::string>{"a:physics", "e:physics", "f:physics"}));
}

}  // namespace
