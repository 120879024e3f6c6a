#include "engine/content/SceneShorthands.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/content/FieldValues.h"
#include "engine/content/Problems.h"
#include "engine/core/Limits.h"

namespace engine {

using nlohmann::json;

namespace {

/// [x, y, w, h] with x, y the lower-left corner, all within the world's reach.
bool readRect(const json& v, Vec2& center, Vec2& size) {
    if (!v.is_array() || v.size() != 4) return false;
    for (const json& n : v)
        if (!isFloatNumber(n) || std::abs(n.get<double>()) > kFarthestPosition) return false;
    size = {v[2].get<float>(), v[3].get<float>()};
    center = {v[0].get<float>() + size.x / 2, v[1].get<float>() + size.y / 2};
    return size.x > 0 && size.y > 0;
}

/// What a shorthand entry gives for `key` as it stands, else `fallback`: the object entry it
/// becomes checks its kind like any other.
json given(const json& entry, const char* key, json fallback) {
    const auto it = entry.find(key);
    return it == entry.end() ? std::move(fallback) : *it;
}

void reportUnknownKeys(const json& entry, std::initializer_list<const char*> known,
                       const std::string& file, const std::string& path, Problems& problems) {
    for (const auto& item : entry.items()) {
        const std::string& key = item.key();
        if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; }))
            problems.add(file, path, key, "unknown property");
    }
}

json spriteRenderer(const json& sprite, Vec2 size, const json& order) {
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
        const std::string name = "Wall" + std::to_string(++index);
        if (!wall.is_object()) {
            problems.add(file, "Walls/" + name, "",
                         "a wall is { \"rect\": [x, y, w, h] } or { \"polygon\": [...] }");
            continue;
        }
        reportUnknownKeys(wall,
                          {"name", "rect", "polygon", "rotation", "tag", "layer", "sprite",
                           "sortingOrder", "comment"},
                          file, "Walls/" + name, problems);
        json entry = {{"name", given(wall, "name", name)},
                      {"tag", given(wall, "tag", "Wall")},
                      {"layer", given(wall, "layer", "Wall")}};
        if (wall.contains("rotation")) entry["rotation"] = wall["rotation"];
        json components = json::array();
        Vec2 center, size;
        if (wall.contains("rect")) {
            if (!readRect(wall["rect"], center, size)) {
                problems.add(file, "Walls/" + name, "rect",
                             "expected [x, y, width, height] with a positive size, within "
                             "1000000 of the origin");
                continue;
            }
            entry["position"] = {center.x, center.y};
            components.push_back(
                {{"type", "BoxCollider"}, {"fields", {{"size", {size.x, size.y}}}}});
            if (wall.contains("sprite"))
                components.push_back(
                    spriteRenderer(wall["sprite"], size, given(wall, "sortingOrder", 5)));
        } else if (wall.contains("polygon")) {
            components.push_back(
                {{"type", "PolygonCollider"}, {"fields", {{"points", wall["polygon"]}}}});
        } else {
            problems.add(file, "Walls/" + name, "", "a wall needs \"rect\" or \"polygon\"");
            continue;
        }
        entry["components"] = components;
        group["children"].push_back(entry);
    }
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
                         "expected { \"tag\": ..., \"rect\": [x, y, width, height] } within "
                         "1000000 of the origin");
            continue;
        }
        reportUnknownKeys(floor,
                          {"name", "rect", "tag", "layer", "sprite", "sortingOrder", "comment"},
                          file, "Floors/" + name, problems);
        json components = json::array();
        components.push_back({{"type", "BoxCollider"},
                              {"fields", {{"size", {size.x, size.y}}, {"isTrigger", true}}}});
        if (floor.contains("sprite"))
            components.push_back(
                spriteRenderer(floor["sprite"], size, given(floor, "sortingOrder", -100)));
        group["children"].push_back({{"name", given(floor, "name", name)},
                                     {"tag", given(floor, "tag", "Floor")},
                                     {"layer", given(floor, "layer", "Ground")},
                                     {"position", {center.x, center.y}},
                                     {"components", components}});
    }
    out.push_back(group);
}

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
