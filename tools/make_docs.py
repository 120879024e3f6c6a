#!/usr/bin/env python3
"""Builds docs/looks.png (every look of assets/looks.json assembled from the
part PNGs, layered by the corpse drawing order) and docs/contact_sheet.png
(every sprite of the manifest on a labelled grid), with ImageMagick."""

import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import art_soldier  # noqa: E402
import looks  # noqa: E402

ROOT = os.path.dirname(HERE)
SPRITES = os.path.join(ROOT, "assets", "sprites")
DOCS = os.path.join(ROOT, "docs")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def im(tool):
    """The real ImageMagick tool (not a stand-in earlier on PATH)."""
    for candidate in (f"/usr/bin/{tool}-im6.q16", f"/usr/bin/{tool}"):
        if os.path.exists(candidate):
            return candidate
    return tool


CONVERT, MONTAGE = im("convert"), im("montage")


def run(args):
    subprocess.run(args, check=True)


def font_args():
    return ["-font", FONT] if os.path.exists(FONT) else []


def assemble(switches, out_png):
    """Composite the sprite objects of `switches` bottom (order -22) to top."""
    objects = [o for s in switches for o in art_soldier.SWITCH_OBJECTS[s]]
    objects.sort(key=lambda o: art_soldier.SORTING_ORDER[o])
    args = [CONVERT, "-size", "128x128", "xc:none"]
    for o in objects:
        args += [os.path.join(SPRITES, "soldier", o + ".png"), "-composite"]
    run(args + [out_png])


def make_looks(tmp):
    floor = os.path.join(SPRITES, "world", "floor_wood.png")
    grass = os.path.join(SPRITES, "world", "floor_grass.png")
    tiles = []
    for name in looks.LOOKS:
        solo = os.path.join(tmp, f"look_{name}.png")
        assemble(looks.in_hand(name), solo)
        # large (3x) on wood, game scale (about 6.5 px per unit) on grass
        big = os.path.join(tmp, f"big_{name}.png")
        run([CONVERT, "(", floor, floor, "+append", ")", "(", floor, floor, "+append", ")", "-append",
             "-resize", "384x384!", "(", solo, "-filter", "point", "-resize", "384x384", ")",
             "-gravity", "center", "-composite", big])
        small = os.path.join(tmp, f"small_{name}.png")
        run([CONVERT, grass, "-resize", "104x104!", "(", solo, "-resize", "52x52", ")",
             "-gravity", "center", "-composite", "-bordercolor", "#202020", "-border", "140x8",
             "-gravity", "center", "-crop", "384x120+0+0", "+repage", small])
        tile = os.path.join(tmp, f"tile_{name}.png")
        run([CONVERT, big, small, "-background", "#202020", "-append", tile])
        tiles.append((tile, name))
    args = [MONTAGE] + font_args()
    for tile, name in tiles:
        args += ["-label", f"{name}", tile]
    run(args + ["-tile", "4x", "-geometry", "+8+8", "-background", "#2b2b2b", "-fill", "#e8e8e8",
                "-pointsize", "22", "-title", "Tarvolin looks (assets/looks.json): 3x above, game scale below",
                os.path.join(DOCS, "looks.png")])


def make_contact_sheet():
    with open(os.path.join(SPRITES, "sprites.json")) as src:
        manifest = json.load(src)
    args = [MONTAGE] + font_args()
    for rel in manifest:
        args += ["-label", rel, os.path.join(SPRITES, rel)]
    run(args + ["-tile", "10x", "-geometry", "160x160>+6+6", "-background", "#7a7a7a",
                "-fill", "#101010", "-pointsize", "11", "-title", "Tarvolin sprites (assets/sprites)",
                os.path.join(DOCS, "contact_sheet.png")])


def main():
    os.makedirs(DOCS, exist_ok=True)
    tmp = tempfile.mkdtemp()
    try:
        make_looks(tmp)
        make_contact_sheet()
    finally:
        shutil.rmtree(tmp)


if __name__ == "__main__":
    main()
