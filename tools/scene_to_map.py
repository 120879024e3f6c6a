#!/usr/bin/env python3
"""Turns a scene written as JSON into a Tiled map (.tmj) that the game reads as it stands.

    tools/scene_to_map.py assets/scenes/2.json -o assets/maps/2.tmj

Floors on the 16-pixel grid become tile layers (one per floor, with its tileset picture), other
floors and every wall become rectangles on object layers, routes become polylines, and placed
objects become objects with a `template` property (or of class "Object") whose other
properties set their fields. A top-level object that only groups children (no template, no
components) becomes an object layer with the property `group` true. docs/maps.md describes the
conventions. The map is written only when the scene converts whole.
"""

import argparse
import json
import os
import sys
import tempfile

TILE = 16
UNITS_PER_PIXEL = 0.25
PLACEMENT_KEYS = ("tag", "layer", "active", "scale")


def prop(name, value):
    if isinstance(value, bool):
        kind = "bool"
    elif isinstance(value, int):
        kind = "int"
    elif isinstance(value, float):
        kind = "float"
    else:
        kind = "string"
    if isinstance(value, (list, dict)):
        value = json.dumps(value, separators=(",", ":"))
    return {"name": name, "type": kind, "value": value}


class Frame:
    """Level units to map pixels, with the level's (0, 0) at pixel (ox, oy)."""

    def __init__(self, ox, oy):
        self.ox, self.oy = ox, oy

    def px(self, x, y):
        return round(self.ox + x / UNITS_PER_PIXEL, 4), round(self.oy - y / UNITS_PER_PIXEL, 4)

    def rect(self, r):
        x, y, w, h = r
        left, top = self.px(x, y + h)
        return {"x": left, "y": top, "width": w / UNITS_PER_PIXEL, "height": h / UNITS_PER_PIXEL}


def bounds(scene):
    rects = [f["rect"] for f in scene.get("floors", [])] + [w["rect"] for w in scene.get("walls", [])]
    if not rects:
        return -160, -120, 160, 120
    return (min(r[0] for r in rects), min(r[1] for r in rects),
            max(r[0] + r[2] for r in rects), max(r[1] + r[3] for r in rects))


class MapWriter:
    def __init__(self, scene):
        x0, y0, x1, y1 = bounds(scene)
        unit = TILE * UNITS_PER_PIXEL
        self.cols = int(-(-(x1 - x0) // unit)) + 2
        self.rows = int(-(-(y1 - y0) // unit)) + 2
        origin_col = int(-(x0 // unit)) + 1
        origin_row = int(y1 // unit) + 1 + (1 if y1 % unit else 0)
        self.frame = Frame(origin_col * TILE, origin_row * TILE)
        self.layers = []
        self.tilesets = []
        self.next_id = 1

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def tileset_for(self, sprite):
        for t in self.tilesets:
            if t["image"] == "../" + sprite:
                return t["firstgid"]
        gid = len(self.tilesets) + 1
        self.tilesets.append({"firstgid": gid, "name": os.path.splitext(os.path.basename(sprite))[0],
                              "tilewidth": TILE, "tileheight": TILE, "tilecount": 1, "columns": 1,
                              "image": "../" + sprite, "imagewidth": TILE, "imageheight": TILE})
        return gid

    def layer(self, kind, name, props=(), **extra):
        entry = {"id": len(self.layers) + 1, "name": name, "type": kind, "visible": True,
                 "opacity": 1, "x": 0, "y": 0, **extra}
        if props:
            entry["properties"] = list(props)
        self.layers.append(entry)
        return entry

    def floor(self, index, floor, objects):
        r = self.frame.rect(floor["rect"])
        on_grid = all(v % TILE == 0 for v in r.values()) and "sprite" in floor
        props = [prop("tag", floor["tag"])]
        if "sortingOrder" in floor:
            props.append(prop("sortingOrder", floor["sortingOrder"]))
        if not on_grid:
            obj = {"id": self.new_id(), "name": f"floor{index}", "class": floor["tag"],
                   "rotation": 0, "visible": True, **r}
            if "sprite" in floor:
                props.append(prop("sprite", floor["sprite"]))
            obj["properties"] = props[1:]
            objects.append(obj)
            return
        if objects:
            self.layer("objectgroup", f"floor regions {index}", objects=list(objects))
            objects.clear()
        gid = self.tileset_for(floor["sprite"])
        c0, r0 = int(r["x"] // TILE), int(r["y"] // TILE)
        cw, ch = int(r["width"] // TILE), int(r["height"] // TILE)
        data = [0] * (self.cols * self.rows)
        for row in range(r0, r0 + ch):
            for col in range(c0, c0 + cw):
                data[row * self.cols + col] = gid
        self.layer("tilelayer", f"floor{index}", props, width=self.cols, height=self.rows, data=data)

    def wall(self, wall):
        obj = {"id": self.new_id(), "name": "", "class": "Wall", "rotation": 0, "visible": True,
               **self.frame.rect(wall["rect"])}
        props = [prop(k, wall[k]) for k in ("sprite", "tag", "sortingOrder") if k in wall]
        if props:
            obj["properties"] = props
        return obj

    def route(self, name, points):
        x0, y0 = self.frame.px(*points[0])
        line = []
        for p in points:
            x, y = self.frame.px(*p)
            line.append({"x": round(x - x0, 4), "y": round(y - y0, 4)})
        return {"id": self.new_id(), "name": name, "class": "Route", "x": x0, "y": y0,
                "rotation": 0, "visible": True, "polyline": line}

    def placed(self, entry):
        pos = entry.get("position", [0, 0])
        x, y = self.frame.px(pos[0], pos[1])
        obj = {"id": self.new_id(), "name": entry["name"], "point": True, "x": x, "y": y,
               "rotation": round(-entry.get("rotation", 0), 4) if entry.get("rotation") else 0,
               "visible": True}
        props = []
        if "template" in entry:
            props.append(prop("template", entry["template"]))
        else:
            obj["class"] = "Object"
        for key in PLACEMENT_KEYS:
            if key in entry:
                props.append(prop(key, entry[key]))
        for key in ("components", "children", "overrides"):
            if key in entry:
                props.append(prop(key, entry[key]))
        for component, fields in entry.get("fields", {}).items():
            for field, value in fields.items():
                props.append(prop(f"{component}.{field}", value))
        unknown = set(entry) - {"name", "template", "position", "rotation", "fields",
                                "components", "children", "overrides", *PLACEMENT_KEYS}
        if unknown:
            raise ValueError(f"object '{entry['name']}': cannot carry {sorted(unknown)}")
        if len(pos) > 2 and pos[2] != 0:
            raise ValueError(f"object '{entry['name']}': a depth of its own")
        obj["properties"] = props
        return obj


def is_group(entry):
    return ("template" not in entry and "components" not in entry and "children" in entry
            and set(entry) <= {"name", "children"})


def convert(scene):
    writer = MapWriter(scene)
    floor_objects = []
    for i, floor in enumerate(scene.get("floors", []), 1):
        writer.floor(i, floor, floor_objects)
    if floor_objects:
        writer.layer("objectgroup", "floor regions", objects=floor_objects)
    walls = [writer.wall(w) for w in scene.get("walls", [])]
    if walls:
        writer.layer("objectgroup", "walls", objects=walls)
    routes = [writer.route(n, p) for n, p in scene.get("routes", {}).items()]
    if routes:
        writer.layer("objectgroup", "routes", objects=routes)
    loose = []
    for entry in scene.get("objects", []):
        if is_group(entry):
            if loose:
                writer.layer("objectgroup", f"objects{len(writer.layers)}", objects=loose)
                loose = []
            writer.layer("objectgroup", entry["name"], [prop("group", True)],
                         objects=[writer.placed(c) for c in entry["children"]])
        else:
            loose.append(writer.placed(entry))
    if loose:
        writer.layer("objectgroup", "objects", objects=loose)
    props = [prop("unitsPerPixel", UNITS_PER_PIXEL), prop("originX", writer.frame.ox),
             prop("originY", writer.frame.oy)]
    if "comment" in scene:
        props.insert(0, prop("comment", scene["comment"]))
    if scene.get("level") is False:
        props.append(prop("level", False))
    return {"type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
            "renderorder": "right-down", "infinite": False, "width": writer.cols,
            "height": writer.rows, "tilewidth": TILE, "tileheight": TILE, "properties": props,
            "tilesets": writer.tilesets, "layers": writer.layers,
            "nextlayerid": len(writer.layers) + 1, "nextobjectid": writer.next_id}


def write_atomically(path, tiled_map):
    folder = os.path.dirname(os.path.abspath(path))
    fd, temp = tempfile.mkstemp(dir=folder, prefix=".map-", suffix=".tmj")
    with os.fdopen(fd, "w", encoding="utf-8") as f:
        json.dump(tiled_map, f, indent=1)
        f.write("\n")
    os.replace(temp, path)


def main(argv):
    parser = argparse.ArgumentParser(description="Writes a scene as a Tiled map (.tmj).")
    parser.add_argument("scene")
    parser.add_argument("-o", "--output", required=True, help="the map file to write")
    args = parser.parse_args(argv)
    try:
        with open(args.scene, encoding="utf-8") as f:
            scene = json.load(f)
        tiled_map = convert(scene)
    except (OSError, ValueError, KeyError, TypeError) as e:
        print(f"{args.scene}: {e}", file=sys.stderr)
        return 2
    write_atomically(args.output, tiled_map)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
