/*
 * Checks how JSON text becomes an engine::Project and which problems are reported on the way.
 * Short snippets go through loadText, which writes them to a file and loads it; the test then
 * looks at the project or at the Problems list it passed in. The folder, device and
 * shipped-project tests call load themselves, because there the path matters. Each load gets a
 * fresh Problems, so a count belongs to that load alone.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/Project.h"
#include "support/TestEngine.h"

namespace {

engine::Project loadText(const std::string& text, engine::Problems& problems) {
    const std::string file = testing_support::freshFolder("project") + "/project.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // load opens the file.
    std::ofstream(file) << text;
    engine::Project project;
    // The result of load is dropped, so callers have to judge success by problems.
    project.load(file, problems);
    return project;
}

TEST(ProjectTest, TouchTableIsSymmetricAndNothingElseTouches) {
    engine::Problems problems;
    const engine::Project p = loadText(R"({"layers": {"0": "Default", "3": "A", "4": "B", "5": "C"},
        "collision": {"touch": {"A": ["B"], "C": ["C"]}, "ignore": [["C", "C"]]}})",
                                       problems);
    EXPECT_TRUE(problems.empty()) << problems.describe();
    EXPECT_TRUE(p.layersCollide(3, 4));
    // Only A lists B, so this order holds because the table is mirrored.
    EXPECT_TRUE(p.layersCollide(4, 3));
    EXPECT_FALSE(p.layersCollide(3, 3));
    EXPECT_FALSE(p.layersCollide(5, 5)) << "ignore wins over touch";
    // Default appears in no touch list, so with a table given it does not touch A.
    EXPECT_FALSE(p.layersCollide(0, 3));
}

TEST(ProjectTest, BadEntriesAreNamed) {
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {R"({"layers": {"40": "Sky"}})", "layers.40"},
        {R"({"collision": {"touch": {"Nowhere": ["Default"]}}})", "collision.touch"},
        {R"({"collision": {"ignore": [["Default"]]}})", "collision.ignore"},
        {R"({"physicsRate": 0})", "physicsRate"},
        {R"({"physicsRate": 1e300})", "physicsRate"},  // a physics step of no time at all
        {R"({"physicsRate": 0.5})", "physicsRate"},
        {R"({"physicsRate": "fast"})", "physicsRate"},
        {R"({"tags": [1]})", "tags"},
        {R"({"tags": "Player"})", "tags"},
        {R"({"layers": {"5abc": "Sky"}})", "layers.5abc"},
        {R"({"layers": {"-1": "Sky"}})", "layers.-1"},
        {R"({"collision": 3})", "collision"},
        {R"({"collision": {"touch": {"Default": "Default"}}})", "collision.touch.Default"},
        {R"({"collision": {"ignore": {"a": 1}}})", "collision.ignore"},
        {R"({"camera": {"fieldOfView": 1e39}})", "camera.fieldOfView"},
        {R"({"camera": {"fieldOfView": 180}})", "camera.fieldOfView"},
        {R"({"camera": {"depth": 0}})", "camera.depth"},
        {R"({"camera": {"depth": 95}})", "camera.depth"},
        {R"({"camera": []})", "camera"},
        {R"({"scenes": {"Menu": 1}})", "scenes"},
    };
    for (const auto& c : cases) {
        engine::Problems problems;
        loadText(c.text, problems);
        // An ASSERT leaves the test at once, so list[0] below is not read from an empty list; it
        // also skips the cases that remain.
        ASSERT_EQ(problems.size(), 1u) << c.text << "\n" << problems.describe();
        EXPECT_EQ(problems.list[0].field, c.field) << c.text;
    }
}

TEST(ProjectTest, BadValuesKeepTheDefaults) {
    engine::Problems problems;
    const engine::Project p = loadText(
        R"({"physicsRate": 1e300, "camera": {"fieldOfView": -5, "depth": 1e39}})", problems);
    // One problem for each of the three bad values: load carries on past the first.
    EXPECT_EQ(problems.size(), 3u) << problems.describe();
    EXPECT_FLOAT_EQ(p.fixedDelta, 0.02f);
    EXPECT_FLOAT_EQ(p.cameraFieldOfView, 60.0f);
    EXPECT_FLOAT_EQ(p.cameraDepth, -95.0f);
}

// A folder has no text to read, and /dev/zero gives bytes without end, so a loader that simply
// read to the end would not return.
TEST(ProjectTest, AFolderOrADeviceIsNotReadAsTheProject) {
    for (const std::string& path :
         {testing_support::freshFolder("project-folder"), std::string("/dev/zero")}) {
        engine::Problems problems;
        engine::Project project;
        EXPECT_FALSE(project.load(path, problems)) << path;
        ASSERT_EQ(problems.size(), 1u) << path;
        EXPECT_EQ(problems.list[0].file, path);
    }
}

TEST(ProjectTest, ShippedProjectIsValidAndHasTheGamesNames) {
    engine::Problems problems;
    engine::Project p;
    ASSERT_TRUE(p.load(std::string(TARVOLIN_TEST_DATA) + "/../../assets/project.json", problems))
        << problems.describe();
    for (const char* tag : {"Respawn", "GameController", "MainCamera", "Player", "Blue team",
                            "Red team", "Death", "Bullet", "Grenade", "Sound wave", "Wall", "Door",
                            "Block", "Table", "WallPass", "Floor", "Gravel", "Grass", "Untagged"})
        EXPECT_TRUE(p.hasTag(tag)) << tag;
    EXPECT_TRUE(p.layerByName("Death").has_value());
    // What counts is that layers 13 and 17 have a name, not which one.
    EXPECT_FALSE(p.layerNames[13].empty());
    EXPECT_FALSE(p.layerNames[17].empty());
    EXPECT_FLOAT_EQ(p.fixedDelta, 0.02f);
    EXPECT_EQ(p.scenes, (std::vector<std::string>{"Menu", "1", "2", "3", "4", "Demo_Scen"}));
}

}  // namespace

namespace {

TEST(ProjectTest, TooManyTagsAreOneProblem) {
    std::string tags;
    // The bound is inclusive, which makes one tag more than kMostTags: with a limit of 1024 the
    // list runs from t0 to t1024.
    for (std::size_t i = 0; i <= engine::Project::kMostTags; ++i)
        tags += (i ? ", \"t" : "\"t") + std::to_string(i) + "\"";
    engine::Problems problems;
    loadText("{\"tags\": [" + tags + "]}", problems);
    ASSERT_EQ(problems.size(), 1u) << problems.describe();
    EXPECT_NE(problems.describe().find("more than 1024 tags"), std::string::npos)
        << problems.describe();
}

}  // namespace
