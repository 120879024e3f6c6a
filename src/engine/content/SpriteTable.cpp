/*
 * Turns the JSON text of the sprites table into SpriteInfo entries and reports what it cannot use.
 * parseSpriteTable hands each picture's object to readEntry, which checks its fields through
 * readNumber and readPoint. Errors are collected in `problems` rather than stopping the read, so
 * one pass reports every bad field.
 */
#include "engine/content/SpriteTable.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/content/JsonText.h"

namespace engine {

using nlohmann::json;

namespace {

constexpr double kFewestPixelsPerUnit = 0.01;
constexpr double kMostPixelsPerUnit = 10000.0;
constexpr double kFarthestPivot = 100.0;
constexpr double kFarthestPoint = 10000.0;

// The range is checked on the double, before narrowing to float. `out` is written only on success,
// which is how a rejected field keeps its default.
bool readNumber(const json& v, double low, double high, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < low || d > high) return false;
    out = static_cast<float>(d);
    return true;
}

// Fills a local point first, so [3, "x"] leaves `out` untouched instead of half changed.
bool readPoint(const json& v, double most, Vec2& out) {
    Vec2 p;
    if (!v.is_array() || v.size() != 2 || !readNumber(v[0], -most, most, p.x) ||
        !readNumber(v[1], -most, most, p.y))
        return false;
    out = p;
    return true;
}

SpriteInfo readEntry(const json& entry, const std::string& file, const std::string& name,
                     Problems& problems) {
    SpriteInfo info;
    for (const auto& item : entry.items()) {
        const std::string& key = item.key();
        const json& value = item.value();
        if (key == "ppu") {
            if (!readNumber(value, kFewestPixelsPerUnit, kMostPixelsPerUnit, info.pixelsPerUnit))
                problems.add(file, name, key, "expected a number of pixels from 0.01 to 10000");
        } else if (key == "pivot") {
            if (!readPoint(value, kFarthestPivot, info.pivot))
                problems.add(file, name, key, "expected [x, y], each from -100 to 100");
        } else {
            // Any key other than ppu and pivot is taken for a point, so a misspelt "pppu": 16 is
            // reported as a bad point.
            Vec2 point;
            if (!readPoint(value, kFarthestPoint, point))
                problems.add(file, name, key,
                             "expected [x, y] in pixels, each from -10000 to 10000");
            else if (key == "hotspot")
                info.hotspot = point;
            else
                info.points[key] = point;
        }
    }
    return info;
}

}  // namespace

SpriteTable parseSpriteTable(const std::string& text, const std::string& file, Problems& problems) {
    SpriteTable table;
    std::string error;
    const std::optional<json> parsed = parseJson(text, error);
    if (!parsed) {
        problems.add(file, "", "", error);
        return table;
    }
    const json& doc = *parsed;
    if (!doc.is_object()) {
        problems.add(file, "", "", "expected { \"picture.png\": { \"ppu\": ..., ... } }");
        return table;
    }
    for (const auto& item : doc.items()) {
        if (!item.value().is_object()) {
            problems.add(file, item.key(), "", "expected { \"ppu\": ..., \"pivot\": [x, y] }");
            continue;
        }
        // An entry with bad fields is still stored, with defaults in their place; only an entry
        // that is not an object is left out.
        table["sprites/" + item.key()] = readEntry(item.value(), file, item.key(), problems);
    }
    return table;
}

}  // namespace engine
