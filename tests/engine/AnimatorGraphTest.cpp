/*
 * Tests animator graphs from JSON text to running animation. AnimatorGraph::parse takes a document
 * and the path to name in its messages, and gathers faults in errors(), which the tests search
 * with anyContains() and print with joined(). Further tests cover the order in which transitions
 * are tried and the sampling of keys. The loading tests build an asset folder of their own, write
 * scenes into it and read the faults back through engine::Problems. The last test plays a graph
 * from the game's assets and follows it by counting frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorGraph.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Problems.h"
#include "support/TestEngine.h"

using namespace testing_support;
using engine::AnimatorGraph;
using engine::SceneObject;
using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

// True when a single line holds all the words, in any order. Words spread over several lines do
// not match, so a file name in one message cannot vouch for a state named in another.
bool anyContains(const std::vector<std::string>& lines, const std::vector<std::string>& words) {
    for (const std::string& line : lines) {
        bool all = true;
        for (const std::string& w : words) all = all && line.find(w) != std::string::npos;
        if (all) return true;
    }
    return false;
}

// Serves the failure messages, so that a failed expectation prints the whole error list, one error
// to a line.
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

TEST(AnimatorGraphTest, BrokenGraphNamesTheFileAndEveryStateAndTransitionAtFault) {
    std::ifstream in(std::string(TARVOLIN_TEST_DATA) + "/animators/broken.json");
    const AnimatorGraph graph = AnimatorGraph::parse(json::parse(in), "animators/broken.json");
    ASSERT_FALSE(graph.valid());
    // Refers into `graph`, which has to outlive it.
    const auto& e = graph.errors();
    const std::vector<std::vector<std::string>> expected = {
        {"animators/broken.json", "layer 'Body'", "state 'Reload'", "duration"},
        {"animators/broken.json", "state 'Shoot'", "event 0", "time"},
        {"animators/broken.json", "transition 0 (Idle -> Throw)", "\"to\""},
        {"animators/broken.json", "transition 1 (Idle -> Shoot)", "unknown parameter 'Shot'"},
        {"animators/broken.json", "transition 2 (Shoot -> Idle)", "number condition"},
    };
    // words[2] labels the failure, so each row of `expected` needs at least three words.
    for (const auto& words : expected)
        EXPECT_TRUE(anyContains(e, words)) << words[2] << "\n" << joined(e);
    // The loop finds the faults that must be there; the equal count rules out extra ones, such as
    // a second report caused by the same mistake.
    EXPECT_EQ(e.size(), expected.size()) << joined(e);
}

TEST(AnimatorGraphTest, HostileDocumentsAreReportedWithoutCrashing) {
    // Each text is well-formed JSON with the wrong shape or content. Broken syntax would make
    // json::parse throw before the graph saw anything. The faults range from wrong types and
    // missing parts to a state named "*", the name transitions use for any state, and a misspelt
    // field.
    const char* documents[] = {
        "[]",
        "{}",
        "{\"layers\": {}}",
        "{\"layers\": [1]}",
        "{\"layers\": [{\"states\": []}]}",
        "{\"layers\": [{\"states\": {\"A\": 3}}]}",
        "{\"parameters\": [1], \"layers\": [{\"states\": {\"A\": {}}}]}",
        "{\"parameters\": {\"p\": \"colour\"}, \"layers\": [{\"states\": {\"A\": {}}}]}",
        "{\"parameters\": {\"p\": {\"type\": \"int\", \"default\": 1.5}}, \"layers\": "
        "[{\"states\": {\"A\": {}}}]}",
        "{\"layers\": [{\"states\": {\"A\": {\"duration\": \"long\", \"loop\": 1, \"speed\": "
        "null}}}]}",
        "{\"layers\": [{\"states\": {\"A\": {\"tracks\": {\"x\": {\"position\": [[2, 0, 0]]}}}}}]}",
        "{\"layers\": [{\"states\": {\"A\": {\"tracks\": {\"x\": {\"rotation\": [[0, \"a\"]], "
        "\"sprite\": [[0, 3]], \"active\": [\"on\"]}}}}}]}",
        "{\"layers\": [{\"states\": {\"A\": {\"events\": [{\"time\": 0.5}]}}}]}",
        "{\"layers\": [{\"states\": {\"A\": {}}, \"transitions\": [{\"from\": \"A\", \"to\": "
        "\"A\"}]}]}",
        "{\"layers\": [{\"states\": {\"A\": {}}, \"transitions\": [{\"from\": 1, \"to\": [], "
        "\"conditions\": 4}]}]}",
        "{\"layers\": [{\"states\": {\"A\": {}, \"B\": {}}}]}",
        "{\"layers\": [{\"states\": {\"*\": {}}}]}",
        "{\"layers\": [{\"states\": {\"A\": {\"durration\": 1}}}]}",
    };
    for (const char* text : documents) {
        const AnimatorGraph graph = AnimatorGraph::parse(json::parse(text), "animators/x.json");
        EXPECT_FALSE(graph.valid()) << text;
        // rfind with position 0 can match only at the very start, so this asks that the message
        // begin with the path; a path further along gives npos and fails.
        for (const std::string& error : graph.errors())
            EXPECT_EQ(error.rfind("animators/x.json: ", 0), 0u) << error;
    }
}

TEST(AnimatorGraphTest, NumbersOutOfRangeAreReportedWithTheirStateAndField) {
    // Each state below is valid but for one number; the graph names the state and the field.
    struct Case {
        // The place at fault as the message words it, quotes included. It may also be a parameter
        // or a transition, the latter with its index and both ends.
        const char* state;
        // A word expected in the same message. It is not always the JSON key: a fractional or
        // oversized int is described by "whole number", a bad comparison by "number condition".
        const char* field;
    };
    // 1e39 lies beyond the largest float, about 3.4e38, and 4294967296 is 2^32, too big for a
    // 32-bit int. Both are still ordinary numbers to the JSON parser, so the graph has to catch
    // them itself. The duration 1e-30, the speed 1e30 and the scale 1e5 do fit a float, so those
    // fields need limits narrower than the type's.
    const json doc = json::parse(R"({
        "parameters": {"Ammo": {"type": "int", "default": 4294967296},
                       "Speed": {"type": "float", "default": 1e39}},
        "layers": [{"name": "Body", "start": "Fine", "states": {
            "Fine": {},
            "Blink": {"duration": 1e-30},
            "Forever": {"duration": 1e39},
            "Fast": {"speed": 1e30},
            "Far": {"tracks": {"": {"position": [[0, 1e39, 0]]}}},
            "Spun": {"tracks": {"": {"rotation": [[0, 1e300]]}}},
            "Huge": {"tracks": {"": {"scale": [[0, 1e5, 1]]}}},
            "Late": {"events": [{"time": 1e39, "call": "Tick"}]}
        }, "transitions": [
            {"from": "Fine", "to": "Blink", "exitTime": 1e39},
            {"from": "Fine", "to": "Fast", "conditions": [{"parameter": "Speed", "less": 1e39}]}
        ]}]})");
    const AnimatorGraph graph = AnimatorGraph::parse(doc, "animators/x.json");
    const Case cases[] = {{"parameter 'Ammo'", "whole number"},
                          {"parameter 'Speed'", "default"},
                          {"state 'Blink'", "duration"},
                          {"state 'Forever'", "duration"},
                          {"state 'Fast'", "speed"},
                          {"state 'Far'", "position"},
                          {"state 'Spun'", "rotation"},
                          {"state 'Huge'", "scale"},
                          {"state 'Late'", "time"},
                          {"transition 0 (Fine -> Blink)", "exitTime"},
                          {"transition 1 (Fine -> Fast)", "number condition"}};
    for (const Case& c : cases)
        EXPECT_TRUE(anyContains(graph.errors(), {"animators/x.json", c.state, c.field}))
            << c.state << "\n"
            << joined(graph.errors());
    // One error for each of the eleven cases. Transition 1 tests "Speed", whose default is itself
    // refused, yet this must not add a complaint about an unknown parameter.
    EXPECT_EQ(graph.errors().size(), std::size(cases)) << joined(graph.errors());
}

TEST(AnimatorGraphTest, EachStateTriesTheAnyStateTransitionsFirstThenItsOwnInListOrder) {
    // The transitions are known by their place in this list, 0 to 4. Numbers 1 and 2 start from
    // any state, and only 2 may lead back into the state it leaves.
    const json doc = json::parse(R"({
      "parameters": {"X": "bool", "Y": "bool"},
      "layers": [{"name": "Body", "start": "A", "states": {"A": {}, "B": {}, "C": {}},
        "transitions": [
          {"from": "A", "to": "C", "conditions": [{"parameter": "X", "is": true}]},
          {"from": "*", "to": "A", "conditions": [{"parameter": "Y", "is": true}]},
          {"from": "*", "to": "B", "toSelf": true, "conditions": [{"parameter": "Y", "is": true}]},
          {"from": "B", "to": "A", "conditions": [{"parameter": "X", "is": true}]},
          {"from": "A", "to": "B", "conditions": [{"parameter": "Y", "is": false}]}
        ]}]
    })");
    const AnimatorGraph graph = AnimatorGraph::parse(doc, "animators/order.json");
    ASSERT_TRUE(graph.valid()) << joined(graph.errors());
    // One list for each state, in the order A, B, C, holding transition indices in the order they
    // are tried.
    const auto& tried = graph.layers()[0].triedFrom;
    ASSERT_EQ(tried.size(), 3u);
    // For A, number 2 comes before number 0 although it stands later in the document, because
    // any-state transitions go first. Number 1 is dropped, as it would re-enter A without
    // "toSelf".
    EXPECT_EQ(tried[0], (std::vector<int>{2, 0, 4})) << "A: not the any-state one into A";
    EXPECT_EQ(tried[1], (std::vector<int>{1, 2, 3})) << "B: into itself as it allows";
    EXPECT_EQ(tried[2], (std::vector<int>{1, 2})) << "C: none of its own";
}

TEST(AnimatorGraphTest, KeysAreInterpolatedAndHeldBeyondTheEnds) {
    // The keys leave a gap at both ends. At 0 the first value, 10, holds and at 1 the last, 30; at
    // 0.5, halfway between the keys, the result is 10 + 0.5 * 20 = 20.
    const std::vector<engine::AnimatorKey<float>> keys = {{0.25f, 10.0f}, {0.75f, 30.0f}};
    struct Case {
        float t;
        float expected;
    };
    for (const Case& c : {Case{0.0f, 10.0f}, Case{0.25f, 10.0f}, Case{0.5f, 20.0f},
                          Case{0.75f, 30.0f}, Case{1.0f, 30.0f}})
        EXPECT_FLOAT_EQ(engine::sampleLinear(keys, c.t), c.expected) << c.t;
    // Step keys do not blend: the earlier value holds until the next key's time and changes
    // exactly on it, so 0.5 already reads false.
    const std::vector<engine::AnimatorKey<bool>> steps = {{0.0f, true}, {0.5f, false}};
    EXPECT_TRUE(engine::sampleStep(steps, 0.49f));
    EXPECT_FALSE(engine::sampleStep(steps, 0.5f));
}

// Gives each test an engine on a folder of its own, so scenes can be written there without
// touching the shared test data.
class AnimatorLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder has to be empty: copy_file without options fails on a file that already
        // exists. It is filled before makeEngine() is given its path.
        root = freshFolder("animator-assets");
        fs::create_directories(root + "/animators");
        fs::create_directories(root + "/scenes");
        for (const char* name : {"broken.json", "soldier.json"})
            fs::copy_file(std::string(TARVOLIN_TEST_DATA) + "/animators/" + name,
                          root + "/animators/" + name);
        fs::copy_file(contentDir() + "/project.json", root + "/project.json");
        game = makeEngine(root);
    }
    /// A scene of the given objects and the ones every level needs.
    void writeScene(const std::string& name, const std::string& objects) {
        // `objects` is JSON text placed after a comma, so it must hold at least one object and no
        // trailing comma. The stream is a temporary that closes at the end of the statement, so
        // the scene is complete on disk before a test loads it.
        std::ofstream(root + "/scenes/" + name + ".json")
            << R"({"objects": [{"name": "Hub", "tag": "Respawn"}, {"name": "Camera", "tag": "MainCamera"},
                   {"name": "Player", "tag": "Player"}, )"
            << objects << "]}";
    }
    // The folder the engine was made with. Scenes are added to it afterwards, so they are found
    // only because they are read when loaded.
    std::string root;
    std::unique_ptr<engine::Engine> game;
};

TEST_F(AnimatorLoadingTest, SceneWithABrokenGraphDoesNotStartAndNamesFileObjectAndState) {
    writeScene("Broken", R"(
        {"name": "Soldier", "components": [{"type": "Animator", "fields": {"graph": "animators/broken.json"}}]}
    )");
    engine::Problems problems;
    EXPECT_FALSE(game->loadSceneNow("Broken", problems));
    bool found = false;
    // All four facts have to come from the same problem; matches scattered over several would not
    // tell a level's author where to look.
    for (const engine::Problem& p : problems.list)
        found = found ||
                (p.object.find("Soldier") != std::string::npos && p.field == "Animator.graph" &&
                 p.message.find("animators/broken.json") != std::string::npos &&
                 p.message.find("state 'Reload'") != std::string::npos);
    EXPECT_TRUE(found) << problems.describe();
    // A failed load must not leave a partly built scene behind as the current one.
    EXPECT_EQ(game->scene(), nullptr);
}

TEST_F(AnimatorLoadingTest, MissingTrackTargetAndMissingGraphAreReported) {
    // The soldier graph animates "Legs" and "Torso"; this object has only legs.
    writeScene("Partial", R"(
        {"name": "Soldier", "children": [{"name": "Legs"}],
         "components": [{"type": "Animator", "fields": {"graph": "animators/soldier.json"}}]},
        {"name": "Empty", "components": [{"type": "Animator"}]}
    )");
    engine::Problems problems;
    EXPECT_FALSE(game->loadSceneNow("Partial", problems));
    // Both faults are looked for in the report of a single load, so checking must not stop at the
    // first object that fails.
    const std::string all = problems.describe();
    EXPECT_NE(all.find("track 'Torso'"), std::string::npos) << all;
    // The child that exists must not be named, which shows that tracks are checked one by one.
    EXPECT_EQ(all.find("track 'Legs'"), std::string::npos) << all;
    EXPECT_NE(all.find("Empty"), std::string::npos) << all;
}

TEST_F(AnimatorLoadingTest, GraphIsParsedOncePerAssetAndSharedByEveryAnimator) {
    engine::Scene& scene = game->newEmptyScene();
    std::string error;
    // Loaded apart from the animators' own loads below, so the comparison covers separate loads of
    // one path and not copies of one handle.
    const engine::DataFile file = game->assets().loadData("animators/soldier.json", error);
    std::vector<engine::Animator*> animators;
    for (const char* name : {"A", "B"}) {
        SceneObject* o = scene.createObject(name);
        // The soldier graph has tracks for both children, so each animator gets its own pair to
        // pose.
        scene.createObject("Legs", o);
        scene.createObject("Torso", o);
        animators.push_back(o->addComponent<engine::Animator>());
        animators.back()->setGraph(game->assets().loadData("animators/soldier.json", error));
    }
    // Compares addresses: equal contents would not be enough, it has to be the same parsed graph.
    EXPECT_EQ(AnimatorGraph::of(file).get(), AnimatorGraph::of(animators[1]->graphFile()).get());
    // Setting the parameter does not change the state by itself; the transition from Stand to Walk
    // is taken in the frame that follows.
    animators[0]->setBool("Move", true);
    game->frame(0.02f);
    EXPECT_EQ(animators[0]->currentState("Legs"), "Walk");
    EXPECT_EQ(animators[1]->currentState("Legs"), "Stand");  // parameters belong to each animator
}

}  // namespace

namespace {

TEST(DemoGraphTest, DemoBlinkMovesItsLightAndPlaysTheSourceOnEveryPass) {
    auto game = makeEngine(TARVOLIN_ASSETS_DIR);
    engine::Scene& scene = game->newEmptyScene();
    SceneObject* lamp = scene.createObject("Lamp");
    SceneObject* light = scene.createObject("Light", lamp);
    std::string error;
    auto* source = lamp->addComponent<engine::AudioSource>();  // enabled without a clip: silent
    source->setClip(game->assets().loadSound("sounds/ui_click.wav", error));
    auto* animator = lamp->addComponent<engine::Animator>();
    animator->setGraph(game->assets().loadData("animators/demo_blink.json", error));
    ASSERT_TRUE(error.empty()) << error;
    std::vector<engine::FieldProblem> problems;
    // The objects are built in code instead of loaded from a scene, so the field check is called
    // by hand. front() in the message is evaluated only on failure, when the list is not empty.
    animator->checkFields(problems);
    ASSERT_TRUE(problems.empty()) << problems.front().message;

    // 1/32 is exact in binary, so 32 frames add up to exactly 1 s with no drift that could shift
    // the pose or a pass.
    for (int i = 0; i < 32; ++i) game->frame(1.0f / 32.0f);  // half of the 2 s pass
    EXPECT_NEAR(light->localPosition().y, 2.0f, 1e-4f);
    EXPECT_NEAR(light->localRotation(), 45.0f, 1e-3f);
    // 96 frames make 3 s, one and a half passes: the second has begun at 2 s and the third, due at
    // 4 s, has not.
    for (int i = 0; i < 64; ++i) game->frame(1.0f / 32.0f);
    EXPECT_EQ(game->audio().played().size(), 2u);  // at 0 s and at 2 s

    // The eight frames cover only 3 s to 3.25 s, well before the blink's next pass. The third
    // sound therefore belongs to the change to Spin and not to another blink.
    animator->setTrigger("Spin");
    for (int i = 0; i < 8; ++i) game->frame(1.0f / 32.0f);
    EXPECT_EQ(animator->currentState(), "Spin");
    EXPECT_EQ(game->audio().played().size(), 3u);
}

}  // namespace
