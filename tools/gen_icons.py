#!/usr/bin/env python3
"""Writes the game's icon, assets/icons/tarvolin.svg: the player's soldier
seen from above, its light thrown ahead onto a guard in the dark, on a
rounded tile. Prints the SVG's path (relative to assets/icons/) for
tools/make_assets, which rasterises it at every size desktops ask for.

Only the standard library is used; rasterising is rsvg-convert's job.
"""

import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from artlib import *  # noqa: E402,F401,F403
from art_ui import soldier_group  # noqa: E402

ROOT = os.path.dirname(HERE)
ICONS = os.path.join(ROOT, "assets", "icons")
SIZE = 256


def icon():
    defs = ('<linearGradient id="tile" x1="0" y1="0" x2="1" y2="1">'
            '<stop offset="0" stop-color="#1d2636"/><stop offset="1" stop-color="#0b0e14"/>'
            '</linearGradient>'
            '<radialGradient id="light" cx="92" cy="166" r="190" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="#fff1c9" stop-opacity="0.55"/>'
            '<stop offset="0.8" stop-color="#fff1c9" stop-opacity="0.12"/>'
            '<stop offset="1" stop-color="#fff1c9" stop-opacity="0"/></radialGradient>'
            '<radialGradient id="alert"><stop offset="0" stop-color="#ff4a3d" stop-opacity="0.5"/>'
            '<stop offset="1" stop-color="#ff4a3d" stop-opacity="0"/></radialGradient>'
            '<clipPath id="inside"><rect x="8" y="8" width="240" height="240" rx="48"/></clipPath>')
    body = rect(8, 8, 248, 248, "url(#tile)", r=48, stroke=None)
    floor = ""
    for x in range(8, 248, 30):
        floor += f'<line x1="{x}" y1="8" x2="{x}" y2="248" stroke="#26324a" stroke-width="2"/>'
        floor += f'<line x1="8" y1="{x}" x2="248" y2="{x}" stroke="#26324a" stroke-width="2"/>'
    # the light of the player's view, a wedge ahead of the soldier
    floor += '<path d="M92,166 L150,-10 A190,190 0 0 1 270,108 Z" fill="url(#light)"/>'
    floor += '<circle cx="196" cy="62" r="58" fill="url(#alert)"/>'
    body += f'<g clip-path="url(#inside)">{floor}</g>'
    d_guard, guard = soldier_group("camo", 196, 62, 7.5, -135)
    d_player, player = soldier_group("player", 96, 162, 16, 45)
    defs += d_guard + d_player
    body += guard + player
    body += rect(8, 8, 248, 248, "none", r=48, stroke=UI_EDGE, sw=5, extra='stroke-opacity="0.9"')
    return screen_svg(SIZE, SIZE, body, defs)


def main():
    os.makedirs(ICONS, exist_ok=True)
    with open(os.path.join(ICONS, "tarvolin.svg"), "w") as out:
        out.write(icon())
    print("tarvolin.svg")


if __name__ == "__main__":
    main()
