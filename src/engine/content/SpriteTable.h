#pragma once
// The sprites table, assets/sprites/sprites.json: for each picture below sprites/, its pixels
// per unit, pivot, cursor hot spot and named points.
//
//   { "soldier/rifle.png": { "ppu": 16, "pivot": [0.5, 0.1], "muzzle": [8, 30] }, ... }
//
// "ppu" is from 0.01 to 10000 (default 16); "pivot" is in parts of the picture's size, each from
// -100 to 100 (default [0.5, 0.5]); "hotspot" and every other key are points in pixels, each
// coordinate from -10000 to 10000.

#include <map>
#include <string>

#include "engine/content/Problems.h"
#include "engine/core/Math.h"

namespace engine {

struct SpriteInfo {
    float pixelsPerUnit = 16.0f;
    Vec2 pivot{0.5f, 0.5f};
    Vec2 hotspot;
    std::map<std::string, Vec2> points;
};

/// By asset path ("sprites/soldier/rifle.png").
using SpriteTable = std::map<std::string, SpriteInfo, std::less<>>;

/// Reads the table's text; every problem names `file`, the picture and the field. A picture
/// with a problem keeps the defaults for that field.
SpriteTable parseSpriteTable(const std::string& text, const std::string& file, Problems& problems);

}  // namespace engine
