#!/usr/bin/env python3
"""Writes the templates of the level props, decals and lights (assets/prefabs/props/), each with
the picture tools/art_places.py draws for it.

What each is made of decides what it stops, as the game's tags say:
- "Wall" on the Wall layer: steel, brick, a car body, a tree trunk: it stops every bullet and
  every line of sight, and patrols walk round it like round a wall;
- "Table" on the Obstacle layer: furniture, pallets, sandbags, bushes: cover that a bullet passes
  two times in three; enemies walk round it by its two enter points;
- decals and lights: pictures only, nothing stops at them.

    tools/make_prop_templates.py      (run from anywhere; rewrites assets/prefabs/props/)
"""

import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "prefabs", "props")

# name: (material, collider, size or radius, enter-point distance for tables)
SOLID = {
    "shelf": ("steel shelving loaded with boxes", "box", [16, 4]),
    "shelf_empty": ("steel shelving, mostly bare", "box", [16, 4]),
    "container_red": ("a steel shipping container", "box", [24, 10]),
    "container_blue": ("a steel shipping container", "box", [24, 10]),
    "car": ("a car's steel body", "box", [12, 5.6]),
    "van": ("a van's steel body", "box", [16, 6.8]),
    "fence": ("a chain-link fence on steel posts", "box", [16, 0.8]),
    "barrel": ("a steel oil drum", "circle", 1.6),
    "barrels": ("four steel drums on a pallet", "box", [7, 7]),
    "tree": ("a tree trunk under a wide crown", "circle", 1.8),
    "crate_stack": ("heavy crates stacked too high to see over", "box", [8, 8]),
}
COVER = {
    "desk": ("a wooden desk", [10, 5]),
    "sofa": ("an upholstered sofa", [12, 5]),
    "bed": ("a bed of wood and mattress", [7, 12]),
    "pallet": ("a loaded wooden pallet", [6, 6]),
    "sandbags": ("a line of sandbags", [10, 3]),
    "bush": ("a thick bush", [6, 6]),
    "rubble": ("a heap of broken masonry", [7, 7]),
}
DECALS = ("stain", "crack", "papers", "rug", "arrow", "manhole")
LIGHTS = {"lamp_warm": "a warm lamp's pool of light", "lamp_cold": "a cold floodlight's pool",
          "shadow": "a soft shadow"}


def sprite(path, order):
    return {"type": "SpriteRenderer", "fields": {"sprite": path, "sortingOrder": order}}


def collider(kind, size):
    if kind == "circle":
        return {"type": "CircleCollider", "fields": {"radius": size}}
    return {"type": "BoxCollider", "fields": {"size": size}}


def solid(name, material, kind, size):
    order = 6 if name == "tree" else 4
    return {"comment": f"{material[0].upper()}{material[1:]}: it stops bullets and sight like a "
                       "wall (tag Wall); patrols go round it.",
            "name": name, "tag": "Wall", "layer": "Wall",
            "components": [collider(kind, size), sprite(f"sprites/props/{name}.png", order)]}


def cover(name, material, size):
    reach = max(size) / 2 + 4
    along = [reach, 0] if size[0] >= size[1] else [0, reach]
    return {"comment": f"{material[0].upper()}{material[1:]}: cover that stops a bullet one time "
                       "in three (tag Table); enemies walk round it by Enter_point1 and Enter_point2.",
            "name": name, "tag": "Table", "layer": "Obstacle",
            "components": [collider("box", size), sprite(f"sprites/props/{name}.png", 4)],
            "children": [{"name": "Enter_point1", "position": [-along[0], -along[1]]},
                         {"name": "Enter_point2", "position": along}]}


def picture(name, folder, what, order):
    return {"comment": f"{what[0].upper()}{what[1:]}: a picture on the ground; nothing stops at it.",
            "name": name, "components": [sprite(f"sprites/{folder}/{name}.png", order)]}


def templates():
    out = {}
    for name, (material, kind, size) in SOLID.items():
        out[name] = solid(name, material, kind, size)
    for name, (material, size) in COVER.items():
        out[name] = cover(name, material, size)
    for name in DECALS:
        out[f"decal_{name}"] = picture(name, "decals", f"a {name} decal", -97)
    for name, what in LIGHTS.items():
        out[name] = picture(name, "light", what, -94)
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, entry in templates().items():
        with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(entry, f, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
