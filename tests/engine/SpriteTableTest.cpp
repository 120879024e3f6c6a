/*
 * Checks how the JSON sprite table is read and how it governs the loading of pictures. The first
 * two tests hand text straight to parseSpriteTable and look at the entries or at the collected
 * Problems. The other two lay out a real folder and go through AssetStore: the root is set first,
 * then a load or a look at the table's problems shows what the store made of the folder. A missing
 * table is fine, but a faulty or refused one blocks even a sound picture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/AssetStore.h"
#include "engine/content/SpriteTable.h"
#include "support/TestEngine.h"

using engine::Problems;
using engine::SpriteTable;
namespace fs = std::filesystem;

namespace {

TEST(SpriteTableTest, ReadsPixelsPerUnitPivotHotSpotAndPoints) {
    Problems problems;
    // Keys in the table are relative to the table's own folder, so "soldier/rifle.png" in
    // sprites/sprites.json is stored as "sprites/soldier/rifle.png". A name that is not a known
    // field, here "muzzle", becomes an entry in points.
    const SpriteTable table = engine::parseSpriteTable(
        R"({"soldier/rifle.png": {"ppu": 32, "pivot": [0.5, 0.1], "hotspot": [2, 3],
             "muzzle": [8, 30]}, "dot.png": {}})",
        "sprites/sprites.json", problems);
    EXPECT_TRUE(problems.empty()) << problems.describe();
    ASSERT_EQ(table.count("sprites/soldier/rifle.png"), 1u);
    const engine::SpriteInfo& rifle = table.at("sprites/soldier/rifle.png");
    EXPECT_FLOAT_EQ(rifle.pixelsPerUnit, 32.0f);
    EXPECT_EQ(rifle.pivot, (engine::Vec2{0.5f, 0.1f}));
    EXPECT_EQ(rifle.hotspot, (engine::Vec2{2.0f, 3.0f}));
    EXPECT_EQ(rifle.points.at("muzzle"), (engine::Vec2{8.0f, 30.0f}));
    // The empty entry {} is valid and keeps the default of 16 pixels per unit.
    EXPECT_FLOAT_EQ(table.at("sprites/dot.png").pixelsPerUnit, 16.0f);
}

TEST(SpriteTableTest, EveryBadValueIsNamedWithItsPictureAndField) {
    // Object and field stay empty as far as the fault lies above them: broken text names neither,
    // and an entry that is no object names only its picture. 1e39 is beyond the largest float
    // (about 3.4e38), while 1e30 would fit in a float and is still refused as a pivot.
    const struct {
        const char* text;
        const char* object;
        const char* field;
    } cases[] = {
        {"garbage", "", ""},
        {"[1, 2]", "", ""},
        {R"({"a.png": 3})", "a.png", ""},
        {R"({"a.png": {"ppu": 0}})", "a.png", "ppu"},
        {R"({"a.png": {"ppu": 1e39}})", "a.png", "ppu"},
        {R"({"a.png": {"ppu": "16"}})", "a.png", "ppu"},
        {R"({"a.png": {"pivot": [0.5]}})", "a.png", "pivot"},
        {R"({"a.png": {"pivot": [0.5, 1e30]}})", "a.png", "pivot"},
        {R"({"a.png": {"hotspot": "middle"}})", "a.png", "hotspot"},
        {R"({"a.png": {"muzzle": [1, 2, 3]}})", "a.png", "muzzle"},
    };
    for (const auto& c : cases) {
        Problems problems;
        engine::parseSpriteTable(c.text, "sprites/sprites.json", problems);
        ASSERT_EQ(problems.size(), 1u) << c.text << "\n" << problems.describe();
        EXPECT_EQ(problems.list[0].file, "sprites/sprites.json") << c.text;
        EXPECT_EQ(problems.list[0].object, c.object) << c.text;
        EXPECT_EQ(problems.list[0].field, c.field) << c.text;
    }
}

TEST(SpriteTableTest, ABrokenTableStopsSpritesFromLoadingAndSaysWhy) {
    const std::string root = testing_support::freshFolder("sprite-table");
    fs::create_directories(root + "/sprites");
    fs::copy_file(testing_support::contentDir() + "/sprites/dot.png", root + "/sprites/dot.png");
    engine::AssetStore assets;
    assets.setRoot(root);
    std::string error;
    EXPECT_TRUE(assets.loadSprite("sprites/dot.png", error)) << "no table is no problem";
    EXPECT_TRUE(assets.spriteTableProblems().empty());

    { std::ofstream(root + "/sprites/sprites.json") << "{\"dot.png\": {\"ppu\": -1}}"; }
    // Setting the same root again has to drop what was remembered: the picture loaded a moment ago
    // must now fail because of the new table.
    assets.setRoot(root);
    EXPECT_FALSE(assets.loadSprite("sprites/dot.png", error));
    EXPECT_NE(error.find("sprites/sprites.json"), std::string::npos) << error;
    EXPECT_NE(error.find("ppu"), std::string::npos) << error;
}

TEST(SpriteTableTest, ATableLinkedFromOutsideTheAssetsIsRefused) {
    const std::string outside = testing_support::freshFolder("sprite-table-outside");
    { std::ofstream(outside + "/sprites.json") << "{\"dot.png\": {\"ppu\": 50}}"; }
    const std::string root = testing_support::freshFolder("sprite-table-linked");
    fs::create_directories(root + "/sprites");
    fs::copy_file(testing_support::contentDir() + "/sprites/dot.png", root + "/sprites/dot.png");
    fs::create_symlink(outside + "/sprites.json", root + "/sprites/sprites.json");
    engine::AssetStore assets;
    assets.setRoot(root);
    const Problems& problems = assets.spriteTableProblems();
    ASSERT_EQ(problems.size(), 1u) << problems.describe();
    EXPECT_EQ(problems.list[0].file, "sprites/sprites.json");
    EXPECT_NE(problems.list[0].message.find("leaves the assets folder"), std::string::npos)
        << problems.describe();
    std::string error;
    // The picture itself is an ordinary file inside the root; the refused table alone makes it
    // fail.
    EXPECT_FALSE(assets.loadSprite("sprites/dot.png", error));

    // A link that stays inside the assets folder is read as the table.
    fs::remove(root + "/sprites/sprites.json");
    // The same text as in the refused case, so only the place the link leads to differs.
    fs::copy_file(outside + "/sprites.json", root + "/table.json");
    fs::create_symlink(root + "/table.json", root + "/sprites/sprites.json");
    assets.setRoot(root);
    EXPECT_TRUE(assets.spriteTableProblems().empty()) << assets.spriteTableProblems().describe();
    EXPECT_TRUE(assets.loadSprite("sprites/dot.png", error)) << error;
}

}  // namespace
