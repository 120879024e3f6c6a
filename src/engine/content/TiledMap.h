#pragma once
// Reads a map drawn in the Tiled editor (a .tmj file, Tiled's JSON format) as a scene document,
// which the content loader then builds like any scene. docs/maps.md is the designer's guide.
//
// - Map properties: `unitsPerPixel` (default 0.25: a 16-pixel tile is 4 level units),
//   `originX` / `originY` (the pixel that becomes the level's (0, 0); default the map's centre),
//   `comment`, `level` (false for menus and showcases).
// - Tile layers are floors: every cell that holds a tile joins the layer's floor, merged into few
//   rectangles. Properties `tag` ("Floor", "Gravel", "Grass"), `sprite` (else the picture of the
//   tileset the layer's first tile comes from), `sortingOrder`.
// - Object layers: rectangles of class "Wall" (property `sprite`, else the layer's; `tag`),
//   rectangles of class "Floor", "Gravel" or "Grass", named polylines or polygons of class
//   "Route", and any object with a `template` property: the template placed at the point (or the
//   rectangle's centre) under the object's name and rotation, its other properties setting fields
//   ("Class.field", "part/path:Class.field"; a text that starts with "[" or "{" is JSON), with
//   `tag`, `layer`, `active`, `scale`, `sizeField`, `components`, `children` and `overrides` as
//   the guide says. An object of class "Object" is the same without a template. A layer with the
//   property `group` true places its objects as the children of one object named as the layer.
// Tiled's y axis points down and its rotations turn clockwise; the game's y axis points up and its
// rotations turn counter-clockwise: both are converted. Every problem names the map file, the
// object ("layer/object", "#id" for an unnamed one) and the property.

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

struct Problems;

/// Cells of all tile layers of a map together, so a hostile size cannot exhaust memory.
inline constexpr std::size_t kMostMapCells = std::size_t{4} << 20;
/// Objects on all object layers of a map together.
inline constexpr std::size_t kMostMapObjects = 100000;
/// Points of one route.
inline constexpr std::size_t kMostRoutePoints = 4096;

/// The scene a map stands for, or nothing when the map has a problem (all of them reported).
/// `file` is how the map is named in problems ("maps/4.tmj").
std::optional<nlohmann::json> sceneFromTiledMap(const nlohmann::json& map, const std::string& file,
                                                Problems& problems);

}  // namespace engine
