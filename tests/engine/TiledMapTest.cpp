// Tiled maps read as scenes: geometry from the editor's frame to the level's, placed templates
// and plain objects with their fields, group layers, and every problem named with the map, the
// object and the property.

#include <fstream>

#include <gtest/gtest.h>

#include "engine/content/Problems.h"
#include "engine/content/TiledMap.h"

namespace {

using nlohmann::json;

// Parsed anew on each call, so a test can change its map without touching what another test or
// another case sees.
json yard() {
    std::ifstream in(std::string(TARVOLIN_TEST_DATA) + "/tiled/yard.tmj");
    return json::parse(in);
}

// Returns a reference into the map, so changes made through it alter the map itself. A wrong name
// throws, which fails the test at once instead of editing a layer that is not there.
json& layerNamed(json& map, const std::string& name) {
    for (json& layer : map["layers"])
        if (layer["name"] == name) return layer;
    throw std::runtime_error("no layer " + name);
}

// Finds the guard by its place, the last object of the "actors" layer. Once a test has appended
// another object there, this returns that one instead.
json& guardOf(json& map) {
    return layerNamed(map, "actors")["objects"].back();
}

// The result refers into the scene, so the scene must outlive it or the entry must be copied in
// the same statement. Reading a key from a const json requires the key to exist, so each entry
// passed on the way to the match needs a name.
const json& placedNamed(const json& scene, const std::string& name) {
    for (const json& entry : scene["objects"])
        if (entry["name"] == name) return entry;
    throw std::runtime_error("no object " + name);
}

// When the map is refused, the missing scene becomes a null json; the problems tell why.
json read(const json& map, engine::Problems& problems) {
    return engine::sceneFromTiledMap(map, "maps/yard.tmj", problems).value_or(json());
}

json readClean(const json& map) {
    engine::Problems problems;
    json scene = read(map, problems);
    EXPECT_TRUE(problems.empty()) << problems.describe();
    return scene;
}

// The type says "string" whatever the value is. A number keeps its JSON type all the same: HP
// given as 5 is expected back as the number 5, not as text.
json property(const std::string& name, json value) {
    return {{"name", name}, {"type", "string"}, {"value", std::move(value)}};
}

TEST(TiledMap, TheLevelsYAxisPointsUpAndItsOriginIsTheMapCentre) {
    const json scene = readClean(yard());
    // The whole grass layer: 640 x 480 pixels around the centre, a quarter unit per pixel.
    const json grass = {{"tag", "Grass"},
                        {"rect", {-80.0, -60.0, 160.0, 120.0}},
                        {"sprite", "sprites/world/floor_grass.png"},
                        {"sortingOrder", -100}};
    // Searched for rather than indexed, so the test does not depend on where the layer comes among
    // the floors. A rect holds its lower left corner, then width and height. The map's top left
    // pixel (0, 0) becomes ((0 - 320) * 0.25, (240 - 0) * 0.25) = (-80, 60), and the 480 pixels of
    // height are 120 units, so the lower edge is at 60 - 120 = -60.
    EXPECT_NE(std::find(scene["floors"].begin(), scene["floors"].end(), grass),
              scene["floors"].end())
        << scene["floors"].dump();
    // The top wall of the map (pixel y 0) is the level's top edge.
    EXPECT_EQ(scene["walls"][0]["rect"], json({-80.0, 56.0, 160.0, 4.0}));
    // rfind with position 0 can match only at the start, so this asks whether the comment begins
    // with these words.
    EXPECT_EQ(scene["comment"].get<std::string>().rfind("A small walled yard", 0), 0u);
}

TEST(TiledMap, ARotatedRectangleKeepsItsCentreAndTurnsTheOtherWay) {
    // The editor turns a rectangle about its top left corner, the level about its centre. The rect
    // is stored unturned around the moved centre, so the test works the centre out from corner
    // plus half the size: x is (400 - 320) * 0.25 = 20 and y about (240 - 200 - 22.63) * 0.25 =
    // 4.34.
    const json pillar = readClean(yard())["walls"][4];
    // 32 x 32 pixels at (400, 200) turned 45 degrees clockwise about that corner: the centre lies
    // 16 * sqrt(2) pixels straight below the corner.
    const json& r = pillar["rect"];
    EXPECT_NEAR(r[0].get<double>() + r[2].get<double>() / 2, (400 - 320) * 0.25, 1e-3);
    EXPECT_NEAR(r[1].get<double>() + r[3].get<double>() / 2,
                (240 - 200 - 16 * std::sqrt(2.0)) * 0.25, 1e-3);
    // Clockwise turns are positive in the editor; with the y axis flipped the same turn is
    // negative.
    EXPECT_EQ(pillar["rotation"], -45);
}

TEST(TiledMap, AWallTakesItsPictureAndDrawingOrderFromItselfElseFromItsLayer) {
    json map = yard();
    json& walls = layerNamed(map, "walls");
    walls["properties"] = {property("sprite", "sprites/world/wall_brick.png"),
                           {{"name", "sortingOrder"}, {"type", "int"}, {"value", 3}}};
    json& first = walls["objects"][0];
    first["properties"] = {property("sprite", "sprites/world/wall_concrete.png"),
                           {{"name", "sortingOrder"}, {"type", "int"}, {"value", 7}}};
    // The second wall must have nothing of its own left, or its own picture and order would hide
    // those of the layer.
    walls["objects"][1].erase("properties");
    const json scene = readClean(map);
    EXPECT_EQ(scene["walls"][0]["sprite"], "sprites/world/wall_concrete.png");
    EXPECT_EQ(scene["walls"][0]["sortingOrder"], 7);
    EXPECT_EQ(scene["walls"][1]["sprite"], "sprites/world/wall_brick.png");
    EXPECT_EQ(scene["walls"][1]["sortingOrder"], 3);
}

TEST(TiledMap, RoutesKeepTheirDrawingOrder) {
    // Lists compare element by element in order, so a route that is reversed or sorted fails here.
    EXPECT_EQ(readClean(yard())["routes"]["patrol"],
              json({{-55.0, -15.0}, {-5.0, -15.0}, {-5.0, 15.0}}));
}

TEST(TiledMap, FilledCellsBecomeFewRectanglesThatCoverEachCellOnce) {
    // An L of cells on a 3 x 2 layer: the top row and the left cell below it.
    json map = {{"orientation", "orthogonal"},
                {"width", 3},
                {"height", 2},
                {"tilewidth", 16},
                {"tileheight", 16},
                {"properties", {property("originX", 0), property("originY", 0)}},
                {"tilesets", {{{"firstgid", 1}, {"image", "../sprites/world/floor_tiles.png"}}}}};
    // The cells are listed row by row from the top: 1 is the first tile of the tileset, 0 an empty
    // cell.
    map["layers"] = {{{"type", "tilelayer"},
                      {"name", "hall"},
                      {"width", 3},
                      {"height", 2},
                      {"data", {1, 1, 1, 1, 0, 0}},
                      {"properties", {property("tag", "Floor")}}}};
    const json floors = readClean(map)["floors"];
    // Four filled cells give two rectangles: the three of the top row are joined, the one below
    // stands alone.
    ASSERT_EQ(floors.size(), 2u) << floors.dump();
    // With the origin at 0 the level's zero is the map's top left corner, so everything below it
    // has a negative y. Three cells of 16 pixels at 0.25 are 12 units wide, and the first row
    // reaches from 0 down to -4, which is the rect's lower edge.
    EXPECT_EQ(floors[0]["rect"], json({0.0, -4.0, 12.0, 4.0}));
    // The second row reaches from -4 to -8, and its one cell is 4 units square.
    EXPECT_EQ(floors[1]["rect"], json({0.0, -8.0, 4.0, 4.0}));
    // Without a sprite property the layer takes its tileset's picture, relative to maps/.
    EXPECT_EQ(floors[0]["sprite"], "sprites/world/floor_tiles.png");
}

TEST(TiledMap, PlacedTemplatesGetTheirFieldsSizesAndRotation) {
    const json scene = readClean(yard());
    // Properties are sorted by component and then by field. The size is in level units: 40 by 24
    // is 160 by 96 pixels on the map.
    EXPECT_EQ(placedNamed(scene, "Hub")["fields"]["BoxCollider"]["size"], json({40.0, 24.0}));
    // Pixel (112, 80): (112 - 320) * 0.25 = -52 and (240 - 80) * 0.25 = 40.
    EXPECT_EQ(placedNamed(scene, "Hub")["position"], json({-52.0, 40.0}));
    // The editor holds this list as text, which is parsed into a real list on the way; text that
    // does not parse is one of the faulty cases further down.
    EXPECT_EQ(placedNamed(scene, "Guard")["fields"]["Folow_Point_Control"]["PointRouts"],
              json({"Routes/patrol/*"}));
    EXPECT_EQ(placedNamed(scene, "Player")["rotation"], -90);
}

TEST(TiledMap, APartPathActiveAndAddedComponentsReachTheEntry) {
    json map = yard();
    // The part before the colon names a child of the template, so the value goes to "overrides"
    // under that part instead of to the object's own "fields".
    guardOf(map)["properties"] += property("Soldier:Enemy_Control.HP", 5);
    guardOf(map)["properties"] += {{"name", "active"}, {"type", "bool"}, {"value", false}};
    guardOf(map)["properties"] +=
        property("components", R"([{"type": "InputSchemeSwitch", "fields": {"soldier": "P"}}])");
    // Written like a field of a template's component, but this component comes from the
    // "components" property above, so the two have to be merged.
    guardOf(map)["properties"] += property("InputSchemeSwitch.scheme", "touch");
    // The scene is a temporary here; copying the entry keeps it valid after this line.
    const json guard = placedNamed(readClean(map), "Guard");
    EXPECT_EQ(guard["overrides"],
              json::parse(R"({"Soldier": {"fields": {"Enemy_Control": {"HP": 5}}}})"));
    EXPECT_EQ(guard["active"], false);
    // A field of a component the object adds itself goes with that component.
    EXPECT_EQ(guard["components"], json::parse(R"([{"type": "InputSchemeSwitch",
                               "fields": {"soldier": "P", "scheme": "touch"}}])"));
}

TEST(TiledMap, AGroupLayerHoldsItsObjectsAsChildrenOfOneObject) {
    json map = yard();
    json& actors = layerNamed(map, "actors");
    // This replaces all properties of the layer. With "group" set, its objects are no longer
    // entries of the scene themselves but children of one entry named after the layer.
    actors["properties"] = {{{"name", "group"}, {"type", "bool"}, {"value", true}}};
    actors["objects"].push_back({{"id", 90},
                                 {"name", "Doorway"},
                                 {"class", "Object"},
                                 {"point", true},
                                 {"x", 320},
                                 {"y", 240},
                                 {"properties", {property("tag", "WallPass")}}});
    const json scene = readClean(map);
    const json& group = placedNamed(scene, "actors");
    EXPECT_FALSE(group.contains("template"));
    // Appended last in the layer and found last among the children, so their order is kept.
    const json& doorway = group["children"].back();
    // Pixel (320, 240) is the map's centre and so the level's (0, 0). The whole entry is compared,
    // which also shows that the editor's id and class are not carried over.
    EXPECT_EQ(doorway,
              json::parse(R"({"name": "Doorway", "position": [0.0, 0.0], "tag": "WallPass"})"));
}

TEST(TiledMap, EachProblemNamesTheMapTheObjectAndTheProperty) {
    // Each case spoils one thing in a sound map. An object without a name is reported by number,
    // so objects[0] of "walls" is "walls/#1". A shared name is reported without its layer. In the
    // case of cells that wrap round, each side is 2^32: their product is 2^64, which is 0 in 64
    // bits, so a check of the product alone would let it pass, and the width has to be limited by
    // itself.
    const struct {
        const char* name;
        std::function<void(json&)> change;
        const char* object;
        const char* field;
        const char* words;
    } cases[] = {
        {"unknown class", [](json& m) { layerNamed(m, "walls")["objects"][0]["type"] = "Fence"; },
         "walls/#1", "class", "class 'Fence'"},
        {"shared name", [](json& m) { layerNamed(m, "actors")["objects"].push_back(guardOf(m)); },
         "Guard", "name", "two placed objects share this name"},
        {"bad JSON", [](json& m) { guardOf(m)["properties"][1]["value"] = "[oops"; },
         "actors/Guard", "Folow_Point_Control.PointRouts", "not valid JSON"},
        {"bad surface", [](json& m) { m["layers"][0]["properties"][0]["value"] = "Lava"; }, "grass",
         "tag", "Floor, Gravel or Grass"},
        {"huge number", [](json& m) { layerNamed(m, "walls")["objects"][1]["x"] = 1e300; },
         "walls/#2", "x", "finite number"},
        {"components without a type",
         [](json& m) { guardOf(m)["properties"] += property("components", R"([{"fields": {}}])"); },
         "actors/Guard", "components", "expected a list"},
        {"property without a class", [](json& m) { guardOf(m)["properties"] += property("HP", 5); },
         "actors/Guard", "HP", "Class.field"},
        {"compressed cells", [](json& m) { m["layers"][0]["data"] = "eJzt"; }, "grass", "data",
         "set the layer format to CSV"},
        {"cells that wrap round",
         [](json& m) { m["layers"][0]["width"] = m["layers"][0]["height"] = 4294967296ull; },
         "grass", "width", "at most"},
        {"picture outside the assets",
         [](json& m) { m["tilesets"][0]["image"] = "../../../etc/passwd"; }, "tileset 'ground'",
         "image", "assets folder"},
        {"unknown map property", [](json& m) { m["properties"] += property("gravity", 1); }, "map",
         "gravity", "unknown map property"},
        {"image layer",
         [](json& m) {
             // A layer of a kind that is not read counts as a problem instead of being left out in
             // silence.
             m["layers"].push_back({{"type", "imagelayer"}, {"name", "sky"}});
         },
         "sky", "type", "not read"},
    };
    for (const auto& c : cases) {
        // All cases fail at the same lines, so the trace is what tells which one it was.
        SCOPED_TRACE(c.name);
        json map = yard();
        c.change(map);
        engine::Problems problems;
        // A single problem is enough to give no scene at all, even where the rest of the map could
        // be read.
        EXPECT_FALSE(engine::sceneFromTiledMap(map, "maps/yard.tmj", problems));
        // Exactly one, so a fault must not set off further reports; the checks below also need
        // list[0] to exist.
        ASSERT_EQ(problems.size(), 1u) << problems.describe();
        EXPECT_EQ(problems.list[0].file, "maps/yard.tmj");
        EXPECT_EQ(problems.list[0].object, c.object);
        EXPECT_EQ(problems.list[0].field, c.field);
        EXPECT_NE(problems.list[0].message.find(c.words), std::string::npos)
            << problems.list[0].message;
    }
}

TEST(TiledMap, AMapThatIsNoTiledMapSaysSo) {
    // An array where an object is expected, an orientation that is not supported, and a negative
    // width. The last map also has no height and no layers, yet one problem is reported: reading
    // stops at the first fault in the map's basic data.
    for (const json& map : {json::array(), json({{"orientation", "isometric"}}),
                            json::parse(R"({"orientation": "orthogonal", "width": -1})")}) {
        engine::Problems problems;
        EXPECT_FALSE(engine::sceneFromTiledMap(map, "maps/x.tmj", problems));
        EXPECT_EQ(problems.size(), 1u) << problems.describe();
    }
}

}  // namespace
