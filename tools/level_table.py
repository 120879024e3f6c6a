#!/usr/bin/env python3
"""Prints what a level offers a player, measured on the dump of its first frame:

    tools/level_table.py --binary build/tarvolin 1 2 3 4 Demo_Scen [--require 1 2]

size          the box that holds the walls, in units
wall pieces   solid (non-trigger) box and circle colliders below "Walls"
other solid   the same on everything else but soldiers, floors and zones
pictures      distinct pictures of active sprites, leaving out soldiers, interface, view cones,
              effects and projectiles
empty square  on a 5-unit grid over the walls' box, the side of the largest square of cells
              farther than 20 units from every solid piece
start gap     the distance from the player's start to the nearest enemy
bad points    route points outside the walls' box or inside a solid piece

With --require, the named levels must have at least 30 pictures, no empty square over 60 units,
a start gap of at least 150 and no bad route point; the exit status is 1 when one falls short.
"""

import argparse
import json
import math
import os
import subprocess
import sys
import tempfile

GRID = 5.0
CLEARANCE = 20.0
LEFT_OUT = ("sprites/soldier/", "sprites/ui/", "sprites/view/", "sprites/fx/", "sprites/projectiles/")
SOLDIER_LAYERS = {10, 11, 18}  # Player, Enemy, Death
ZONE_LAYER = 20


def component(obj, kind):
    return next((c for c in obj["components"] if c["type"] == kind), None)


def is_soldier(path, soldiers):
    return any(path == s or path.startswith(s + "/") for s in soldiers)


class Piece:
    def __init__(self, obj, comp):
        self.x, self.y = obj["position"][0], obj["position"][1]
        f = comp["fields"]
        offset = f.get("offset", [0, 0])
        self.x += offset[0]
        self.y += offset[1]
        if comp["type"] == "CircleCollider":
            self.half = None
            self.radius = f["radius"]
        else:
            a = math.radians(obj.get("rotation", 0))
            w, h = f["size"]
            self.half = (abs(w / 2 * math.cos(a)) + abs(h / 2 * math.sin(a)),
                         abs(w / 2 * math.sin(a)) + abs(h / 2 * math.cos(a)))

    def distance(self, px, py):
        if self.half is None:
            return max(0.0, math.hypot(px - self.x, py - self.y) - self.radius)
        dx = max(0.0, abs(px - self.x) - self.half[0])
        dy = max(0.0, abs(py - self.y) - self.half[1])
        return math.hypot(dx, dy)

    def bounds(self):
        hx, hy = self.half if self.half else (self.radius, self.radius)
        return self.x - hx, self.y - hy, self.x + hx, self.y + hy


def measure(dump):
    objects = [o for o in dump["objects"] if o["active"]]
    soldiers = [o["path"] for o in objects if component(o, "Folow_Point_Control") or o["tag"] == "Player"]
    walls, others, pictures = [], [], set()
    for o in objects:
        for c in o["components"]:
            if c["type"] == "SpriteRenderer" and c["enabled"]:
                sprite = c["fields"].get("sprite") or ""
                if sprite and not sprite.startswith(LEFT_OUT):
                    pictures.add(sprite)
            if c["type"] not in ("BoxCollider", "CircleCollider") or c["fields"].get("isTrigger"):
                continue
            if o["path"].startswith("Walls/"):
                walls.append(Piece(o, c))
            elif not (o["layer"] in SOLDIER_LAYERS or o["layer"] == ZONE_LAYER or
                      o["path"].startswith("Floors/") or is_soldier(o["path"], soldiers)):
                others.append(Piece(o, c))
    boxes = [w.bounds() for w in walls]
    x0, y0 = min(b[0] for b in boxes), min(b[1] for b in boxes)
    x1, y1 = max(b[2] for b in boxes), max(b[3] for b in boxes)
    solid = walls + others
    cols, rows = int((x1 - x0) // GRID), int((y1 - y0) // GRID)
    best = 0
    above = [0] * (cols + 1)
    for r in range(rows):
        row = [0] * (cols + 1)
        for c in range(cols):
            px, py = x0 + (c + 0.5) * GRID, y0 + (r + 0.5) * GRID
            if all(p.distance(px, py) > CLEARANCE for p in solid):
                row[c + 1] = min(row[c], above[c + 1], above[c]) + 1
                best = max(best, row[c + 1])
        above = row
    player = next((o for o in objects if o["path"] == "Player"), None)
    enemies = [o for o in objects if component(o, "Folow_Point_Control")]
    gap = min((math.hypot(e["position"][0] - player["position"][0],
                          e["position"][1] - player["position"][1]) for e in enemies), default=math.inf)
    bad = []
    for o in objects:
        parts = o["path"].split("/")
        if parts[0] == "Routes" and len(parts) == 3:
            px, py = o["position"][0], o["position"][1]
            if not (x0 < px < x1 and y0 < py < y1) or any(p.distance(px, py) == 0 for p in solid):
                bad.append(o["path"])
    return {"size": (round(x1 - x0), round(y1 - y0)), "walls": len(walls), "others": len(others),
            "pictures": len(pictures), "empty": best * GRID, "gap": gap, "bad": bad}


def first_frame(binary, scene, folder):
    dump = os.path.join(folder, scene + ".json")
    subprocess.run([binary, "--headless", "--scene", scene, "--frames", "1", "--dt", "0.02",
                    "--dump", dump, "--settings-dir", folder], check=True, capture_output=True)
    with open(dump, encoding="utf-8") as f:
        return json.load(f)


def shortfalls(m):
    out = []
    if m["pictures"] < 30:
        out.append(f"{m['pictures']} world pictures, fewer than 30")
    if m["empty"] > 60:
        out.append(f"an empty square of {m['empty']:g} units, more than 60")
    if m["gap"] < 150:
        out.append(f"an enemy {m['gap']:.0f} units from the player's start, nearer than 150")
    if m["bad"]:
        out.append("route points off the ground: " + ", ".join(m["bad"]))
    return out


def main(argv):
    parser = argparse.ArgumentParser(description="Measures shipped levels on their first frame.")
    parser.add_argument("scenes", nargs="+")
    parser.add_argument("--binary", required=True)
    parser.add_argument("--require", nargs="*", default=[], help="levels that must meet the targets")
    args = parser.parse_args(argv)
    print("| scene | size (units) | wall pieces | other solid pieces | world pictures | "
          "largest empty square | start to nearest enemy | route points off the ground |")
    print("|---|---|---|---|---|---|---|---|")
    failed = False
    with tempfile.TemporaryDirectory() as folder:
        for scene in args.scenes:
            m = measure(first_frame(args.binary, scene, folder))
            print(f"| {scene} | {m['size'][0]} × {m['size'][1]} | {m['walls']} | {m['others']} | "
                  f"{m['pictures']} | {m['empty']:g} | {m['gap']:.0f} | {len(m['bad'])} |")
            if scene in args.require:
                for problem in shortfalls(m):
                    print(f"{scene}: {problem}", file=sys.stderr)
                    failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
