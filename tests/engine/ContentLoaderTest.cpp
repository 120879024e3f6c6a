/*
 * Builds scenes and templates from JSON and checks the outcome: the objects and references of a
 * sound scene, the order of its hooks, when a requested load takes effect, and the problems listed
 * for a broken file. Probe components write their hooks to a shared journal, which the fixture
 * clears before it makes the engine for each test. Broken scenes form a table of text and expected
 * problem, run by one parameterized test. The later tests write assets folders of their own to
 * reach the limits on nesting, on chains of templates and on the number of objects.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/ContentLoader.h"
#include "engine/content/Problems.h"
#include "support/TestEngine.h"

using namespace testing_support;
using engine::SceneObject;
namespace fs = std::filesystem;

namespace {

class ContentLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal is shared by all probes and outlives the engine, so entries of an earlier
        // test would otherwise be counted in this one.
        Probe::journal().clear();
        game = makeEngine();
    }
    std::unique_ptr<engine::Engine> game;
};

TEST_F(ContentLoaderTest, LoadsASceneWithTemplatesOverridesReferencesAndRoutes) {
    engine::Problems problems;
    ASSERT_TRUE(game->loadSceneNow("Good", problems)) << problems.describe();
    engine::Scene& scene = *game->scene();
    EXPECT_EQ(scene.name(), "Good");
    EXPECT_EQ(scene.buildIndex(), 0);

    Probe* player = scene.find("Player")->getComponent<Probe>();
    EXPECT_EQ(player->friendObject.get(), scene.find("Hub"));
    ASSERT_EQ(player->group.size(), 2u);
    EXPECT_EQ(player->group[1].get(), scene.find("Targets/T2"));

    SceneObject* t1 = scene.find("Targets/T1");
    EXPECT_EQ(t1->tag(), "Red team");
    EXPECT_NEAR(t1->position().x, 10.0f, 1e-5f);
    Probe* t1Probe = t1->getComponent<Probe>();
    EXPECT_FLOAT_EQ(t1Probe->speed, 2.5f);
    EXPECT_EQ(t1Probe->friendObject.get(), t1->findChild("Part"))
        << "template reference points into the copy";
    EXPECT_EQ(t1Probe->partner.get(), t1->findChild("Part")->getComponent<Probe>());

    SceneObject* t2 = scene.find("Targets/T2");
    EXPECT_EQ(t2->name(), "T2");
    EXPECT_EQ(t2->getComponent<Probe>()->count, 4);
    // An inactive child is still found by name and has its fields set, as the label below shows;
    // what it misses is its creation hook.
    EXPECT_FALSE(t2->findChild("Part")->activeSelf());
    EXPECT_EQ(t2->findChild("Part")->getComponent<Probe>()->label, "hidden part");
    EXPECT_NE(t2->findChild("Extra"), nullptr);
    // T1 and T2 each have a Part, and each one's reference has to reach its own: a path inside a
    // template is resolved within the copy, not across the scene.
    EXPECT_EQ(t2->getComponent<Probe>()->friendObject.get(), t2->findChild("Part"));

    SceneObject* route = scene.find("Routes/patrol");
    ASSERT_NE(route, nullptr);
    ASSERT_EQ(route->childCount(), 3u);
    // The points of a route become its children, named by their place in the list counting from 1.
    EXPECT_NEAR(route->find("Point3")->position().y, 10.0f, 1e-5f);
}

TEST_F(ContentLoaderTest, CreationHooksOfAWholeSceneRunBeforeAnyEnable) {
    engine::Problems problems;
    ASSERT_TRUE(game->loadSceneNow("Good", problems));
    const auto& j = Probe::journal();
    // Searched from the back, this is a reverse iterator, whose base() points one past the entry
    // it stands for.
    const auto lastCreate = std::find_if(
        j.rbegin(), j.rend(), [](const std::string& e) { return e.ends_with(":create"); });
    const auto firstEnable = std::find_if(
        j.begin(), j.end(), [](const std::string& e) { return e.ends_with(":enable"); });
    ASSERT_NE(firstEnable, j.end());
    // base() is already one past the last create, so one is added on the other side too. With the
    // last create at 4 and the first enable at 5 this compares 5 < 6; an enable before the last
    // create would fail.
    EXPECT_LT(std::distance(j.begin(), lastCreate.base()),
              std::distance(j.begin(), firstEnable) + 1);
    // The inactive part of T2 is not created.
    EXPECT_EQ(std::count(j.begin(), j.end(), "hidden part:create"), 0);
}

TEST_F(ContentLoaderTest, SceneLoadTakesEffectAtTheEndOfTheFrameAndDiscardsTheOldScene) {
    engine::Problems problems;
    ASSERT_TRUE(game->loadSceneNow("Good", problems));
    // A handle goes empty when its target is destroyed, so it can tell later whether the old scene
    // is gone without touching freed memory.
    engine::Ref<SceneObject> oldPlayer(game->scene()->find("Player"));
    // Drops the entries of the first load, so that what follows is the change of scene alone.
    Probe::journal().clear();
    // Only asks for the scene; the change itself happens inside frame(). Good has build index 0,
    // and 1 is Other.
    game->loadScene(1);
    EXPECT_EQ(game->scene()->name(), "Good") << "not before the end of the frame";
    game->frame(0.02f);
    EXPECT_EQ(game->scene()->name(), "Other");
    EXPECT_FALSE(oldPlayer);
    const auto& j = Probe::journal();
    const auto removed = std::find(j.begin(), j.end(), "player:remove");
    const auto created = std::find(j.begin(), j.end(), "other:create");
    ASSERT_NE(removed, j.end());
    ASSERT_NE(created, j.end());
    EXPECT_LT(removed, created) << "the old scene goes before the new one starts";
    const float now = game->time().now;
    game->reloadScene();
    game->frame(0.02f);
    EXPECT_GT(game->time().now, now) << "game time is not reset by a load";
}

TEST_F(ContentLoaderTest, ASceneLoadedFromAFileReloadsFromThatFile) {
    engine::Problems problems;
    const std::string file = contentDir() + "/scenes/Other.json";
    ASSERT_TRUE(game->loadSceneNow(file, problems)) << problems.describe();
    // The reloaded scene has a Marker too, so finding one by name proves nothing. Only the emptied
    // handle shows that the object was made anew.
    engine::Ref<SceneObject> marker(game->scene()->find("Marker"));
    game->reloadScene();
    game->frame(0.02f);
    EXPECT_FALSE(marker) << "the old copy is gone";
    EXPECT_NE(game->scene()->find("Marker"), nullptr);
    EXPECT_EQ(game->scene()->source(), file);
}

TEST_F(ContentLoaderTest, ABrokenSceneIsNotStartedAndTheCurrentOneKeepsRunning) {
    engine::Problems problems;
    ASSERT_TRUE(game->loadSceneNow("Good", problems));
    // Unlike loadSceneNow, this takes no Problems and reports nothing to the caller here; the
    // failure shows only in that the scene stays the same after the frame.
    game->loadScene("DoesNotExist");
    game->frame(0.02f);
    EXPECT_EQ(game->scene()->name(), "Good");
}

// One row of the table: a scene's text and the problem it must cause. The members only point at
// their text, so that text has to live as long as the tests run; string literals and the constants
// at namespace scope below do, a temporary string would not.
struct BadCase {
    const char* name;
    const char* sceneText;
    const char* expectedObject;
    const char* expectedField;
    const char* expectedMessage;
};

// The hub, the camera and the player, without which a scene is reported as broken. Every text made
// with them is left with the fault that its case is about; the three cases at the end of the table
// leave out one each.
const char* const kLevelObjects =
    R"({"name": "Hub", "tag": "Respawn"}, {"name": "Cam", "tag": "MainCamera"}, {"name": "P", "tag": "Player"})";

// `extra` is pasted into the list as it stands, so it may hold several objects with commas between
// them.
std::string level(const std::string& extra) {
    return std::string(R"({"objects": [)") + kLevelObjects + (extra.empty() ? "" : ", " + extra) +
           "]}";
}

// GoogleTest finds this by the argument's type and prints the case's name in a failure, rather
// than the raw bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes the engine and the cleared journal from the fixture above, and adds the case as a
// parameter.
class BadContentTest : public ContentLoaderTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadContentTest, IsReportedWithFileObjectAndField) {
    const BadCase& c = GetParam();
    const std::string dir = freshFolder("bad-content");
    const std::string file = dir + "/Broken.json";
    // The stream is a temporary and closes at the end of this statement, so the whole text is in
    // the file before the loader reads it.
    std::ofstream(file) << c.sceneText;
    engine::ContentLoader loader = game->contentLoader();
    engine::Problems problems;
    // Calls the loader directly and not loadSceneNow: the result is only a built scene or none,
    // and the list of problems can be examined.
    EXPECT_FALSE(loader.buildScene(file, problems).has_value());
    ASSERT_FALSE(problems.empty()) << c.name;
    // A fault may cause further problems, so one match is enough. Object, field and message must
    // match on the same entry, though: the right message at the wrong object does not count.
    bool matched = false;
    for (const engine::Problem& p : problems.list)
        matched = matched || (p.object == c.expectedObject && p.field == c.expectedField &&
                              p.message.find(c.expectedMessage) != std::string::npos);
    EXPECT_TRUE(matched) << c.name << ":\n" << problems.describe();
    EXPECT_TRUE(Probe::journal().empty()) << "no hook of a broken scene runs";
}

const std::string kUnknownComponent =
    level(R"({"name": "X", "components": [{"type": "NoSuchThing"}]})");
const std::string kUnknownField =
    level(R"({"name": "X", "components": [{"type": "Probe", "fields": {"sped": 2}}]})");
const std::string kWrongKind =
    level(R"({"name": "X", "components": [{"type": "Probe", "fields": {"count": "many"}}]})");
const std::string kMissingAsset = level(
    R"({"name": "X", "components": [{"type": "Probe", "fields": {"picture": "sprites/none.png"}}]})");
const std::string kLeavesAssets = level(
    R"({"name": "X", "components": [{"type": "Probe", "fields": {"picture": "../../etc/passwd"}}]})");
const std::string kAbsolute = level(
    R"({"name": "X", "components": [{"type": "Probe", "fields": {"picture": "/etc/passwd"}}]})");
const std::string kUnresolved = level(
    R"({"name": "X", "components": [{"type": "Probe", "fields": {"friend": "Nobody/Here"}}]})");
const std::string kBadTemplate = level(R"({"name": "X", "template": "prefabs/missing.json"})");
const std::string kBadTag = level(R"({"name": "X", "tag": "red team"})");
const std::string kBadLayer = level(R"({"name": "X", "layer": "Nowhere"})");
const std::string kBadMask = level(
    R"({"name": "X", "components": [{"type": "Probe", "fields": {"mask": ["Wall", "Sky"]}}]})");
// The template exists, but has no part called Nope for the override to change.
const std::string kBadOverride = level(
    R"({"name": "X", "template": "prefabs/probe.json", "overrides": {"Nope": {"active": false}}})");
// The joint names the object it sits on, which would tie the body to itself.
const std::string kHingeOnItself = level(
    R"({"name": "X", "components": [{"type": "Body"}, {"type": "HingeJoint", "fields": {"connectedBody": "X"}}]})");
// H has no Body of its own, so its joint acts on the nearest one above, D, and D is also the one
// it names. Comparing the two objects would miss this, as they differ; the bodies have to be
// compared.
const std::string kHingeOnItsParentsBody = level(
    R"({"name": "D", "components": [{"type": "Body"}], "children": [{"name": "H", "components": [{"type": "HingeJoint", "fields": {"connectedBody": "D"}}]}]})");

// Numbers beyond what their field holds, and the shorthands' values of the wrong kind.
const std::string kRotationBeyondFloat = level(R"({"name": "X", "rotation": 1e39})");
// 1e39 is a valid number in JSON and in a double, but lies above the largest float, about 3.4e38.
// The next case, 2e6, does fit a float and is refused for being out of the allowed range.
const std::string kPositionBeyondFloat = level(R"({"name": "X", "position": [1e39, 0]})");
const std::string kPositionOutOfReach = level(R"({"name": "X", "position": [0, 2e6, 0]})");
const std::string kScaleHuge = level(R"({"name": "X", "scale": [1e30, 1]})");
const std::string kScaleTiny = level(R"({"name": "X", "scale": [1, 1e-5]})");
// This is 2^32 + 9. Cut down to 32 bits it would become 9, a valid layer, so the range has to be
// checked before the number is narrowed.
const std::string kLayerBeyondInt = level(R"({"name": "X", "layer": 4294967305})");
// This is 2^32, which would turn into 0 without a word if it were narrowed first.
const std::string kIntBeyond =
    level(R"({"name": "X", "components": [{"type": "Probe", "fields": {"count": 4294967296}}]})");
const std::string kFloatBeyond =
    level(R"({"name": "X", "components": [{"type": "Probe", "fields": {"speed": -1e39}}]})");
// This is 2^40: its low 32 bits are all zero, so narrowing would leave a mask of no layers.
const std::string kMaskBeyond =
    level(R"({"name": "X", "components": [{"type": "Probe", "fields": {"mask": 1099511627776}}]})");

// Puts the shorthand beside the list of objects, not in it. The loader makes objects from it, and
// its problems are reported at their paths: the first wall is Walls/Wall1.
std::string withShorthand(const std::string& key, const std::string& value) {
    return std::string(R"({"objects": [)") + kLevelObjects + R"(], ")" + key + R"(": )" + value +
           "}";
}
const std::string kWallTagNumber = withShorthand("walls", R"([{"rect": [0, 0, 1, 1], "tag": 5}])");
const std::string kWallLayerList =
    withShorthand("walls", R"([{"rect": [0, 0, 1, 1], "layer": []}])");
const std::string kWallUnknownKey =
    withShorthand("walls", R"([{"rect": [0, 0, 1, 1], "sprit": "sprites/dot.png"}])");
const std::string kWallOutOfReach = withShorthand("walls", R"([{"rect": [0, 0, 1e7, 1]}])");
const std::string kFloorOrderText = withShorthand(
    "floors",
    R"([{"rect": [0, 0, 1, 1], "sprite": "content/sprites/dot.png", "sortingOrder": "top"}])");
// The first point is sound and the second is a text, so the problem must be reported at
// Routes/r/Point2 and not at the route as a whole.
const std::string kRoutePointText = withShorthand("routes", R"({"r": [[0, 0], "here"]})");

/// Objects each the only child of the one before, `depth` levels in all.
std::string nestedObjects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += std::string(i ? R"(, "children": [)" : "") + R"({"name": "N")";
    // Closes what the loop above opened: each inner object ends with its brace and the list around
    // it, and the outermost with its brace alone. For a depth of 2 that gives }] and then }.
    for (int i = 0; i < depth; ++i) text += i + 1 < depth ? "}]" : "}";
    return text;
}
// The path of the deepest object that nestedObjects makes for the same depth; 3 gives N/N/N.
std::string nestedPath(int depth) {
    std::string path = "N";
    for (int i = 1; i < depth; ++i) path += "/N";
    return path;
}
// One level more than allowed. The problem is expected at the object that goes too deep, so the
// path has as many levels as the text.
const std::string kTooDeep = level(nestedObjects(engine::ContentLoader::kDeepestObjects + 1));
const std::string kTooDeepPath = nestedPath(engine::ContentLoader::kDeepestObjects + 1);

INSTANTIATE_TEST_SUITE_P(
    Table, BadContentTest,
    ::testing::Values(
        BadCase{"unknown component", kUnknownComponent.c_str(), "X", "NoSuchThing",
                "unknown component"},
        BadCase{"unknown field", kUnknownField.c_str(), "X", "Probe.sped", "unknown field"},
        BadCase{"hinge on its own body", kHingeOnItself.c_str(), "X", "HingeJoint.connectedBody",
                "connected to its own body"},
        BadCase{"hinge on its parent's body", kHingeOnItsParentsBody.c_str(), "D/H",
                "HingeJoint.connectedBody", "connected to its own body"},
        BadCase{"wrong kind", kWrongKind.c_str(), "X", "Probe.count", "expected a whole number"},
        BadCase{"missing asset", kMissingAsset.c_str(), "X", "Probe.picture", "missing asset"},
        BadCase{"path leaving assets", kLeavesAssets.c_str(), "X", "Probe.picture",
                "leaves the assets folder"},
        BadCase{"absolute path", kAbsolute.c_str(), "X", "Probe.picture", "must be relative"},
        BadCase{"unresolved reference", kUnresolved.c_str(), "X", "Probe.friend",
                "no object at 'Nobody/Here'"},
        BadCase{"missing template", kBadTemplate.c_str(), "X", "template", "could not be loaded"},
        BadCase{"unknown tag", kBadTag.c_str(), "X", "tag", "unknown tag 'red team'"},
        BadCase{"unknown layer", kBadLayer.c_str(), "X", "layer", "unknown layer"},
        BadCase{"unknown layer in mask", kBadMask.c_str(), "X", "Probe.mask",
                "unknown layer 'Sky'"},
        BadCase{"override of a missing part", kBadOverride.c_str(), "X", "overrides",
                "no object at 'Nope'"},
        BadCase{"rotation beyond a float", kRotationBeyondFloat.c_str(), "X", "rotation",
                "from -1000000 to 1000000"},
        BadCase{"position beyond a float", kPositionBeyondFloat.c_str(), "X", "position",
                "numbers a float holds"},
        BadCase{"position out of reach", kPositionOutOfReach.c_str(), "X", "position",
                "from -1000000 to 1000000"},
        BadCase{"huge scale", kScaleHuge.c_str(), "X", "scale", "0 or from 0.0001 to 10000"},
        BadCase{"tiny scale", kScaleTiny.c_str(), "X", "scale", "0 or from 0.0001 to 10000"},
        BadCase{"layer beyond an int", kLayerBeyondInt.c_str(), "X", "layer", "0-31"},
        BadCase{"whole number beyond an int", kIntBeyond.c_str(), "X", "Probe.count",
                "from -2147483648 to 2147483647"},
        BadCase{"number beyond a float", kFloatBeyond.c_str(), "X", "Probe.speed",
                "at most 3.4e38"},
        BadCase{"mask beyond 32 layers", kMaskBeyond.c_str(), "X", "Probe.mask",
                "at most 4294967295"},
        BadCase{"wall tag of the wrong kind", kWallTagNumber.c_str(), "Walls/Wall1", "tag",
                "expected a text"},
        BadCase{"wall layer of the wrong kind", kWallLayerList.c_str(), "Walls/Wall1", "layer",
                "expected a layer name or number"},
        BadCase{"unknown wall property", kWallUnknownKey.c_str(), "Walls/Wall1", "sprit",
                "unknown property"},
        BadCase{"wall out of reach", kWallOutOfReach.c_str(), "Walls/Wall1", "rect",
                "within 1000000"},
        BadCase{"floor drawing order of the wrong kind", kFloorOrderText.c_str(), "Floors/Floor1",
                "SpriteRenderer.sortingOrder", "expected a whole number"},
        BadCase{"route point of the wrong kind", kRoutePointText.c_str(), "Routes/r/Point2",
                "position", "expected [x, y]"},
        BadCase{"objects nested too deep", kTooDeep.c_str(), kTooDeepPath.c_str(), "children",
                "nest deeper than 64 levels"},
        BadCase{"truncated JSON", R"({"objects": [{"name": "Hub", "tag": "Resp)", "", "",
                "not valid JSON"},
        BadCase{"not an object", "[1, 2]", "", "", "must be a JSON object"},
        BadCase{
            "missing hub",
            R"({"objects": [{"name": "Cam", "tag": "MainCamera"}, {"name": "P", "tag": "Player"}]})",
            "", "", "missing the level hub"},
        BadCase{
            "missing camera",
            R"({"objects": [{"name": "Hub", "tag": "Respawn"}, {"name": "P", "tag": "Player"}]})",
            "", "", "missing the camera"},
        BadCase{
            "missing player",
            R"({"objects": [{"name": "Hub", "tag": "Respawn"}, {"name": "Cam", "tag": "MainCamera"}]})",
            "", "", "missing the player"}),
    [](const ::testing::TestParamInfo<BadCase>& param) {
        // A test's name may hold only letters, digits and underscores, so "hinge on its own body"
        // becomes hinge_on_its_own_body. Two cases must not end up with the same name after this,
        // as GoogleTest requires names to be unique.
        std::string n = param.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(ContentLoaderTest, EveryProblemOfAFileIsReportedAtOnce) {
    const std::string dir = freshFolder("many-problems");
    const std::string file = dir + "/Many.json";
    // Three objects: an unknown component in A, an unknown tag in B, and in C both a fraction for
    // a whole number and a reference that leads nowhere.
    std::ofstream(file) << level(R"({"name": "A", "components": [{"type": "Nope"}]},
                                    {"name": "B", "tag": "Nope"},
                                    {"name": "C", "components": [{"type": "Probe", "fields": {"count": 1.5, "friend": "Z"}}]})");
    engine::ContentLoader loader = game->contentLoader();
    engine::Problems problems;
    EXPECT_FALSE(loader.buildScene(file, problems));
    // One problem each from A and B and two from C. The loader has to go on after a fault, even
    // between fields of one component and on to resolving references.
    EXPECT_EQ(problems.size(), 4u) << problems.describe();
}

TEST_F(ContentLoaderTest, HostileFilesNeverCrashTheLoader) {
    const std::string dir = freshFolder("hostile");
    // These are wrong in shape and not just in a value: null, numbers or texts where lists and
    // objects belong, a wall of negative width, and a number too large even for a double. No
    // particular message is asked for, only that the build fails and says something.
    const std::string texts[] = {
        "",
        "null",
        "{}",
        R"({"objects": null})",
        R"({"objects": [null, 1, "x", []]})",
        R"({"objects": [{"name": 5, "children": 7, "components": "no"}]})",
        R"({"objects": [{"name": "X", "position": [1e999, 0]}]})",
        R"({"objects": [{"name": "X", "components": [{"type": "Probe", "fields": {"group": [null, 3], "partner": []}}]}]})",
        R"({"walls": [1, {"rect": [0, 0, -1, 2]}], "floors": {"a": 1}, "routes": {"r": 5}})",
        R"({"objects": [{"name": "X", "template": "prefabs/holder.json", "overrides": []}]})"};
    for (const std::string& text : texts) {
        const std::string file = dir + "/Hostile.json";
        // Every round writes the same path, so the old text is cut off first and the stream is
        // closed before the file is read again.
        std::ofstream(file, std::ios::trunc) << text;
        engine::ContentLoader loader = game->contentLoader();
        engine::Problems problems;
        EXPECT_FALSE(loader.buildScene(file, problems)) << text;
        EXPECT_FALSE(problems.empty()) << text;
    }
}

TEST_F(ContentLoaderTest, ObjectsNestAsDeepAsAllowedWithTemplatesCounted) {
    const std::string assets = freshFolder("deep-assets");
    fs::create_directories(assets + "/prefabs");
    fs::create_directories(assets + "/scenes");
    fs::copy_file(contentDir() + "/project.json", assets + "/project.json");
    const int deepest = engine::ContentLoader::kDeepestObjects;
    // A template 60 levels tall fits below four levels of the scene, not below five.
    std::ofstream(assets + "/prefabs/tall.json") << nestedObjects(60);
    // Wraps the entry from the inside out, one object for each level. The entry and the template's
    // own top object are the same object and count as one level: 4 above and 60 in the template
    // make 64, which loads, and 5 make 65.
    const auto sceneWithTallBelow = [&](int levelsAbove) {
        std::string entry = R"({"name": "T", "template": "prefabs/tall.json"})";
        for (int i = 0; i < levelsAbove; ++i)
            entry = R"({"name": "U", "children": [)" + entry + "]}";
        return level(entry);
    };
    const struct {
        const char* what;
        std::string scene;
        bool loads;
    } cases[] = {{"as deep as allowed", level(nestedObjects(deepest)), true},
                 {"a template that just fits", sceneWithTallBelow(deepest - 60), true},
                 {"a template one level too deep", sceneWithTallBelow(deepest - 59), false}};
    auto other = makeEngine(assets);
    for (const auto& c : cases) {
        std::ofstream(assets + "/scenes/Deep.json", std::ios::trunc) << c.scene;
        engine::ContentLoader loader = other->contentLoader();
        engine::Problems problems;
        // A bare name is looked up in the scenes folder, so this reads the Deep.json written
        // above.
        EXPECT_EQ(loader.buildScene("Deep", problems).has_value(), c.loads) << c.what << "\n"
                                                                            << problems.describe();
        // The case that fails must do so because of the depth, and not through some other fault in
        // the text.
        if (!c.loads) {
            EXPECT_NE(problems.describe().find("nest deeper than 64 levels"), std::string::npos)
                << problems.describe();
        }
    }
}

TEST_F(ContentLoaderTest, TemplatesIncludingOneAnotherTooDeepAreAnError) {
    const std::string assets = freshFolder("chain-assets");
    fs::create_directories(assets + "/prefabs");
    // Six more than a chain may have. The links run through a field of a component and not through
    // children, so no object is nested and the limit on depth of objects cannot be what stops
    // them.
    const std::size_t links = engine::ContentLoader::kDeepestTemplates + 6;
    // Each template is its own object with the next one beside it, as deep as a chain goes.
    for (std::size_t i = 0; i < links; ++i)
        std::ofstream(assets + "/prefabs/t" + std::to_string(i) + ".json")
            << R"({"name": "T", "components": [{"type": "Probe", "fields": {"spawnable": )"
            << (i + 1 < links ? "\"prefabs/t" + std::to_string(i + 1) + ".json\"" : "null")
            << "}}]}";
    auto other = makeEngine(assets);
    engine::ContentLoader loader = other->contentLoader();
    engine::Problems problems;
    EXPECT_FALSE(loader.loadTemplate("prefabs/t0.json", problems));
    EXPECT_NE(problems.describe().find("include one another more than 64 deep"), std::string::npos)
        << problems.describe();
    // A new list, as the old one keeps its problems. The chain from t10 on has ten links fewer and
    // fits, and the same loader must accept it although the longer chain has just failed.
    engine::Problems fine;
    EXPECT_TRUE(loader.loadTemplate("prefabs/t10.json", fine)) << fine.describe();
}

/// Templates t0 ... t<count - 1>, each holding two copies of the next; the last is `last`.
void writeFanOut(const std::string& assets, int count, const std::string& last) {
    fs::create_directories(assets + "/prefabs");
    for (int i = 0; i + 1 < count; ++i) {
        // The entry has no name or fields of its own, only the template, so the copy's top object
        // is the child itself. Each template therefore doubles the number of copies of the next
        // one.
        const std::string next = R"({"template": "prefabs/t)" + std::to_string(i + 1) + ".json\"}";
        std::ofstream(assets + "/prefabs/t" + std::to_string(i) + ".json")
            << R"({"name": "T", "children": [)" << next << "," << next << "]}";
    }
    std::ofstream(assets + "/prefabs/t" + std::to_string(count - 1) + ".json") << last;
}

TEST_F(ContentLoaderTest, TemplatesThatMultiplyStopAtTheObjectLimit) {
    // 31 small files would make 2^31 objects.
    const std::string assets = freshFolder("fan-out-assets");
    // 31 levels stay well below the limit on nesting, so only the count of objects can stop this
    // load.
    writeFanOut(assets, 31, R"({"name": "Leaf"})");
    auto other = makeEngine(assets);
    engine::ContentLoader loader = other->contentLoader();
    engine::Problems problems;
    EXPECT_FALSE(loader.loadTemplate("prefabs/t0.json", problems));
    EXPECT_NE(problems.describe().find("more than 100000 objects"), std::string::npos)
        << problems.describe();
    // Reaching the limit has to end the work. Were it reported for every copy refused after that,
    // the list would grow as fast as the objects do.
    EXPECT_LT(problems.size(), 100u) << problems.describe();
    // Those below the limit still load: 2^15 objects.
    engine::Problems fine;
    // t15 to t30 are 16 levels, 1 + 2 + 4 and so on up to 32768 leaves. That makes 65535 objects
    // with all levels counted, below 100000, while one level more would pass it.
    EXPECT_TRUE(loader.loadTemplate("prefabs/t15.json", fine)) << fine.describe();
}

TEST_F(ContentLoaderTest, ABrokenTemplateIsReadAndReportedOnceHoweverOftenIncluded) {
    const std::string assets = freshFolder("fan-out-broken");
    // The unknown key sits in t39 alone, which the 39 templates above it would include 2^39 times
    // if each inclusion were followed.
    writeFanOut(assets, 40, R"({"name": "Leaf", "colour": "red"})");
    auto other = makeEngine(assets);
    engine::ContentLoader loader = other->contentLoader();
    engine::Problems problems;
    EXPECT_FALSE(loader.loadTemplate("prefabs/t0.json", problems));
    const std::string listed = problems.describe();
    EXPECT_NE(listed.find("prefabs/t39.json"), std::string::npos) << listed;
    // The first and the last place of the word are the same only if it occurs once. The check
    // before this one makes sure that the file with the fault is named at all.
    EXPECT_EQ(listed.find("colour"), listed.rfind("colour")) << "reported once:\n" << listed;
    EXPECT_LT(problems.size(), 100u) << listed;
    // Mended, it loads in the next load.
    std::ofstream(assets + "/prefabs/t39.json", std::ios::trunc) << R"({"name": "Leaf"})";
    // t30 to t39 are ten levels and 1023 objects, so the limit on objects is not in the way, as it
    // would be from t0. The loader is the same one that saw the broken file: a failure may be
    // remembered within a load, but not into the next.
    engine::Problems again;
    EXPECT_TRUE(loader.loadTemplate("prefabs/t30.json", again)) << again.describe();
}

TEST_F(ContentLoaderTest, TemplateIncludingItselfIsAnError) {
    const std::string assets = freshFolder("cycle-assets");
    fs::create_directories(assets + "/prefabs");
    // The circle closes in two different ways: A includes B as a child, and B takes A as its own
    // template. Both kinds of inclusion have to be followed to notice it.
    std::ofstream(assets + "/prefabs/a.json")
        << R"({"name": "A", "children": [{"template": "prefabs/b.json"}]})";
    std::ofstream(assets + "/prefabs/b.json") << R"({"name": "B", "template": "prefabs/a.json"})";
    auto other = makeEngine(assets);
    engine::ContentLoader loader = other->contentLoader();
    engine::Problems problems;
    EXPECT_FALSE(loader.loadTemplate("prefabs/a.json", problems));
    // The message must name the circle itself. Running on until the limit on chains stops it would
    // fail the load too, but would hide the cause.
    EXPECT_NE(problems.describe().find("includes itself"), std::string::npos)
        << problems.describe();
}

}  // namespace
