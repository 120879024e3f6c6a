/*
 * Rewrites the short forms of a scene into ordinary object entries, the same JSON shape that
 * "objects" holds. expandSceneShorthands copies the objects and hands the list to one expander per
 * short form, which appends a single group object with the generated entries as children. A bad
 * entry adds a problem and is left out while the rest are still expanded.
 */
#include "engine/content/SceneShorthands.h"

#include "engine/content/FieldValues.h"
#include "engine/content/Problems.h"

namespace engine {

using nlohmann::json;

namespace {

/// [x, y, w, h] with x, y the lower-left corner.
bool readRect(const json& v, Vec2& center, Vec2& size) {
    // The corner becomes a centre, which the generated position needs: [1, 2, 4, 6] gives size (4,
    // 6) and centre (3, 5). A zero or negative size fails only after both outputs are written, so
    // they mean something only when the result is true.
    if (!v.is_array() || v.size() != 4) return false;
    for (const json& n : v)
        if (!isFiniteNumber(n)) return false;
    size = {v[2].get<float>(), v[3].get<float>()};
    center = {v[0].get<float>() + size.x / 2, v[1].get<float>() + size.y / 2};
    return size.x > 0 && size.y > 0;
}

// `size` is the same one the collider gets, so the tiled picture covers exactly the rectangle.
json spriteRenderer(const json& sprite, Vec2 size, int order) {
    return {{"type", "SpriteRenderer"},
            {"fields",
             {{"sprite", sprite},
              {"drawMode", "Tiled"},
              {"size", {size.x, size.y}},
              {"sortingOrder", order}}}};
}

void expandWalls(const json& walls, const std::string& file, Problems& problems, json& out) {
    if (!walls.is_array()) return problems.add(file, "walls", "", "expected a list of walls");
    json group = {{"name", "Walls"}, {"children", json::array()}};
    int index = 0;
    for (const json& wall : walls) {
        // Counted before any check, so the number is the place in the list: when the second wall
        // is bad, the third is still Wall3, and a problem path points at the right entry.
        const std::string name = "Wall" + std::to_string(++index);
        if (!wall.is_object()) {
            problems.add(file, "walls/" + name, "",
                         "a wall is { \"rect\": [x, y, w, h] } or { \"polygon\": [...] }");
            continue;
        }
        // "layer" is fetched as raw JSON and passes through as written, whatever its type; "tag"
        // is converted to text.
        json entry = {{"name", name},
                      {"tag", wall.value("tag", "Wall")},
                      {"layer", wall.value("layer", json("Wall"))}};
        json components = json::array();
        Vec2 center, size;
        if (wall.contains("rect")) {
            if (!readRect(wall["rect"], center, size)) {
                problems.add(file, "Walls/" + name, "rect",
                             "expected [x, y, width, height] with a positive size");
                continue;
            }
            entry["position"] = {center.x, center.y};
            if (wall.contains("rotation")) entry["rotation"] = wall["rotation"];
            components.push_back(
                {{"type", "BoxCollider"}, {"fields", {{"size", {size.x, size.y}}}}});
            if (wall.contains("sprite"))
                components.push_back(
                    spriteRenderer(wall["sprite"], size, wall.value("sortingOrder", 5)));
        } else if (wall.contains("polygon")) {
            // The points are handed on unchecked and no position is set. "rotation" and "sprite"
            // are read for a rectangle only.
            components.push_back(
                {{"type", "PolygonCollider"}, {"fields", {{"points", wall["polygon"]}}}});
        } else {
            problems.add(file, "Walls/" + name, "", "a wall needs \"rect\" or \"polygon\"");
            continue;
        }
        entry["components"] = components;
        group["children"].push_back(entry);
    }
    // Reached for an empty list too, which yields a group without children.
    out.push_back(group);
}

void expandFloors(const json& floors, const std::string& file, Problems& problems, json& out) {
    if (!floors.is_array())
        return problems.add(file, "floors", "", "expected a list of floor regions");
    json group = {{"name", "Floors"}, {"children", json::array()}};
    int index = 0;
    for (const json& floor : floors) {
        const std::string name = "Floor" + std::to_string(++index);
        Vec2 center, size;
        if (!floor.is_object() || !floor.contains("rect") ||
            !readRect(floor["rect"], center, size)) {
            problems.add(file, "Floors/" + name, "rect",
                         "expected { \"tag\": ..., \"rect\": [x, y, width, height] }");
            continue;
        }
        json components = json::array();
        // A trigger, unlike the box of a wall. The default sorting order of -100 is likewise below
        // the 5 of walls.
        components.push_back({{"type", "BoxCollider"},
                              {"fields", {{"size", {size.x, size.y}}, {"isTrigger", true}}}});
        if (floor.contains("sprite"))
            components.push_back(
                spriteRenderer(floor["sprite"], size, floor.value("sortingOrder", -100)));
        group["children"].push_back({{"name", name},
                                     {"tag", floor.value("tag", "Floor")},
                                     {"layer", floor.value("layer", json("Ground"))},
                                     {"position", {center.x, center.y}},
                                     {"components", components}});
    }
    out.push_back(group);
}

// The route's key becomes the object's name, and its points become children Point1, Point2 and so
// on in list order. The points themselves are not checked here; each is copied as the child's
// position.
void expandRoutes(const json& routes, const std::string& file, Problems& problems, json& out) {
    if (!routes.is_object())
        return problems.add(file, "routes", "", "expected { \"name\": [[x, y], ...] }");
    json group = {{"name", "Routes"}, {"children", json::array()}};
    for (const auto& [name, points] : routes.items()) {
        json route = {{"name", name}, {"children", json::array()}};
        if (!points.is_array()) {
            problems.add(file, "Routes/" + name, "", "a route is a list of [x, y] points");
            continue;
        }
        int index = 0;
        for (const json& p : points)
            route["children"].push_back(
                {{"name", "Point" + std::to_string(++index)}, {"position", p}});
        group["children"].push_back(route);
    }
    out.push_back(group);
}

}  // namespace

// The result lists objects, then floors, walls and routes, whatever their order in the file.
// `scene` is not changed. When "objects" is not a list, the short forms are still expanded, so
// their problems are reported in the same run.
json expandSceneShorthands(const json& scene, const std::string& file, Problems& problems) {
    json out = json::array();
    if (scene.contains("objects")) {
        if (scene["objects"].is_array())
            out = scene["objects"];
        else
            problems.add(file, "", "objects", "expected a list of objects");
    }
    if (scene.contains("floors")) expandFloors(scene["floors"], file, problems, out);
    if (scene.contains("walls")) expandWalls(scene["walls"], file, problems, out);
    if (scene.contains("routes")) expandRoutes(scene["routes"], file, problems, out);
    return out;
}

}  // namespace engine
