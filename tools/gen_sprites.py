#!/usr/bin/env python3
"""Writes every sprite's SVG source beside its PNG under assets/sprites/,
the manifest assets/sprites/sprites.json and assets/looks.json, and prints
the SVG paths (relative to assets/sprites/) that tools/make_assets rasterises.

Only the standard library is used; rasterising is rsvg-convert's job.
"""

import json
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import art_soldier  # noqa: E402
import art_world  # noqa: E402
import art_places  # noqa: E402
import art_ui  # noqa: E402
import looks  # noqa: E402

ROOT = os.path.dirname(HERE)
SPRITES = os.path.join(ROOT, "assets", "sprites")

manifest = {}
svgs = []


def save(group, name, svg, ppu=16, pivot=(0.5, 0.5), **points):
    rel = f"{group}/{name}.png"
    folder = os.path.join(SPRITES, group)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".svg"), "w") as out:
        out.write(svg)
    entry = {"ppu": ppu, "pivot": [round(pivot[0], 4), round(pivot[1], 4)]}
    for key, value in points.items():
        entry[key] = [round(v, 4) for v in value] if isinstance(value, (list, tuple)) else value
    manifest[rel] = entry
    svgs.append(f"{group}/{name}.svg")


def main():
    art_soldier.generate(save)
    art_world.generate(save)
    art_places.generate(save)
    art_ui.generate(save)
    with open(os.path.join(SPRITES, "sprites.json"), "w") as out:
        json.dump(dict(sorted(manifest.items())), out, indent=1)
        out.write("\n")
    print("\n".join(svgs))
    with open(os.path.join(ROOT, "assets", "looks.json"), "w") as out:
        out.write(looks.to_json())


if __name__ == "__main__":
    main()
