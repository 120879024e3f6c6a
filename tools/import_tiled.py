#!/usr/bin/env python3
"""Turns a map drawn in the Tiled editor (a .tmj file, Tiled's JSON format) into a Tarvolin scene.

    tools/import_tiled.py assets/maps/harbour.tmj -o assets/scenes/4.json [--check build/tarvolin]

What the map holds and what it becomes:
- Map properties: `unitsPerPixel` (float, default 0.25: a 16-pixel tile is 4 level units),
  `originX` / `originY` (the pixel that becomes the level's (0, 0); default the map's centre),
  `comment` (string), `level` (bool, default true; false for menus and showcases).
- Tile layers become floor regions: every cell that holds a tile is part of the layer's floor,
  merged into as few rectangles as possible. Layer properties: `tag` ("Floor", "Gravel" or
  "Grass"), `sprite` (an asset path) and `sortingOrder` (int).
- Object layers hold:
  - rectangles of class "Wall": walls (property `sprite`, optional `tag`, e.g. "Door" for a
    bullet-stopping door frame; the layer's `sprite` property is the default);
  - rectangles of class "Floor", "Gravel" or "Grass": floor regions of that surface;
  - polylines or polygons of class "Route": routes named as the object, points in drawing order;
  - any object with a `template` property: that template placed at the point (or the rectangle's
    centre) with the object's name and rotation. Its other properties set fields:
    `Class.field` sets a field of a component of the placed object, `part/path:Class.field` one
    of a part of the template. A text value that starts with "[" or "{" is read as JSON (vectors,
    lists of references). `sizeField` names a field ("BoxCollider.size") that receives the
    rectangle's size in level units, so zones and hubs are drawn to size. `active` (bool) false
    places the object switched off (reinforcements the hub switches on, a success panel);
    `components` (JSON list of {"type": ..., "fields": {...}}) adds components to the placed
    object, for instance a switch that points at the player.
Tiled's y axis points down and its rotations turn clockwise; the game's y axis points up and its
rotations turn counter-clockwise: both are converted.

Every problem is reported with the map file, the layer and the object, and the exit status is 2;
nothing is written then. With `--check BINARY` the written scene is validated by the game itself.
"""

import argparse
import json
import math
import os
import subprocess
import sys
import tempfile

FLOOR_CLASSES = ("Floor", "Gravel", "Grass")
MAX_MAP_BYTES = 64 * 1024 * 1024
MAX_CELLS = 4 * 1024 * 1024


class MapProblems:
    """Collects problems, each naming the map file, the layer and the object."""

    def __init__(self, path):
        self.path = path
        self.lines = []

    def add(self, where, what):
        self.lines.append(f"{self.path}: {where}: {what}")


def properties_of(entry):
    """Tiled's list of custom properties as a dict of name -> value."""
    props = entry.get("properties", [])
    if not isinstance(props, list):
        return {}
    return {p["name"]: p.get("value") for p in props if isinstance(p, dict) and "name" in p}


def is_number(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool) and math.isfinite(v)


class Frame:
    """Pixel coordinates of the map to level units."""

    def __init__(self, units_per_pixel, origin_x, origin_y):
        self.k = units_per_pixel
        self.ox = origin_x
        self.oy = origin_y

    def point(self, px, py):
        return [round((px - self.ox) * self.k, 4), round((self.oy - py) * self.k, 4)]

    def rect_center(self, obj):
        """Centre of a Tiled rectangle, which turns clockwise about its top-left corner."""
        a = math.radians(obj.get("rotation", 0) or 0)
        hw, hh = obj["width"] / 2, obj["height"] / 2
        cx = obj["x"] + hw * math.cos(a) - hh * math.sin(a)
        cy = obj["y"] + hw * math.sin(a) + hh * math.cos(a)
        return self.point(cx, cy)

    def size(self, obj):
        return [round(obj["width"] * self.k, 4), round(obj["height"] * self.k, 4)]


def game_rotation(obj):
    r = obj.get("rotation", 0) or 0
    return 0 if r == 0 else round(-r, 4)


def lower_left_rect(frame, obj):
    center = frame.rect_center(obj)
    w, h = frame.size(obj)
    return [round(center[0] - w / 2, 4), round(center[1] - h / 2, 4), w, h]


def merged_rectangles(cells, width, height):
    """Greedy cover of the filled cells by rectangles: runs along rows, grown downwards while the
    rows below hold the same run. Returns (column, row, width, height) in cells."""
    filled = [[cells[r * width + c] != 0 for c in range(width)] for r in range(height)]
    rects = []
    for r in range(height):
        c = 0
        while c < width:
            if not filled[r][c]:
                c += 1
                continue
            run = c
            while run < width and filled[r][run]:
                run += 1
            rows = 1
            while r + rows < height and all(filled[r + rows][c:run]):
                rows += 1
            for rr in range(r, r + rows):
                for cc in range(c, run):
                    filled[rr][cc] = False
            rects.append((c, r, run - c, rows))
            c = run
    return rects


def tile_layer_floors(layer, tiled_map, frame, problems):
    where = f"layer '{layer.get('name', '?')}'"
    props = properties_of(layer)
    tag = props.get("tag")
    if tag not in FLOOR_CLASSES:
        problems.add(where, f"property 'tag' must be one of {', '.join(FLOOR_CLASSES)}")
        return []
    width, height = layer.get("width"), layer.get("height")
    data = layer.get("data")
    if not (isinstance(width, int) and isinstance(height, int) and 0 < width * height <= MAX_CELLS):
        problems.add(where, "width and height must be positive whole numbers")
        return []
    if not isinstance(data, list) or len(data) != width * height:
        problems.add(where, "data must be an uncompressed list of width x height cells "
                     "(set the layer format to CSV in Tiled)")
        return []
    tw, th = tiled_map["tilewidth"], tiled_map["tileheight"]
    ox, oy = layer.get("x", 0) * tw, layer.get("y", 0) * th
    floors = []
    for c, r, w, h in merged_rectangles(data, width, height):
        rect = {"x": ox + c * tw, "y": oy + r * th, "width": w * tw, "height": h * th}
        floor = {"tag": tag, "rect": lower_left_rect(frame, rect)}
        if "sprite" in props:
            floor["sprite"] = props["sprite"]
        if "sortingOrder" in props:
            floor["sortingOrder"] = props["sortingOrder"]
        floors.append(floor)
    return floors


def field_value(value):
    if isinstance(value, str) and value[:1] in ("[", "{"):
        return json.loads(value)
    return value


def placed_template(obj, frame, where, problems):
    props = properties_of(obj)
    name = obj.get("name") or ""
    if not name:
        problems.add(where, "a placed template needs a name")
        return None
    entry = {"name": name, "template": props.pop("template")}
    is_rect = not obj.get("point") and obj.get("width", 0) > 0 and obj.get("height", 0) > 0
    entry["position"] = frame.rect_center(obj) if is_rect else frame.point(obj["x"], obj["y"])
    if game_rotation(obj):
        entry["rotation"] = game_rotation(obj)
    active = props.pop("active", True)
    if not isinstance(active, bool):
        problems.add(f"{where}, property 'active'", "expected a bool")
        return None
    if not active:
        entry["active"] = False
    if "components" in props:
        try:
            components = field_value(props.pop("components"))
        except json.JSONDecodeError as e:
            problems.add(f"{where}, property 'components'", f"not valid JSON: {e}")
            return None
        if not isinstance(components, list) or not all(
                isinstance(c, dict) and isinstance(c.get("type"), str) for c in components):
            problems.add(f"{where}, property 'components'",
                         'expected a list of {"type": ..., "fields": {...}}')
            return None
        entry["components"] = components
    size_field = props.pop("sizeField", None)
    if size_field:
        if not is_rect:
            problems.add(where, "sizeField needs a rectangle")
            return None
        props[size_field] = frame.size(obj)
    for key, value in props.items():
        part, _, path = key.rpartition(":")
        component, dot, field = path.partition(".")
        if not dot or not component or not field:
            problems.add(f"{where}, property '{key}'",
                         "expected Class.field or part/path:Class.field")
            continue
        try:
            value = field_value(value)
        except json.JSONDecodeError as e:
            problems.add(f"{where}, property '{key}'", f"not valid JSON: {e}")
            continue
        target = entry.setdefault("overrides", {}).setdefault(part, {}) if part else entry
        target.setdefault("fields", {}).setdefault(component, {})[field] = value
    return entry


def object_layer(layer, frame, scene, problems):
    layer_name = layer.get("name", "?")
    layer_props = properties_of(layer)
    for obj in layer.get("objects", []):
        kind = obj.get("class", obj.get("type", "")) or ""
        where = f"layer '{layer_name}', object '{obj.get('name') or '#' + str(obj.get('id'))}'"
        numbers = [obj.get(k, 0) for k in ("x", "y", "width", "height", "rotation")]
        if not all(is_number(n) for n in numbers):
            problems.add(where, "x, y, width, height and rotation must be finite numbers")
            continue
        props = properties_of(obj)
        if "template" in props:
            entry = placed_template(obj, frame, where, problems)
            if entry:
                scene["objects"].append(entry)
        elif kind == "Wall":
            if obj.get("width", 0) <= 0 or obj.get("height", 0) <= 0:
                problems.add(where, "a wall is a rectangle with a positive size")
                continue
            wall = {"rect": lower_left_rect(frame, obj)}
            if game_rotation(obj):
                wall["rotation"] = game_rotation(obj)
            sprite = props.get("sprite", layer_props.get("sprite"))
            if sprite:
                wall["sprite"] = sprite
            if "tag" in props:
                wall["tag"] = props["tag"]
            scene["walls"].append(wall)
        elif kind in FLOOR_CLASSES:
            floor = {"tag": kind, "rect": lower_left_rect(frame, obj)}
            for key in ("sprite", "sortingOrder"):
                if key in props:
                    floor[key] = props[key]
            scene["floors"].append(floor)
        elif kind == "Route":
            points = obj.get("polyline") or obj.get("polygon")
            name = obj.get("name")
            if not points or not name:
                problems.add(where, "a route is a named polyline or polygon")
                continue
            if name in scene["routes"]:
                problems.add(where, f"a second route named '{name}'")
                continue
            scene["routes"][name] = [frame.point(obj["x"] + p["x"], obj["y"] + p["y"])
                                     for p in points]
        else:
            problems.add(where, f"class '{kind}' is not a Wall, a floor, a Route, and the "
                         "object has no 'template' property")


def convert(tiled_map, problems):
    if not isinstance(tiled_map, dict) or tiled_map.get("orientation") != "orthogonal":
        problems.add("map", "expected an orthogonal Tiled map in JSON")
        return None
    for key in ("width", "height", "tilewidth", "tileheight"):
        if not isinstance(tiled_map.get(key), int) or tiled_map[key] <= 0:
            problems.add("map", f"'{key}' must be a positive whole number")
            return None
    props = properties_of(tiled_map)
    k = props.get("unitsPerPixel", 0.25)
    if not is_number(k) or k <= 0:
        problems.add("map", "property 'unitsPerPixel' must be a positive number")
        return None
    ox = props.get("originX", tiled_map["width"] * tiled_map["tilewidth"] / 2)
    oy = props.get("originY", tiled_map["height"] * tiled_map["tileheight"] / 2)
    frame = Frame(k, ox, oy)
    scene = {"objects": [], "floors": [], "walls": [], "routes": {}}
    if "comment" in props:
        scene = {"comment": props["comment"], **scene}
    if props.get("level") is False:
        scene["level"] = False
    for layer in tiled_map.get("layers", []):
        if layer.get("visible", True) is False:
            continue
        if layer.get("type") == "tilelayer":
            scene["floors"].extend(tile_layer_floors(layer, tiled_map, frame, problems))
        elif layer.get("type") == "objectgroup":
            object_layer(layer, frame, scene, problems)
        else:
            problems.add(f"layer '{layer.get('name', '?')}'",
                         f"layers of type '{layer.get('type')}' are not imported")
    names = [o["name"] for o in scene["objects"]]
    for name in sorted({n for n in names if names.count(n) > 1}):
        problems.add(f"object '{name}'", "two placed objects share this name")
    return {k: v for k, v in scene.items() if v != [] and v != {}}


def read_map(path, problems):
    if not os.path.isfile(path):
        problems.add("map", "not a file")
        return None
    if os.path.getsize(path) > MAX_MAP_BYTES:
        problems.add("map", f"larger than {MAX_MAP_BYTES} bytes")
        return None
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, UnicodeDecodeError, json.JSONDecodeError) as e:
        problems.add("map", f"cannot be read as JSON: {e}")
        return None


def write_atomically(path, scene):
    folder = os.path.dirname(os.path.abspath(path))
    fd, temp = tempfile.mkstemp(dir=folder, prefix=".import-", suffix=".json")
    with os.fdopen(fd, "w", encoding="utf-8") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")
    os.replace(temp, path)


def main(argv):
    parser = argparse.ArgumentParser(description="Imports a Tiled map (.tmj) as a scene.")
    parser.add_argument("map")
    parser.add_argument("-o", "--output", required=True, help="the scene file to write")
    parser.add_argument("--check", metavar="BINARY", help="validate the scene with the game")
    args = parser.parse_args(argv)

    problems = MapProblems(args.map)
    tiled_map = read_map(args.map, problems)
    scene = convert(tiled_map, problems) if tiled_map is not None else None
    if problems.lines:
        print("\n".join(problems.lines), file=sys.stderr)
        return 2
    write_atomically(args.output, scene)
    if args.check:
        return subprocess.run([args.check, "--check", args.output]).returncode
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
