#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/draw/SpriteRenderer.h"
#include "support/TestEngine.h"

using namespace testing_support;
using engine::Animator;
using engine::SceneObject;

namespace {

// 1/64 s is exact in binary, so state times below are exact multiples of the step.
constexpr float kStep = 1.0f / 64.0f;

/// Receives animation events and notes them between the frame ticks around them.
class EventLog : public engine::Component {
    ENGINE_COMPONENT(EventLog)
public:
    template <class V>
    void describe(V& v) {
        v.operation("Step", &EventLog::Step);
        v.operation("AimOn", &EventLog::AimOn);
        v.operation("FireOff", &EventLog::FireOff);
        v.operation("FireOn", &EventLog::FireOn);
        v.operation("Tick", &EventLog::Tick);
        v.operation("Tock", &EventLog::Tock);
    }
    struct Entry {
        std::string what;
        std::uint64_t frame;
    };
    std::vector<Entry> entries;
    bool inFrameTick = false;

    void onFrameTick() override { note("frame"); }
    void onLateFrameTick() override { note("late"); }
    void Step() { note("Step"); }
    void AimOn() { note("AimOn"); }
    void FireOff() { note("FireOff"); }
    void FireOn() { note("FireOn"); }
    void Tick() { note("Tick"); }
    void Tock() { note("Tock"); }

    void note(const std::string& what) { entries.push_back({what, scene().time().frameCount}); }
    std::vector<std::uint64_t> framesOf(const std::string& what) const {
        std::vector<std::uint64_t> frames;
        for (const Entry& e : entries)
            if (e.what == what) frames.push_back(e.frame);
        return frames;
    }
    std::vector<std::string> eventsOnly() const {
        std::vector<std::string> names;
        for (const Entry& e : entries)
            if (e.what != "frame" && e.what != "late") names.push_back(e.what);
        return names;
    }
};

/// Switches the animator off from one of its own events.
class Stopper : public engine::Component {
    ENGINE_COMPONENT(Stopper)
public:
    template <class V>
    void describe(V& v) {
        v.operation("Tick", &Stopper::Tick);
    }
    void Tick() { object().getComponent<Animator>()->setEnabled(false); }
};

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Catalogue classes = testing_support::testCatalogue();
        classes.add<EventLog>();
        classes.add<Stopper>();
        game = makeEngine(TARVOLIN_TEST_DATA, std::move(classes));
        scene = &game->newEmptyScene();
    }

    Animator* makeSoldier(const std::string& graph) {
        soldier = scene->createObject("Soldier");
        scene->createObject("Legs", soldier);
        scene->createObject("Torso", soldier);
        log = soldier->addComponent<EventLog>();
        Animator* animator = soldier->addComponent<Animator>();
        std::string error;
        animator->setGraph(game->assets().loadData(graph, error));
        EXPECT_TRUE(error.empty()) << error;
        return animator;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) game->frame(kStep);
    }

    std::unique_ptr<engine::Engine> game;
    engine::Scene* scene = nullptr;
    SceneObject* soldier = nullptr;
    EventLog* log = nullptr;
};

TEST_F(AnimatorTest, ManyDistinctProblemsAreReportedUpToALimit) {
    Animator* a = makeSoldier("animators/soldier.json");
    frames(1);
    game->log().clear();
    for (int i = 0; i < 100000; ++i) a->setFloat("Missing" + std::to_string(i), 1.0f);
    const auto& lines = game->log().lines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(Animator::kMostWarnings) + 1);
    EXPECT_NE(lines.back().text.find("no more are reported"), std::string::npos);
}

TEST_F(AnimatorTest, ParameterSlotFindsItsParameterAgainAfterTheGraphOrTheAnimatorChanged) {
    Animator* a = makeSoldier("animators/soldier.json");
    Animator::ParameterSlot speed;
    a->setFloat("Speed", 2.0f, speed);
    a->setFloat("Speed", 3.0f, speed);
    EXPECT_EQ(a->getFloat("Speed"), 3.0f);

    // blink.json has no "Speed": nothing is written there, and that is said once.
    std::string error;
    a->setGraph(game->assets().loadData("animators/blink.json", error));
    game->log().clear();
    a->setFloat("Speed", 4.0f, speed);
    a->setFloat("Speed", 4.0f, speed);
    EXPECT_EQ(game->log().lines().size(), 1u);
    a->setGraph(game->assets().loadData("animators/soldier.json", error));
    a->setFloat("Speed", 5.0f, speed);
    EXPECT_EQ(a->getFloat("Speed"), 5.0f);

    // A slot filled on one animator (a component copied with its slot) looks on another anew.
    Animator* other = scene->createObject("Other")->addComponent<Animator>();
    other->setGraph(game->assets().loadData("animators/blink.json", error));
    Animator::ParameterSlot fast;
    other->setBool("Fast", true, fast);
    EXPECT_TRUE(other->getBool("Fast"));
    a->setBool("Fast", true, fast);  // soldier.json has no "Fast"
    EXPECT_FALSE(a->getBool("Move"));
    EXPECT_FALSE(a->getBool("Dead"));
}

TEST_F(AnimatorTest, TriggerFiresOneTransitionAndIsConsumed) {
    Animator* a = makeSoldier("animators/soldier.json");
    a->setTrigger("Aim");
    frames(1);
    EXPECT_EQ(a->currentState("Body"), "Raise");
    EXPECT_FALSE(a->getBool("Aim"));

    // No transition of Raise waits for "Aim": the trigger stays set until one does, or a reset.
    a->setTrigger("Shoot");
    frames(1);
    EXPECT_EQ(a->currentState("Body"), "Raise");
    EXPECT_TRUE(a->getBool("Shoot"));
    frames(16);  // Raise (0.2 s) has ended; Aiming consumes the waiting "Shoot" at once
    EXPECT_EQ(a->currentState("Body"), "Fire");
    EXPECT_FALSE(a->getBool("Shoot"));
    frames(8);  // Fire (0.1 s) returns to Aiming and does not fire again
    EXPECT_EQ(a->currentState("Body"), "Aiming");
    frames(20);
    EXPECT_EQ(a->currentState("Body"), "Aiming");
    EXPECT_EQ(log->framesOf("FireOff").size(), 1u);

    a->setTrigger("Shoot");
    a->resetTrigger("Shoot");
    frames(2);
    EXPECT_EQ(a->currentState("Body"), "Aiming");
}

TEST_F(AnimatorTest, BoolFloatAndIntConditions) {
    Animator* a = makeSoldier("animators/soldier.json");
    struct Case {
        const char* what;
        std::function<void()> set;
        const char* legs;
    };
    const Case cases[] = {
        {"walk", [&] { a->setBool("Move", true); }, "Walk"},
        {"speed at the threshold", [&] { a->setFloat("Speed", 1.5f); }, "Walk"},
        {"speed above", [&] { a->setFloat("Speed", 2.0f); }, "Run"},
        {"speed below", [&] { a->setFloat("Speed", 1.0f); }, "Walk"},
        {"stop", [&] { a->setBool("Move", false); }, "Stand"},
    };
    for (const Case& c : cases) {
        c.set();
        frames(1);
        EXPECT_EQ(a->currentState("Legs"), c.legs) << c.what;
    }
    EXPECT_FLOAT_EQ(a->getFloat("Speed"), 1.0f);

    // Int: no shot while the magazine is empty.
    a->setTrigger("Aim");
    frames(20);
    ASSERT_EQ(a->currentState("Body"), "Aiming");
    a->setInt("Ammo", 0);
    a->setTrigger("Shoot");
    frames(2);
    EXPECT_EQ(a->currentState("Body"), "Aiming");
    a->setInt("Ammo", 1);
    frames(1);
    EXPECT_EQ(a->currentState("Body"), "Fire");
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheEndOfTheState) {
    Animator* a = makeSoldier("animators/soldier.json");
    a->setTrigger("Aim");
    frames(1);  // Raise entered and advanced by one step
    ASSERT_EQ(a->currentState("Body"), "Raise");
    // 0.2 s at 1/64 s a step: 12.8 steps; the state reaches 1 in the 13th step.
    frames(11);
    EXPECT_EQ(a->currentState("Body"), "Raise");
    EXPECT_LT(a->stateTime(1), 1.0);
    frames(1);
    EXPECT_EQ(a->currentState("Body"), "Raise");
    EXPECT_GE(a->stateTime(1), 1.0);
    frames(1);
    EXPECT_EQ(a->currentState("Body"), "Aiming");
    EXPECT_EQ(log->framesOf("AimOn"), (std::vector<std::uint64_t>{13}));
}

TEST_F(AnimatorTest, LoopingStateWithAnEarlyExitTimeLeavesInTheFirstPassThatReachesIt) {
    Animator* a = makeSoldier("animators/blink.json");
    frames(1);
    a->setTrigger("Go");
    frames(1);
    ASSERT_EQ(a->currentState(), "Swing");
    frames(31);  // Swing (1 s) reaches 0.5 in the last of these steps
    EXPECT_EQ(a->currentState(), "Swing");
    frames(1);
    EXPECT_EQ(a->currentState(), "Blink");
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotReenterItsTarget) {
    Animator* a = makeSoldier("animators/soldier.json");
    for (const char* start : {"Lowered", "Aiming"}) {
        SCOPED_TRACE(start);
        a->setBool("Dead", false);
        a->setGraph(a->graphFile());
        if (std::string(start) == "Aiming") {
            a->setTrigger("Aim");
            frames(20);
        }
        ASSERT_EQ(a->currentState("Body"), start);
        a->setBool("Dead", true);
        frames(1);
        EXPECT_EQ(a->currentState("Body"), "Dying");
        frames(10);
        EXPECT_EQ(a->currentState("Body"), "Dying");
        EXPECT_NEAR(a->stateTime(1), 11.0 * kStep / 0.5, 1e-9);  // never restarted
    }
}

TEST_F(AnimatorTest, LayersRunIndependently) {
    Animator* a = makeSoldier("animators/soldier.json");
    a->setBool("Move", true);
    frames(4);
    a->setTrigger("Aim");
    frames(12);
    EXPECT_EQ(a->currentState("Legs"), "Walk");
    EXPECT_EQ(a->currentState("Body"), "Raise");
    // The legs' time is untouched by the body's transition.
    EXPECT_NEAR(a->stateTime(0), 16.0 * kStep / 0.5, 1e-9);
    EXPECT_NEAR(soldier->find("Legs")->localPosition().y, 1.0f, 1e-5f);  // Walk at 0.5
    EXPECT_NEAR(soldier->find("Torso")->localRotation(), 90.0f * 12 / 12.8f, 1e-3f);

    a->setBool("Move", false);
    frames(1);
    EXPECT_EQ(a->currentState("Legs"), "Stand");
    EXPECT_EQ(a->currentState("Body"), "Raise");
    // Stand does not animate the legs: they return to where they were when the animator started.
    EXPECT_EQ(soldier->find("Legs")->localPosition(), engine::Vec3());
}

TEST_F(AnimatorTest, EventsFireOncePerPassAtTheirTime) {
    Animator* a = makeSoldier("animators/soldier.json");
    a->setBool("Move", true);
    frames(64);  // one second: two passes of Walk (0.5 s) with steps at 0.25 and 0.75
    // Walking from frame 1 on, 1/32 of the state a step: 0.25 is reached in frame 8.
    EXPECT_EQ(log->framesOf("Step"), (std::vector<std::uint64_t>{8, 24, 40, 56}));

    // One and a half times as fast: six steps in the next second.
    log->entries.clear();
    a->setFloat("Speed", 1.5f);
    frames(64);
    EXPECT_EQ(log->framesOf("Step").size(), 6u);
}

TEST_F(AnimatorTest, NegativeSpeedPlaysALoopBackwardWithItsEvents) {
    Animator* a = makeSoldier("animators/soldier.json");
    a->setBool("Move", true);
    a->setFloat("Speed", -1.0f);
    frames(12);
    // 12 steps back from 0 is 0.625 of the pass, on the way down from 1 to 0.5.
    EXPECT_NEAR(soldier->find("Legs")->localPosition().y, 0.75f, 1e-5f);
    frames(52);
    EXPECT_EQ(log->framesOf("Step"), (std::vector<std::uint64_t>{8, 24, 40, 56}));
}

TEST_F(AnimatorTest, EveryPassOfAShortLoopFiresItsEventsEvenInOneLongFrame) {
    Animator* a = makeSoldier("animators/blink.json");
    a->setBool("Fast", true);
    game->frame(0.1f);  // Flicker lasts 0.02 s: five passes in this frame
    EXPECT_EQ(a->currentState(), "Flicker");
    EXPECT_EQ(log->framesOf("Tick").size(), 5u);
}

TEST_F(AnimatorTest, HostileSpeedsAndTimeStepsNeitherHangNorBreakThePose) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        float speed;
        float dt;
    };
    // Walk lasts 0.5 s with two steps a pass; Run takes over above a speed of 1.5.
    const Case cases[] = {{"speed of minus a million", -1e6f, kStep},
                          {"speed of minus 10^30", -1e30f, kStep},
                          {"infinite speed", inf, kStep},
                          {"speed that is not a number", nan, kStep},
                          {"frame time that is not a number", 1.0f, nan},
                          {"infinite frame time", 1.0f, inf},
                          {"negative frame time", 1.0f, -1.0f}};
    for (const Case& c : cases) {
        SetUp();
        Animator* a = makeSoldier("animators/soldier.json");
        a->setBool("Move", true);
        frames(1);
        a->setFloat("Speed", c.speed);
        const double before = a->stateTime(0);
        for (int i = 0; i < 10; ++i) game->frame(c.dt);
        EXPECT_TRUE(std::isfinite(a->stateTime(0))) << c.what;
        EXPECT_LE(log->framesOf("Step").size(), 10u * 2u * 64u) << c.what;
        const engine::Vec3 legs = soldier->find("Legs")->localPosition();
        EXPECT_TRUE(std::isfinite(legs.x) && std::isfinite(legs.y)) << c.what;
        if (!std::isfinite(c.dt) || c.dt < 0.0f) {
            EXPECT_EQ(a->stateTime(0), before) << c.what << ": a broken clock moves nothing";
            EXPECT_TRUE(log->framesOf("Step").empty()) << c.what;
        }
    }
}

TEST_F(AnimatorTest, EventAtTheStartFiresOnEntryAndEventsRunInTheAnimatorStep) {
    Animator* a = makeSoldier("animators/blink.json");
    frames(1);
    // Tick at 0 on entering Blink, between the frame tick and the late frame tick.
    std::vector<std::string> order;
    for (const auto& e : log->entries) order.push_back(e.what);
    EXPECT_EQ(order, (std::vector<std::string>{"frame", "Tick", "late"}));
    frames(62);  // Tock at 0.5 s; the next pass, and its Tick, begins at 1 s
    EXPECT_EQ(log->eventsOnly(), (std::vector<std::string>{"Tick", "Tock"}));
    frames(1);
    EXPECT_EQ(log->eventsOnly(), (std::vector<std::string>{"Tick", "Tock", "Tick"}));
    EXPECT_EQ(a->currentState(), "Blink");
}

TEST_F(AnimatorTest, NothingAdvancesOrFiresWhileTheTimeScaleIsZero) {
    Animator* a = makeSoldier("animators/soldier.json");
    a->setBool("Move", true);
    frames(7);
    const double before = a->stateTime(0);
    game->time().timeScale = 0.0f;
    frames(30);
    EXPECT_TRUE(log->framesOf("Step").empty());
    EXPECT_EQ(a->stateTime(0), before);
    game->time().timeScale = 1.0f;
    frames(1);
    EXPECT_EQ(log->framesOf("Step"), (std::vector<std::uint64_t>{38}));
}

TEST_F(AnimatorTest, ActiveAndSpriteKeysStepAndAnOptionalTargetMayBeMissing) {
    Animator* a = makeSoldier("animators/blink.json");
    SceneObject* lamp = scene->createObject("Lamp", soldier);
    auto* renderer = lamp->addComponent<engine::SpriteRenderer>();
    frames(1);
    ASSERT_TRUE(renderer->sprite());
    EXPECT_EQ(renderer->sprite()->path(), "content/sprites/dot.png");
    EXPECT_TRUE(lamp->activeSelf());
    frames(32);  // past 0.5
    EXPECT_FALSE(lamp->activeSelf());
    frames(32);  // the next pass
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_EQ(a->currentState(), "Blink");
    for (const auto& line : game->log().lines())
        EXPECT_EQ(line.text.find("Missing"), std::string::npos);
}

// The targets are those found at the first step: one moved out from under the soldier is still
// posed where it went, and once removed it is let go while the other layers go on.
TEST_F(AnimatorTest, ATargetMovedAwayIsStillPosedAndARemovedOneIsLetGo) {
    Animator* a = makeSoldier("animators/soldier.json");
    SceneObject* torso = soldier->find("Torso");
    a->setBool("Move", true);
    frames(1);
    torso->setParent(nullptr);
    a->setTrigger("Aim");
    frames(12);
    EXPECT_NEAR(torso->localRotation(), 90.0f * 12 / 12.8f, 1e-3f);

    scene->destroy(torso);
    scene->destroy(soldier->find("Legs"));
    frames(1);
    ASSERT_EQ(soldier->find("Legs"), nullptr);
    SceneObject* stranger = scene->createObject("Legs", soldier);  // not the one animated
    const double walked = a->stateTime(0);
    frames(8);
    EXPECT_GT(a->stateTime(0), walked);
    EXPECT_EQ(a->currentState("Body"), "Aiming");
    EXPECT_EQ(stranger->localPosition(), engine::Vec3());
}

// A pose held from step to step is not looked at again while nothing below the soldier moved or
// was switched: whatever moves or switches an animated part between two steps is put back.
TEST_F(AnimatorTest, APartMovedOrSwitchedBetweenStepsIsPutBack) {
    Animator* a = makeSoldier("animators/soldier.json");
    SceneObject* legs = soldier->find("Legs");
    SceneObject* torso = soldier->find("Torso");
    frames(3);  // Stand and Lowered hold the pose the parts started in
    legs->setLocalPosition({4, 5, 0});
    frames(1);
    EXPECT_EQ(legs->localPosition(), engine::Vec3());
    a->setTrigger("Aim");
    frames(20);  // Aiming holds the torso at 90
    ASSERT_EQ(a->currentState("Body"), "Aiming");
    torso->setLocalRotation(30.0f);
    frames(1);
    EXPECT_EQ(torso->localRotation(), 90.0f);
    soldier->setLocalRotation(45.0f);  // the soldier itself turning moves no part's own pose
    frames(2);
    EXPECT_EQ(torso->localRotation(), 90.0f);
    EXPECT_EQ(legs->localPosition(), engine::Vec3());

    Animator* blink = makeSoldier("animators/blink.json");
    SceneObject* lamp = scene->createObject("Lamp", soldier);
    lamp->addComponent<engine::SpriteRenderer>();
    frames(2);
    ASSERT_TRUE(lamp->activeSelf());
    lamp->setActive(false);
    frames(1);
    EXPECT_TRUE(lamp->activeSelf()) << blink->currentState();
}

// Two layers posing the same part: the later one has the last word in every step, also in a
// step in which only the earlier one changed what it wants.
TEST_F(AnimatorTest, TheLaterLayerPosingAPartHasTheLastWord) {
    Animator* a = makeSoldier("animators/overlap.json");
    SceneObject* torso = soldier->find("Torso");
    frames(3);
    EXPECT_EQ(torso->localRotation(), 0.0f);
    a->setTrigger("Swing");
    frames(1);
    ASSERT_EQ(a->currentState("Low"), "Swing");
    EXPECT_EQ(torso->localRotation(), 0.0f);
}

TEST_F(AnimatorTest, UnknownAndMistypedParametersAreIgnoredAndLoggedOnce) {
    Animator* a = makeSoldier("animators/soldier.json");
    for (int i = 0; i < 3; ++i) {
        a->setBool("Jump", true);
        a->setFloat("Move", 1.0f);  // a bool
        a->setTrigger("Dead");      // a bool
    }
    frames(1);
    EXPECT_FALSE(a->getBool("Jump"));
    EXPECT_FALSE(a->getBool("Move"));
    EXPECT_EQ(a->currentState("Body"), "Lowered");
    const auto mentions = [&](const std::string& word) {
        return std::count_if(
            game->log().lines().begin(), game->log().lines().end(),
            [&](const auto& l) { return l.text.find("'" + word + "'") != std::string::npos; });
    };
    EXPECT_EQ(mentions("Jump"), 1);
    EXPECT_EQ(mentions("Move"), 1);
    EXPECT_EQ(mentions("Dead"), 1);
}

TEST_F(AnimatorTest, EventThatDisablesTheAnimatorEndsTheEventsOfThatStep) {
    Animator* a = makeSoldier("animators/blink.json");
    soldier->addComponent<Stopper>();
    a->setBool("Fast", true);
    game->frame(0.1f);  // five passes due; the first one disables the animator
    EXPECT_EQ(log->framesOf("Tick").size(), 1u);
    EXPECT_FALSE(a->enabled());
}

}  // namespace
