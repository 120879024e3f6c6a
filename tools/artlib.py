"""Small SVG helpers shared by the sprite generators.

World sprites are written in world units with y pointing up (the game's
convention); `world_svg` wraps them in a flipped group so that SVG's
y-down space does not leak into the drawing code.  Interface sprites are
written in plain screen pixels with `screen_svg`.
"""

import math
import random

# ---------------------------------------------------------------- palette
OUTLINE = "#15171c"
SHADOW = "#000000"

SKIN = "#d7a17a"
SKIN_DARK = "#b07a55"
HAIR = "#3b2a1f"

BLUE = "#3568b5"
BLUE_DARK = "#234a86"
BLUE_LIGHT = "#5a8ad0"
NAVY = "#26334c"
NAVY_DARK = "#1a2438"

CAMO_BASE = "#6c7446"
CAMO_BLOBS = ("#4b5330", "#8e8354", "#343a22")
SAND = "#c4a775"
SAND_DARK = "#9c8257"
OLIVE_GREY = "#5e6352"

# Red team uniforms stay clear of the Blue team's blues.
POLICE_SHIRT = "#8c8677"
POLICE_NAVY = "#2b2a2d"
TEAM_RED = "#e0262c"
POLICE_YELLOW = "#f2cf3a"

SUIT = "#373a44"
SUIT_LIGHT = "#3f414b"
WHITE_SHIRT = "#ecebe4"
TIE_RED = "#b3282d"
TEE = "#c9c3b2"
TROUSERS = "#3b3d44"
KHAKI = "#a68f5e"

GUNMETAL = "#26282d"
GUNMETAL_LIGHT = "#4b4f57"
WOOD = "#8a5a33"
WOOD_DARK = "#6a4224"
BRASS = "#d4a93f"
BRASS_DARK = "#9b7526"

ENEMY_RED = "#d8332b"
UI_DARK = "#161a22"
UI_PANEL = "#222936"
UI_EDGE = "#7f8da3"
UI_ACCENT = "#e9b544"
UI_LIGHT = "#e8ecf2"
LIFE_GREEN = "#57c24f"
LIFE_RED = "#d8332b"

OW = 0.2  # outline width in world units (3.2 px at 16 px per unit)


def f(v):
    """Compact number formatting for SVG attributes."""
    s = f"{v:.3f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join(f"{f(x)},{f(y)}" for x, y in points)


def style(fill, stroke=OUTLINE, sw=OW, extra=""):
    s = f'fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round"'
    if extra:
        s += " " + extra
    return s


def circle(cx, cy, r, fill, stroke=OUTLINE, sw=OW, extra=""):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" {style(fill, stroke, sw, extra)}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=OUTLINE, sw=OW, extra=""):
    return (f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" '
            f'{style(fill, stroke, sw, extra)}/>')


def rect(x0, y0, x1, y1, fill, r=0.0, stroke=OUTLINE, sw=OW, extra=""):
    x0, x1 = min(x0, x1), max(x0, x1)
    y0, y1 = min(y0, y1), max(y0, y1)
    rr = f' rx="{f(r)}"' if r else ""
    return (f'<rect x="{f(x0)}" y="{f(y0)}" width="{f(x1 - x0)}" height="{f(y1 - y0)}"{rr} '
            f'{style(fill, stroke, sw, extra)}/>')


def polygon(points, fill, stroke=OUTLINE, sw=OW, extra=""):
    return f'<polygon points="{pts(points)}" {style(fill, stroke, sw, extra)}/>'


def path(d, fill, stroke=OUTLINE, sw=OW, extra=""):
    return f'<path d="{d}" {style(fill, stroke, sw, extra)}/>'


def polyline(points, color, width, cap="round", extra=""):
    return (f'<polyline points="{pts(points)}" fill="none" stroke="{color}" '
            f'stroke-width="{f(width)}" stroke-linecap="{cap}" stroke-linejoin="round" {extra}/>')


def limb(points, width, fill, outline=OUTLINE, ow=OW, cap="round"):
    """A thick stroke with a dark outline: outline stroke under a fill stroke."""
    return (polyline(points, outline, width + 2 * ow, cap) +
            polyline(points, fill, width, cap))


def group(content, extra=""):
    return f"<g {extra}>{content}</g>"


def smooth_blob(cx, cy, r, rng, n=9, jitter=0.35):
    """A closed, smooth, irregular blob (Catmull-Rom through jittered radii)."""
    radii = [r * (1 + rng.uniform(-jitter, jitter)) for _ in range(n)]
    p = []
    for i in range(n):
        a = 2 * math.pi * i / n
        p.append((cx + radii[i] * math.cos(a), cy + radii[i] * math.sin(a)))
    return catmull_closed(p)


def catmull_closed(p):
    n = len(p)
    d = f"M{f(p[0][0])},{f(p[0][1])}"
    for i in range(n):
        p0, p1, p2, p3 = p[i - 1], p[i], p[(i + 1) % n], p[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{f(c1[0])},{f(c1[1])} {f(c2[0])},{f(c2[1])} {f(p2[0])},{f(p2[1])}"
    return d + "Z"


def world_svg(w_units, h_units, body, ppu=16, center=(0.0, 0.0), defs=""):
    """An SVG of w x h world units, y up, centred on `center`."""
    x0 = center[0] - w_units / 2
    top = center[1] + h_units / 2
    wpx, hpx = round(w_units * ppu), round(h_units * ppu)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" '
            f'xmlns:xlink="http://www.w3.org/1999/xlink" width="{wpx}" height="{hpx}" '
            f'viewBox="{f(x0)} {f(-top)} {f(w_units)} {f(h_units)}">'
            f"<defs>{defs}</defs>"
            f'<g transform="scale(1,-1)">{body}</g></svg>\n')


def screen_svg(wpx, hpx, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" '
            f'xmlns:xlink="http://www.w3.org/1999/xlink" width="{wpx}" height="{hpx}" '
            f'viewBox="0 0 {wpx} {hpx}"><defs>{defs}</defs>{body}</svg>\n')


def camo_pattern(pid, size=2.4, seed=7, base=CAMO_BASE, blobs=CAMO_BLOBS, scale=1.0):
    """A tileable woodland camouflage pattern in world units."""
    rng = random.Random(seed)
    shapes = [f'<rect x="0" y="0" width="{f(size)}" height="{f(size)}" fill="{base}"/>']
    for colour in blobs:
        for _ in range(4):
            cx, cy = rng.uniform(0, size), rng.uniform(0, size)
            r = rng.uniform(0.22, 0.42) * scale
            d = smooth_blob(0, 0, r, rng, n=7, jitter=0.45)
            # draw each blob at its place and at its wrapped neighbours
            for dx in (-size, 0, size):
                for dy in (-size, 0, size):
                    if -0.6 < cx + dx < size + 0.6 and -0.6 < cy + dy < size + 0.6:
                        shapes.append(f'<path d="{d}" fill="{colour}" '
                                      f'transform="translate({f(cx + dx)},{f(cy + dy)})"/>')
    return (f'<pattern id="{pid}" patternUnits="userSpaceOnUse" width="{f(size)}" '
            f'height="{f(size)}">{"".join(shapes)}</pattern>')
