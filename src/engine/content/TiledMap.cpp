/*
 * Converts a Tiled map in JSON into the engine's scene JSON. sceneFromTiledMap reads the map's
 * frame first, since coordinates depend on its scale and origin, then the tilesets, since tile
 * layers look up pictures in them, and last the layers. The read functions share one Reader, which
 * holds the scale, the running totals and the scene being built. Problems are collected so that
 * one run reports many, and a single one is enough for no scene to be returned.
 */
#include "engine/content/TiledMap.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>

#include "engine/content/FieldValues.h"
#include "engine/content/JsonText.h"
#include "engine/content/Problems.h"

namespace engine {

using nlohmann::json;

namespace {

// The match is exact, including case. These names serve both as the "tag" property of a tile layer
// and as the class of a floor object.
constexpr const char* kFloorClasses[] = {"Floor", "Gravel", "Grass"};
/// Pixel coordinates and sizes a map may hold; level units are checked again by the loader.
constexpr double kFarthestPixel = 1e9;
constexpr float kMostUnitsPerPixel = 1000.0f;
/// Group layers inside one another.
constexpr int kDeepestGroups = 16;
/// Tiled keeps flips in the top bits of a cell's tile number.
constexpr std::uint64_t kTileIdBits = 0x1FFFFFFF;

bool isFloorClass(const std::string& kind) {
    for (const char* c : kFloorClasses)
        if (kind == c) return true;
    return false;
}

// Four decimals keep the noise of scaling and trigonometry out of the scene: 0.33333 becomes
// 0.3333.
double round4(double v) {
    return std::round(v * 10000.0) / 10000.0;
}

// A value of the wrong type counts as missing. find returns end on JSON that is not an object, so
// any value may be passed; objectWhere needs this because readObject calls it before checking the
// object's type.
std::string textOr(const json& entry, const char* key, const std::string& fallback) {
    const auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : fallback;
}

/// Where an object of a layer is named in problems: "layer/name", or "layer/#id" unnamed.
std::string objectWhere(const std::string& layer, const json& object) {
    const std::string name = textOr(object, "name", "");
    if (!name.empty()) return layer + "/" + name;
    const auto id = object.find("id");
    return layer + "/#" + (id != object.end() && id->is_number_integer() ? id->dump() : "?");
}

// Keeps a reference to the file name and a pointer into its own scene, so it must not outlive the
// name, nor be copied or moved once `placed` is set.
struct Reader {
    Reader(const std::string& mapFile, Problems& found) : file(mapFile), problems(found) {}

    const std::string& file;
    Problems& problems;
    // Level units per pixel, replaced by the map's unitsPerPixel. At 0.25 a tile of 16 pixels is 4
    // units wide.
    double k = 0.25;
    // The pixel that becomes (0, 0) in the level; readFrame sets it before any point is converted.
    double originX = 0;
    double originY = 0;
    int tileWidth = 16;
    int tileHeight = 16;
    std::map<std::uint64_t, std::string> tilesetImages;  // first tile number -> asset path
    json* placed = nullptr;  // where placed objects go: the scene's list or a group's children
    // Totals over the layers read so far, so the limits hold for the whole map and not for each
    // layer alone.
    std::size_t cells = 0;
    std::size_t objects = 0;
    // The four containers exist from the start so readers can append without checks. Those still
    // empty are left out of the result.
    json scene = {{"objects", json::array()},
                  {"floors", json::array()},
                  {"walls", json::array()},
                  {"routes", json::object()}};

    void add(const std::string& where, const std::string& field, const std::string& message) {
        problems.add(file, where, field, message);
    }

    // Tiled's y grows downwards and the level's upwards, hence the swapped subtraction. With the
    // origin at (160, 80) and 0.25 units per pixel, pixel (176, 64) becomes (4, 4).
    json point(double px, double py) const {
        return {round4((px - originX) * k), round4((originY - py) * k)};
    }
    /// [x, y, w, h] of a Tiled rectangle, which turns clockwise about its top-left corner, with
    /// x, y the lower-left corner in level units of the unturned rectangle about its centre.
    json lowerLeftRect(double x, double y, double w, double h, double rotation) const {
        // Tiled turns about the top-left corner while the result describes the rectangle unturned
        // about its centre, so the turned centre is found first. For a 32 by 16 rectangle at (0,
        // 0) turned by 90 degrees it is pixel (-8, 16). With the origin at (0, 0) and 0.25 units
        // per pixel that is (-2, -4), and the result is [-6, -6, 8, 4].
        const double a = rotation * M_PI / 180.0;
        const double cx = x + w / 2 * std::cos(a) - h / 2 * std::sin(a);
        const double cy = y + w / 2 * std::sin(a) + h / 2 * std::cos(a);
        const json c = point(cx, cy);
        const double sw = round4(w * k), sh = round4(h * k);
        return {round4(c[0].get<double>() - sw / 2), round4(c[1].get<double>() - sh / 2), sw, sh};
    }
    // Works from the rounded rectangle, so an object placed by a rectangle is centred just where a
    // wall drawn with the same one would be.
    json rectCenter(double x, double y, double w, double h, double rotation) const {
        const json r = lowerLeftRect(x, y, w, h, rotation);
        return {round4(r[0].get<double>() + r[2].get<double>() / 2),
                round4(r[1].get<double>() + r[3].get<double>() / 2)};
    }
};

/// A whole number from 0 up: JSON read from a file holds it unsigned, one built in code signed.
bool isCount(const json& v) {
    return v.is_number_unsigned() || (v.is_number_integer() && v.get<std::int64_t>() >= 0);
}

bool isPixelNumber(const json& v) {
    return isFloatNumber(v) && std::abs(v.get<double>()) <= kFarthestPixel;
}

/// Tiled's list of custom properties as name -> value; problems for a malformed list.
std::map<std::string, json> propertiesOf(const json& entry, const std::string& where,
                                         Reader& reader) {
    // The first value of a repeated name is kept and the repeat is reported. A property without a
    // value is stored as null.
    std::map<std::string, json> props;
    const auto it = entry.find("properties");
    if (it == entry.end()) return props;
    if (!it->is_array()) {
        reader.add(where, "properties", "expected Tiled's list of custom properties");
        return props;
    }
    for (const json& p : *it) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
            reader.add(where, "properties", "every custom property needs a name");
            continue;
        }
        const std::string name = p["name"].get<std::string>();
        if (!props.emplace(name, p.value("value", json())).second)
            reader.add(where, name, "the property is given twice");
    }
    return props;
}

/// A property's value as a field value: a text starting with "[" or "{" is read as JSON.
std::optional<json> fieldValue(const json& value, const std::string& where, const std::string& name,
                               Reader& reader) {
    // Lets a list be typed into a text property: "[1, 2]" becomes an array, while "hello" stays
    // text. An empty optional means that the problem has already been reported.
    if (!value.is_string()) return value;
    const std::string text = value.get<std::string>();
    if (text.empty() || (text[0] != '[' && text[0] != '{')) return value;
    std::string error;
    std::optional<json> parsed = parseJson(text, error);
    if (!parsed) reader.add(where, name, "not valid JSON: " + error);
    return parsed;
}

/// The asset path of a tileset picture, which Tiled writes relative to the map in maps/.
std::optional<std::string> tilesetAsset(const std::string& image) {
    // Works on the text of the path alone, without touching the disk. "../sprites/floor.png"
    // joined to maps/ normalizes to "sprites/floor.png", while "../../floor.png" still starts with
    // ".." and is refused.
    const std::filesystem::path relative(image);
    if (relative.is_absolute()) return std::nullopt;
    const std::string path = (std::filesystem::path("maps") / relative).lexically_normal().string();
    if (path.empty() || path.rfind("..", 0) == 0) return std::nullopt;
    return path;
}

// A faulty tileset is reported and skipped, so the others are still read and checked.
void readTilesets(const json& map, Reader& reader) {
    const auto it = map.find("tilesets");
    if (it == map.end()) return;
    if (!it->is_array()) return reader.add("map", "tilesets", "expected a list of tilesets");
    for (const json& set : *it) {
        const std::string where = "tileset '" + textOr(set, "name", "?") + "'";
        if (!set.is_object() || !set.contains("firstgid") || !isCount(set["firstgid"])) {
            reader.add(where, "firstgid", "expected a positive whole number");
            continue;
        }
        if (!set.contains("image")) continue;  // external or image-collection tilesets
        if (!set["image"].is_string()) {
            reader.add(where, "image", "expected a picture path");
            continue;
        }
        const std::optional<std::string> asset = tilesetAsset(set["image"].get<std::string>());
        if (!asset)
            reader.add(where, "image", "the picture must lie in the game's assets folder");
        else
            reader.tilesetImages[set["firstgid"].get<std::uint64_t>()] = *asset;
    }
}

/// The picture of the tileset that tile number `gid` comes from, if it has one.
std::optional<std::string> tilePicture(const Reader& reader, std::uint64_t gid) {
    // The owner is the last tileset that starts at or below the number. With pictures starting at
    // 1 and 65, tile 64 belongs to the first and tile 70 to the second. The flip bits are masked
    // off first, as they would make the number larger than any start.
    const auto it = reader.tilesetImages.upper_bound(gid & kTileIdBits);
    if (it == reader.tilesetImages.begin()) return std::nullopt;
    return std::prev(it)->second;
}

// Measured in cells, with column and row naming the top-left cell and rows counted downwards.
struct CellRect {
    int column, row, width, height;
};

/// Greedy cover of the filled cells by rectangles: runs along rows, grown downwards while the
/// rows below hold the same run.
std::vector<CellRect> mergedRectangles(std::vector<bool> filled, int width, int height) {
    // Takes its own copy of the grid because it clears cells as they are covered. For the rows 110
    // and 111 the first run is two cells wide and also fits the second row, giving a 2 by 2
    // rectangle at column 0, row 0; the cell left over at column 2, row 1 becomes a 1 by 1
    // rectangle.
    std::vector<CellRect> rects;
    const auto at = [&](int r, int c) { return filled[std::size_t(r) * width + c]; };
    for (int r = 0; r < height; ++r) {
        int c = 0;
        while (c < width) {
            if (!at(r, c)) {
                ++c;
                continue;
            }
            int run = c;
            while (run < width && at(r, run)) ++run;
            int rows = 1;
            // Tests only the columns of the run, so a row below may be filled further out; the
            // cells outside are picked up when the scan reaches that row.
            const auto rowHolds = [&](int row) {
                for (int cc = c; cc < run; ++cc)
                    if (!at(row, cc)) return false;
                return true;
            };
            while (r + rows < height && rowHolds(r + rows)) ++rows;
            // Clearing the covered cells keeps the rectangles from overlapping, since later rows
            // see them as empty.
            for (int rr = r; rr < r + rows; ++rr)
                for (int cc = c; cc < run; ++cc) filled[std::size_t(rr) * width + cc] = false;
            rects.push_back({c, r, run - c, rows});
            c = run;
        }
    }
    return rects;
}

// Absent keys stay absent, and the values are copied without a check of their kind.
void copySpriteAndOrder(const std::map<std::string, json>& props, json& floor) {
    for (const char* key : {"sprite", "sortingOrder"})
        if (const auto it = props.find(key); it != props.end()) floor[key] = it->second;
}

// Each failed check reports and leaves before a floor is added, so a layer goes into the scene
// whole or not at all.
void readTileLayer(const json& layer, const std::string& where, Reader& reader) {
    const std::map<std::string, json> props = propertiesOf(layer, where, reader);
    const auto tag = props.find("tag");
    if (tag == props.end() || !tag->second.is_string() ||
        !isFloorClass(tag->second.get<std::string>()))
        return reader.add(where, "tag",
                          "the layer's property 'tag' must be Floor, Gravel or Grass");
    const json width = layer.value("width", json()), height = layer.value("height", json());
    const auto cellsAlong = [](const json& v) {
        return isCount(v) && v.get<std::uint64_t>() > 0 && v.get<std::uint64_t>() <= kMostMapCells;
    };
    // Each side is bounded before the two are multiplied. The subtraction cannot go below zero,
    // because reader.cells grows only by layers that passed this test.
    if (!cellsAlong(width) || !cellsAlong(height) ||
        width.get<std::uint64_t>() * height.get<std::uint64_t>() > kMostMapCells - reader.cells)
        return reader.add(where, "width",
                          "width and height must be positive whole numbers, and the map's layers "
                          "together at most " +
                              std::to_string(kMostMapCells) + " cells");
    const int w = width.get<int>(), h = height.get<int>();
    reader.cells += std::size_t(w) * h;
    const json data = layer.value("data", json());
    // Compressed or encoded layer data arrives as a string instead of a list, which is the case
    // the message explains.
    if (!data.is_array() || data.size() != std::size_t(w) * h)
        return reader.add(where, "data",
                          "expected an uncompressed list of width x height cells (set the layer "
                          "format to CSV in Tiled)");
    // Only filled or empty matters for the shape: different tiles merge into the same floor, and
    // the first tile found in row order stands for the whole layer's picture.
    std::vector<bool> filled(data.size());
    std::uint64_t firstTile = 0;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (!isCount(data[i]))
            return reader.add(where, "data", "every cell is a tile number, 0 for none");
        const std::uint64_t gid = data[i].get<std::uint64_t>();
        filled[i] = gid != 0;
        if (gid != 0 && firstTile == 0) firstTile = gid;
    }
    // The layer's offset counts in cells, so it is added to the column and row before scaling:
    // offset 2 and column 3 with tiles of 16 pixels start at pixel 80.
    const json ox = layer.value("x", json(0)), oy = layer.value("y", json(0));
    if (!isPixelNumber(ox) || !isPixelNumber(oy))
        return reader.add(where, "x", "the layer's offset must be finite numbers");
    json floorProps = json::object();
    copySpriteAndOrder(props, floorProps);
    // A sprite given as a layer property wins over the tileset's picture.
    if (!floorProps.contains("sprite") && firstTile != 0)
        if (const std::optional<std::string> picture = tilePicture(reader, firstTile))
            floorProps["sprite"] = *picture;
    const double tw = reader.tileWidth, th = reader.tileHeight;
    for (const CellRect& r : mergedRectangles(std::move(filled), w, h)) {
        json floor = floorProps;
        floor["tag"] = tag->second;
        floor["rect"] =
            reader.lowerLeftRect((ox.get<double>() + r.column) * tw,
                                 (oy.get<double>() + r.row) * th, r.width * tw, r.height * th, 0);
        reader.scene["floors"].push_back(std::move(floor));
    }
}

// Position and size in pixels and a clockwise rotation in degrees, as Tiled stores them.
struct Shape {
    double x = 0, y = 0, width = 0, height = 0, rotation = 0;
    bool isRect() const { return width > 0 && height > 0; }
};

// Missing numbers stay zero. A bad one does not end the loop, so all the wrong fields of an object
// are reported together before nothing is returned.
std::optional<Shape> shapeOf(const json& object, const std::string& where, Reader& reader) {
    Shape s;
    const struct {
        const char* key;
        double* value;
    } numbers[] = {{"x", &s.x},
                   {"y", &s.y},
                   {"width", &s.width},
                   {"height", &s.height},
                   {"rotation", &s.rotation}};
    bool ok = true;
    for (const auto& n : numbers) {
        const auto it = object.find(n.key);
        if (it == object.end()) continue;
        if (!isPixelNumber(*it)) {
            reader.add(where, n.key, "expected a finite number");
            ok = false;
        } else {
            *n.value = it->get<double>();
        }
    }
    // A point has no extent, whatever sizes are stored with it; zeroing them makes isRect false.
    if (object.value("point", false) == true) s.width = s.height = 0;
    if (!ok) return std::nullopt;
    return s;
}

// Tiled turns clockwise and the scene the other way, so 90 becomes -90. Zero is returned as it is,
// to avoid a negative zero.
double gameRotation(const Shape& s) {
    return s.rotation == 0 ? 0 : round4(-s.rotation);
}

void readWall(const Shape& s, const std::map<std::string, json>& props,
              const std::map<std::string, json>& layerProps, const std::string& where,
              Reader& reader) {
    if (!s.isRect())
        return reader.add(where, "width", "a wall is a rectangle with a positive size");
    // The rectangle is stored unturned about its centre and the angle separately, so both are
    // needed to place a turned wall.
    json wall = {{"rect", reader.lowerLeftRect(s.x, s.y, s.width, s.height, s.rotation)}};
    if (gameRotation(s) != 0) wall["rotation"] = gameRotation(s);
    // The wall's own property comes first, then the layer's, so a layer can set a common sprite or
    // order for its walls. The tag is read from the wall alone.
    for (const char* key : {"sprite", "sortingOrder"}) {
        if (const auto it = props.find(key); it != props.end())
            wall[key] = it->second;
        else if (const auto l = layerProps.find(key); l != layerProps.end())
            wall[key] = l->second;
    }
    if (const auto it = props.find("tag"); it != props.end()) wall["tag"] = it->second;
    reader.scene["walls"].push_back(std::move(wall));
}

void readFloor(const std::string& kind, const Shape& s, const std::map<std::string, json>& props,
               const std::string& where, Reader& reader) {
    if (!s.isRect())
        return reader.add(where, "width", "a floor is a rectangle with a positive size");
    json floor = {{"tag", kind}, {"rect", reader.lowerLeftRect(s.x, s.y, s.width, s.height, 0)}};
    copySpriteAndOrder(props, floor);
    reader.scene["floors"].push_back(std::move(floor));
}

void readRoute(const json& object, const Shape& s, const std::string& where, Reader& reader) {
    const std::string name = textOr(object, "name", "");
    // A polyline is preferred to a polygon. With neither, the value is null and fails the list
    // test below.
    const json points =
        object.contains("polyline") ? object["polyline"] : object.value("polygon", json());
    if (name.empty() || !points.is_array() || points.empty())
        return reader.add(where, "polyline", "a route is a named polyline or polygon");
    if (points.size() > kMostRoutePoints)
        return reader.add(where, "polyline",
                          "a route has at most " + std::to_string(kMostRoutePoints) + " points");
    // Routes are keyed by name, so without this check a second one would silently replace the
    // first.
    if (reader.scene["routes"].contains(name))
        return reader.add(where, "name", "a second route named '" + name + "'");
    json route = json::array();
    for (const json& p : points) {
        if (!p.is_object() || !isPixelNumber(p.value("x", json())) ||
            !isPixelNumber(p.value("y", json())))
            return reader.add(where, "polyline", "every point has finite x and y");
        // Tiled stores points relative to the object: with the object at (100, 40), the point (10,
        // -5) is pixel (110, 35).
        route.push_back(reader.point(s.x + p["x"].get<double>(), s.y + p["y"].get<double>()));
    }
    // Stored only after the last point has passed, so a bad point leaves no partial route behind.
    reader.scene["routes"][name] = std::move(route);
}

/// "Class.field" or "part/path:Class.field" split into its part path, class and field.
bool splitFieldKey(const std::string& key, std::string& part, std::string& type,
                   std::string& field) {
    // Splits at the last colon and then at the first dot after it: "turret/barrel:Gun.ammo.max"
    // gives "turret/barrel", "Gun" and "ammo.max". An empty class or field is refused, and so is a
    // colon with no path before it.
    const std::size_t colon = key.rfind(':');
    part = colon == std::string::npos ? "" : key.substr(0, colon);
    const std::string path = colon == std::string::npos ? key : key.substr(colon + 1);
    const std::size_t dot = path.find('.');
    if (dot == std::string::npos) return false;
    type = path.substr(0, dot);
    field = path.substr(dot + 1);
    return !type.empty() && !field.empty() && (colon == std::string::npos || !part.empty());
}

/// A property that holds JSON of the given kind ("list" or "object"), or nothing.
std::optional<json> jsonProperty(std::map<std::string, json>& props, const char* key, bool wantList,
                                 const std::string& where, Reader& reader) {
    // Has three outcomes: JSON null when the property is absent, an empty optional when it was
    // wrong and has been reported, otherwise the value. It is removed from props, because
    // readPlacedObject treats what is left over as component fields.
    const auto it = props.find(key);
    if (it == props.end()) return json(nullptr);
    std::optional<json> value = fieldValue(it->second, where, key, reader);
    props.erase(it);
    if (!value) return std::nullopt;
    if (wantList ? !value->is_array() : !value->is_object()) {
        reader.add(where, key, wantList ? "expected a JSON list" : "expected a JSON object");
        return std::nullopt;
    }
    return value;
}

/// Copies the placement keys an object entry takes as they stand; the loader checks their kinds.
void copyEntryKeys(std::map<std::string, json>& props, json& entry) {
    for (const char* key : {"tag", "layer", "active", "scale"})
        if (const auto it = props.find(key); it != props.end()) {
            entry[key] = it->second;
            // Removed for the same reason as in jsonProperty: a leftover "tag" would be reported
            // as not being Class.field.
            props.erase(it);
        }
}

/// A field set on a component this entry adds itself goes with that component; any other on the
/// template's own.
json& fieldsOf(json& entry, const std::string& type) {
    // The first component of that type is taken. readPlacedObject has already made sure that each
    // has a type and a "fields" entry. In the other case the lookup creates a null, which turns
    // into an object when the caller writes a field.
    if (entry.contains("components"))
        for (json& c : entry["components"])
            if (c["type"] == type) return c["fields"];
    return entry["fields"][type];
}

/// An object with a `template` property, or of class "Object": a plain object built from its
/// properties alone.
void readPlacedObject(const json& object, const Shape& s, std::map<std::string, json> props,
                      const std::string& where, Reader& reader) {
    // Works on its own copy of the properties and takes out each key it understands; the last loop
    // then reads the remainder as fields.
    const std::string name = textOr(object, "name", "");
    if (name.empty()) return reader.add(where, "name", "a placed object needs a name");
    json entry = {{"name", name}};
    if (const auto it = props.find("template"); it != props.end()) {
        entry["template"] = it->second;
        props.erase(it);
    }
    // A rectangle is placed by its centre, anything else by its own x and y.
    entry["position"] = s.isRect() ? reader.rectCenter(s.x, s.y, s.width, s.height, s.rotation)
                                   : reader.point(s.x, s.y);
    if (gameRotation(s) != 0) entry["rotation"] = gameRotation(s);
    copyEntryKeys(props, entry);
    const std::optional<json> components = jsonProperty(props, "components", true, where, reader);
    const std::optional<json> children = jsonProperty(props, "children", true, where, reader);
    const std::optional<json> overrides = jsonProperty(props, "overrides", false, where, reader);
    // Tested after all three were read, so mistakes in more than one of them are reported in the
    // same run.
    if (!components || !children || !overrides) return;
    for (const json& c : components->is_null() ? json::array() : *components)
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            return reader.add(where, "components",
                              "expected a list of {\"type\": ..., \"fields\": {...}}");
    if (!components->is_null()) {
        entry["components"] = *components;
        // fieldsOf returns this entry for writing, so it has to exist even when the map left it
        // out.
        for (json& c : entry["components"])
            if (!c.contains("fields")) c["fields"] = json::object();
    }
    if (!children->is_null()) entry["children"] = *children;
    if (!overrides->is_null()) entry["overrides"] = *overrides;
    if (const auto it = props.find("sizeField"); it != props.end()) {
        if (!it->second.is_string() || it->second.get<std::string>().empty())
            return reader.add(where, "sizeField", "expected the name of a field");
        if (!s.isRect()) return reader.add(where, "sizeField", "sizeField needs a rectangle");
        const std::string sizeField = it->second.get<std::string>();
        props.erase(it);
        // The size joins the properties as an ordinary field before the loop below, replacing any
        // value given under the same name. With "Box.size" as sizeField, 32 by 16 pixels at 0.25
        // units per pixel set that field to [8, 4].
        props[sizeField] = json{round4(s.width * reader.k), round4(s.height * reader.k)};
    }
    // A malformed key or value is reported and skipped, so the remaining properties are still
    // checked.
    for (const auto& [key, raw] : props) {
        std::string part, type, field;
        if (!splitFieldKey(key, part, type, field)) {
            reader.add(where, key, "expected Class.field or part/path:Class.field");
            continue;
        }
        const std::optional<json> value = fieldValue(raw, where, key, reader);
        if (!value) continue;
        json& target =
            part.empty() ? fieldsOf(entry, type) : entry["overrides"][part]["fields"][type];
        // Null means that no field was set yet and an object that some were. Anything else cannot
        // take a named field.
        if (!target.is_null() && !target.is_object())
            return reader.add(where, key, "the field's component is set twice");
        target[field] = *value;
    }
    // Added last, so none of the early returns above leaves an unfinished entry in the scene.
    reader.placed->push_back(std::move(entry));
}

void readObject(const json& object, const std::string& layerName,
                const std::map<std::string, json>& layerProps, Reader& reader) {
    const std::string where = objectWhere(layerName, object);
    if (!object.is_object()) return reader.add(where, "", "an object must be a JSON object");
    const std::optional<Shape> shape = shapeOf(object, where, reader);
    if (!shape) return;
    std::map<std::string, json> props = propertiesOf(object, where, reader);
    // Tiled versions differ in whether an object's class is written as "class" or "type", so both
    // are tried.
    const std::string kind = textOr(object, "class", textOr(object, "type", ""));
    // A template property outranks the class, so even an object of class Wall is placed as a
    // template when it has one.
    if (props.count("template") || kind == "Object")
        readPlacedObject(object, *shape, std::move(props), where, reader);
    else if (kind == "Wall")
        readWall(*shape, props, layerProps, where, reader);
    else if (isFloorClass(kind))
        readFloor(kind, *shape, props, where, reader);
    else if (kind == "Route")
        readRoute(object, *shape, where, reader);
    else
        reader.add(
            where, "class",
            "class '" + kind +
                "' is not Wall, Floor, Gravel, Grass, Route or Object, and the object has no "
                "'template' property");
}

void readObjectLayer(const json& layer, const std::string& where, Reader& reader) {
    const std::map<std::string, json> props = propertiesOf(layer, where, reader);
    const json objects = layer.value("objects", json::array());
    if (!objects.is_array()) return reader.add(where, "objects", "expected a list of objects");
    // reader.objects never exceeds the limit, because it grows only after this check, so the
    // subtraction cannot wrap.
    if (objects.size() > kMostMapObjects - reader.objects)
        return reader.add(where, "objects",
                          "the map's layers together hold at most " +
                              std::to_string(kMostMapObjects) + " objects");
    reader.objects += objects.size();
    const auto group = props.find("group");
    if (group != props.end() && !group->second.is_boolean())
        return reader.add(where, "group", "expected a bool");
    const bool grouped = group != props.end() && group->second.get<bool>();
    json* const outside = reader.placed;
    if (grouped) {
        // The group becomes an entry of the list in use, and `placed` then points at its children.
        // That pointer holds only while nothing is appended to the outer list, which could move
        // its entries; during the loop, placed objects go to the children alone. Walls, floors and
        // routes still go to the scene's own lists.
        outside->push_back({{"name", textOr(layer, "name", "Group")}, {"children", json::array()}});
        reader.placed = &outside->back()["children"];
    }
    for (const json& object : objects) readObject(object, where, props, reader);
    // Restored so that the next layer does not add its objects to this group.
    reader.placed = outside;
}

// Tiled's group layers are only walked through and leave no trace in the scene; nesting there
// comes from the "group" property of an object layer.
void readLayers(const json& layers, int depth, Reader& reader) {
    if (!layers.is_array()) return reader.add("map", "layers", "expected a list of layers");
    for (const json& layer : layers) {
        if (!layer.is_object()) {
            reader.add("map", "layers", "every layer is a JSON object");
            continue;
        }
        // A hidden layer is skipped entirely: it is not checked, does not count towards the
        // limits, and hides the layers inside it if it is a group.
        if (layer.value("visible", true) == false) continue;
        const std::string name = textOr(layer, "name", "?");
        const std::string type = textOr(layer, "type", "");
        if (type == "tilelayer")
            readTileLayer(layer, name, reader);
        else if (type == "objectgroup")
            readObjectLayer(layer, name, reader);
        else if (type == "group" && depth < kDeepestGroups)
            readLayers(layer.value("layers", json::array()), depth + 1, reader);
        else if (type == "group")
            reader.add(name, "layers",
                       "groups nest deeper than " + std::to_string(kDeepestGroups) + " levels");
        else
            reader.add(name, "type", "layers of type '" + type + "' are not read");
    }
}

// Returns at the first problem, because without a valid scale and origin no later position would
// mean anything.
bool readFrame(const json& map, const std::map<std::string, json>& props, Reader& reader) {
    if (map.value("orientation", json()) != "orthogonal") {
        reader.add("map", "orientation", "expected an orthogonal Tiled map");
        return false;
    }
    for (const char* key : {"width", "height", "tilewidth", "tileheight"}) {
        const json v = map.value(key, json());
        // The upper bound also makes the conversions to int below fit.
        if (!isCount(v) || v.get<std::uint64_t>() == 0 || v.get<std::uint64_t>() > 1u << 20) {
            reader.add("map", key, "expected a positive whole number up to 1048576");
            return false;
        }
    }
    reader.tileWidth = map["tilewidth"].get<int>();
    reader.tileHeight = map["tileheight"].get<int>();
    if (const auto it = props.find("unitsPerPixel"); it != props.end()) {
        // Written as "not greater than zero" so that a NaN would be refused as well.
        if (!isFloatNumber(it->second) || !(it->second.get<double>() > 0) ||
            it->second.get<double>() > kMostUnitsPerPixel) {
            reader.add("map", "unitsPerPixel", "expected a positive number up to 1000");
            return false;
        }
        reader.k = it->second.get<double>();
    }
    // By default the middle of the map is the level's origin: 20 by 10 tiles of 16 pixels give
    // (160, 80). Working in doubles keeps half pixels for odd sizes.
    reader.originX = map["width"].get<double>() * reader.tileWidth / 2;
    reader.originY = map["height"].get<double>() * reader.tileHeight / 2;
    // Each axis can be set alone, in pixels; the other keeps the middle of the map.
    for (const auto& [key, origin] :
         {std::pair{"originX", &reader.originX}, std::pair{"originY", &reader.originY}}) {
        const auto it = props.find(key);
        if (it == props.end()) continue;
        if (!isPixelNumber(it->second)) {
            reader.add("map", key, "expected a finite number of pixels");
            return false;
        }
        *origin = it->second.get<double>();
    }
    return true;
}

/// References name objects by path, so two of one name under one parent would be ambiguous.
void reportSharedNames(const json& entries, Reader& reader) {
    // Two sets, so that a name used three times is reported once and not twice.
    std::set<std::string> seen, reported;
    for (const json& entry : entries) {
        if (!entry.is_object()) continue;
        const std::string name = textOr(entry, "name", "");
        if (!seen.insert(name).second && reported.insert(name).second)
            reader.add(name, "name", "two placed objects share this name");
        // Goes down only into plain groups; the children of an entry with a template or components
        // are not compared here.
        if (!entry.contains("template") && entry.contains("children") &&
            entry["children"].is_array() && !entry.contains("components"))
            reportSharedNames(entry["children"], reader);
    }
}

}  // namespace

std::optional<json> sceneFromTiledMap(const json& map, const std::string& file,
                                      Problems& problems) {
    // The caller's list may already hold problems from elsewhere, so only growth beyond this count
    // makes the map fail.
    const std::size_t before = problems.size();
    Reader reader(file, problems);
    reader.placed = &reader.scene["objects"];
    if (!map.is_object()) {
        reader.add("", "", "expected a Tiled map in JSON (.tmj)");
        return std::nullopt;
    }
    const std::map<std::string, json> props = propertiesOf(map, "map", reader);
    // Reporting unknown names catches a misspelt property that would otherwise leave a default in
    // force unnoticed.
    for (const auto& [key, value] : props)
        if (key != "comment" && key != "level" && key != "unitsPerPixel" && key != "originX" &&
            key != "originY")
            reader.add("map", key, "unknown map property");
    if (!readFrame(map, props, reader)) return std::nullopt;
    readTilesets(map, reader);
    readLayers(map.value("layers", json::array()), 0, reader);
    reportSharedNames(reader.scene["objects"], reader);
    // Checked after everything was read, so the caller gets the full list of problems and never a
    // partial scene.
    if (problems.size() != before) return std::nullopt;

    // Starts as an object, so a map with nothing in it gives {} and not null.
    json scene = json::object();
    if (const auto it = props.find("comment"); it != props.end()) scene["comment"] = it->second;
    if (const auto it = props.find("level"); it != props.end()) scene["level"] = it->second;
    // Empty lists are dropped, so the scene holds only the sections that the map filled.
    for (const auto& [key, value] : reader.scene.items())
        if (!value.empty()) scene[key] = value;
    return scene;
}

}  // namespace engine
