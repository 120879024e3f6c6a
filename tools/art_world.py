"""Projectiles, effects, level furniture, ground tiles, zone marks and the
view-cone images.  All in world units (16 px per unit unless noted)."""

from artlib import *  # noqa: F401,F403


def wrapped(w, h, x, y, draw, margin=1.5):
    """Draw an element at (x, y) and at its copies one tile away, so that
    the tile wraps seamlessly (x, y measured from the tile's bottom-left)."""
    out = ""
    for dx in (-w, 0, w):
        for dy in (-h, 0, h):
            if -margin < x + dx < w + margin and -margin < y + dy < h + margin:
                out += draw(x + dx - w / 2, y + dy - h / 2)
    return out


# ------------------------------------------------------------- projectiles
def bullet():
    body = ellipse(0, -0.1, 0.13, 0.5, "#ffb640", stroke=None, extra='opacity="0.75"')
    body += rect(-0.11, -0.25, 0.11, 0.45, "#ffe27a", r=0.1, stroke="#8a4a12", sw=0.07)
    body += ellipse(0, 0.35, 0.08, 0.15, "#ffffff", stroke=None)
    return world_svg(0.5, 1.25, body)


def bullet_hit():
    rng = random.Random(9)
    out = circle(0, 0, 0.55, "#ffcf5a", stroke=None, extra='opacity="0.55"')
    star = []
    for i in range(16):
        a = 2 * math.pi * i / 16
        r = rng.uniform(0.55, 0.72) if i % 2 == 0 else rng.uniform(0.18, 0.26)
        star.append((r * math.cos(a), r * math.sin(a)))
    out += polygon(star, "#fff3b0", stroke="#c9661d", sw=0.06)
    out += circle(0, 0, 0.14, "#ffffff", stroke=None)
    return world_svg(1.5, 1.5, out)


def shell(length, width):
    out = rect(-width / 2, -length / 2, width / 2, length / 2, BRASS, r=width * 0.2, stroke="#4a3410", sw=0.08)
    out += rect(-width / 2 + 0.06, -length / 2 + 0.08, -width / 2 + 0.13, length / 2 - 0.12, "#f3d27a",
                stroke=None)
    out += rect(-width / 2, -length / 2, width / 2, -length / 2 + 0.14, BRASS_DARK, stroke="#4a3410", sw=0.06)
    return world_svg(width + 0.25, length + 0.25, out)


def grenade():
    out = ellipse(0, -0.05, 0.58, 0.66, "#4f5b32")
    for x in (-0.2, 0.2):
        out += polyline([(x, -0.55), (x, 0.45)], "#3a4424", 0.07)
    out += polyline([(-0.45, -0.05), (0.45, -0.05)], "#3a4424", 0.07)
    out += ellipse(-0.15, 0.15, 0.15, 0.2, "#7a8a52", stroke=None, extra='opacity="0.8"')
    out += rect(-0.2, 0.45, 0.2, 0.72, "#6b6e73", r=0.05, sw=0.09)        # fuse head
    out += rect(0.1, 0.55, 0.26, -0.35, "#8a8d92", r=0.05, sw=0.08)       # spoon
    return world_svg(1.5, 1.75, out, center=(0, 0.05))


def grenade_pin():
    """The pull ring with its bent split pin."""
    out = ""
    for colour, w in ((OUTLINE, 0.17), ("#c3c8cf", 0.08)):
        out += circle(-0.15, 0.14, 0.24, "none", stroke=colour, sw=w)
        out += polyline([(0.05, -0.04), (0.2, -0.19), (0.42, -0.12)], colour, w)
        out += polyline([(0.2, -0.19), (0.3, -0.4)], colour, w)
    return world_svg(1.0, 1.0, out)


# ------------------------------------------------------------- effects
def explosion(frame):
    """Six frames: flash, fireball, full fireball, smoke with embers, smoke, haze."""
    rng = random.Random(100 + frame)
    defs = ('<radialGradient id="fire"><stop offset="0" stop-color="#ffffff"/>'
            '<stop offset="0.25" stop-color="#fff2a0"/><stop offset="0.6" stop-color="#ffa830"/>'
            '<stop offset="1" stop-color="#d9461c"/></radialGradient>'
            '<radialGradient id="smoke"><stop offset="0" stop-color="#4a4641"/>'
            '<stop offset="0.7" stop-color="#5c5852"/><stop offset="1" stop-color="#6e6a63"/></radialGradient>'
            '<radialGradient id="glow"><stop offset="0" stop-color="#fff6c4" stop-opacity="0.9"/>'
            '<stop offset="0.45" stop-color="#ffc850" stop-opacity="0.45"/>'
            '<stop offset="1" stop-color="#ff9a30" stop-opacity="0"/></radialGradient>')
    out = ""
    if frame == 1:
        star = []
        for i in range(24):
            a = 2 * math.pi * i / 24
            r = rng.uniform(4.5, 6.5) if i % 2 == 0 else rng.uniform(1.8, 2.6)
            star.append((r * math.cos(a), r * math.sin(a)))
        out += circle(0, 0, 9.5, "url(#glow)", stroke=None)
        out += polygon(star, "#fff6c4", stroke="#ffb03a", sw=0.25)
        out += circle(0, 0, 2.2, "#ffffff", stroke=None)
    elif frame in (2, 3):
        r = 6.0 if frame == 2 else 8.2
        if frame == 3:
            for _ in range(9):
                a = rng.uniform(0, 2 * math.pi)
                d = rng.uniform(5.5, 7.2)
                out += path(smooth_blob(d * math.cos(a), d * math.sin(a), rng.uniform(1.6, 2.4), rng),
                            "url(#smoke)", sw=0.25)
        out += path(smooth_blob(0, 0, r, rng, n=14, jitter=0.14), "url(#fire)", stroke="#8a2a10", sw=0.3)
        for _ in range(6):
            a = rng.uniform(0, 2 * math.pi)
            d = rng.uniform(0.3, 0.6) * r
            out += path(smooth_blob(d * math.cos(a), d * math.sin(a), r * 0.22, rng), "#fff3a8",
                        stroke=None, extra='opacity="0.7"')
    else:
        alpha = {4: 0.95, 5: 0.7, 6: 0.4}[frame]
        spread = {4: 6.0, 5: 6.8, 6: 7.4}[frame]
        blobs = ""
        puffs = []
        for _ in range(11):
            a = rng.uniform(0, 2 * math.pi)
            d = rng.uniform(0.15, 0.85) * spread
            puffs.append((d, d * math.cos(a), d * math.sin(a), rng.uniform(2.4, 3.4)))
        for d, x, y, r in sorted(puffs, reverse=True):  # outer puffs first, the dense core on top
            shade = "#5b5751" if d > spread * 0.5 else "#4b4743"
            blobs += path(smooth_blob(x, y, r, rng, n=10, jitter=0.18), shade, stroke="#34312d", sw=0.16)
            blobs += circle(x - r * 0.25, y + r * 0.25, r * 0.45, "#8a857c", stroke=None, extra='opacity="0.35"')
        if frame == 4:
            for _ in range(5):
                a = rng.uniform(0, 2 * math.pi)
                d = rng.uniform(0.0, 3.5)
                blobs += path(smooth_blob(d * math.cos(a), d * math.sin(a), rng.uniform(0.8, 1.4), rng),
                              "#ff8a2a", stroke=None, extra='opacity="0.85"')
        for _ in range(10 if frame < 6 else 0):
            a = rng.uniform(0, 2 * math.pi)
            d = rng.uniform(6.5, 9.0)
            blobs += circle(d * math.cos(a), d * math.sin(a), rng.uniform(0.15, 0.3), "#ffb347",
                            stroke="#6a2a0c", sw=0.1)
        out += group(blobs, f'opacity="{alpha}"')
    return world_svg(20, 20, out, defs=defs)


def blood(seed, size=3.0, drops=7):
    rng = random.Random(seed)
    r = size * 0.28
    out = path(smooth_blob(0, 0, r, rng, n=11, jitter=0.4), "#7e1212", stroke="#3d0606", sw=0.09)
    for _ in range(drops):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(r * 1.1, size * 0.45)
        dr = rng.uniform(0.08, 0.2)
        out += circle(d * math.cos(a), d * math.sin(a), dr, "#7e1212", stroke="#3d0606", sw=0.06)
    out += path(smooth_blob(-r * 0.25, r * 0.25, r * 0.35, rng), "#a81d1d", stroke=None, extra='opacity="0.8"')
    return world_svg(size, size, out)


def blood_pool():
    rng = random.Random(44)
    out = path(smooth_blob(0, 0, 2.6, rng, n=13, jitter=0.22), "#6c0f0f", stroke="#330505", sw=0.12)
    out += path(smooth_blob(0.3, -0.2, 1.7, rng, n=9, jitter=0.25), "#7e1414", stroke=None)
    out += path(smooth_blob(-0.8, 0.8, 0.55, rng), "#b33a3a", stroke=None, extra='opacity="0.6"')
    return world_svg(7, 7, out)


def footprint(opacity=0.85):
    """A pair of boot prints, toes toward +y, the left one a stride ahead; pale so that they
    show on every ground."""
    ink, edge = "#ece6d6", "#3a3630"
    out = ""
    for dx, dy in ((-0.5, 0.45), (0.5, -0.45)):
        def at(x, y, dx=dx, dy=dy):
            return f"{f(x + dx)},{f(y + dy)}"
        sole = (f"M{at(-0.2, -0.15)} C{at(-0.34, 0.05)} {at(-0.38, 0.45)} {at(-0.3, 0.7)} "
                f"C{at(-0.22, 0.95)} {at(0.24, 0.95)} {at(0.31, 0.68)} "
                f"C{at(0.37, 0.42)} {at(0.32, 0.05)} {at(0.2, -0.15)} Z")
        heel = f"M{at(-0.22, -0.4)} C{at(-0.24, -0.85)} {at(0.24, -0.85)} {at(0.22, -0.4)} Z"
        out += path(sole, ink, stroke=edge, sw=0.08) + path(heel, ink, stroke=edge, sw=0.08)
        for y in (0.05, 0.25, 0.45, 0.65):
            out += polyline([(-0.2 + dx, y + dy), (0.2 + dx, y + 0.04 + dy)], "#9b9484", 0.07)
        out += polyline([(-0.13 + dx, -0.6 + dy), (0.13 + dx, -0.6 + dy)], "#9b9484", 0.07)
    return world_svg(2.25, 3.25, group(out, f'opacity="{opacity}"'))


def debris(seed):
    rng = random.Random(seed)
    out = ""
    for _ in range(7):
        cx, cy = rng.uniform(-0.9, 0.9), rng.uniform(-0.9, 0.9)
        a = rng.uniform(0, 180)
        length, w = rng.uniform(0.45, 1.0), rng.uniform(0.16, 0.3)
        colour = rng.choice((WOOD, "#a0703f", WOOD_DARK))
        out += group(polygon([(-length / 2, -w / 2), (length / 2, -w / 2 * 0.4), (length / 2 * 0.8, w / 2),
                              (-length / 2, w / 2)], colour, sw=0.08),
                     f'transform="translate({f(cx)},{f(cy)}) rotate({f(a)})"')
    return world_svg(3, 3, out)


# ------------------------------------------------------------- furniture
CRATE = "#9a6b3c"
CRATE_DARK = "#6e4825"
CRATE_LIGHT = "#b88652"


def crate(stage):
    """A wooden crate, 7 units across on an 8 unit canvas."""
    h = 3.5
    if stage == "rubble":
        rng = random.Random(77)
        out = path(smooth_blob(0, 0, 3.2, rng, n=12, jitter=0.15), "#000000", stroke=None, extra='opacity="0.22"')
        for _ in range(16):
            cx, cy = rng.uniform(-2.6, 2.6), rng.uniform(-2.6, 2.6)
            length, w = rng.uniform(1.2, 3.0), rng.uniform(0.35, 0.6)
            colour = rng.choice((CRATE, CRATE_DARK, CRATE_LIGHT))
            out += group(polygon([(-length / 2, -w / 2), (length / 2, -w / 2 * 0.5), (length / 2 * 0.85, w / 2),
                                  (-length / 2, w / 2)], colour, sw=0.14),
                         f'transform="translate({f(cx)},{f(cy)}) rotate({f(rng.uniform(0, 180))})"')
        for _ in range(10):
            out += circle(rng.uniform(-2.8, 2.8), rng.uniform(-2.8, 2.8), rng.uniform(0.1, 0.22), CRATE_DARK,
                          stroke=None)
        return world_svg(8, 8, out)
    out = rect(-h + 0.15, -h - 0.15, h + 0.15, h - 0.15, "#000000", stroke=None, extra='opacity="0.25"')
    out += rect(-h, -h, h, h, CRATE, r=0.2, sw=0.28)
    for i in range(1, 5):  # planks
        y = -h + i * (2 * h / 5)
        out += polyline([(-h + 0.6, y), (h - 0.6, y)], CRATE_DARK, 0.12)
    out += rect(-h, -h, h, h, "none", r=0.2, sw=0.28)
    frame = ""
    for a, b in (((-h, -h), (h, h)), ((-h, h), (h, -h))):
        frame += polyline([a, b], OUTLINE, 0.85) + polyline([a, b], CRATE_LIGHT, 0.6)
    out += group(frame, 'clip-path="url(#crateclip)"')
    out += rect(-h, -h, h, h, "none", r=0.2, stroke=OUTLINE, sw=0.28)
    out += rect(-h + 0.05, -h + 0.05, h - 0.05, h - 0.05, "none", r=0.15, stroke=CRATE_LIGHT, sw=0.5,
                extra='stroke-opacity="0.0"')
    # border battens
    for side in ((-h, -h, h, -h + 0.6), (-h, h - 0.6, h, h), (-h, -h, -h + 0.6, h), (h - 0.6, -h, h, h)):
        out += rect(*side, CRATE_LIGHT, sw=0.18)
    for x, y in ((-h + 0.3, -h + 0.3), (h - 0.3, -h + 0.3), (-h + 0.3, h - 0.3), (h - 0.3, h - 0.3)):
        out += circle(x, y, 0.12, "#3a2a18", stroke=None)
    defs = f'<clipPath id="crateclip"><rect x="{-h + 0.5}" y="{-h + 0.5}" width="{2 * h - 1}" height="{2 * h - 1}"/></clipPath>'
    if stage == "cracked":
        out += path("M-1.2,3.4 L-0.6,1.6 L-1.4,0.4 L-0.4,-0.8 L-0.9,-2.2", "none", stroke=OUTLINE, sw=0.22)
        out += path("M2.9,-1.0 L1.6,-0.4 L1.1,-1.6 L0.2,-1.2", "none", stroke=OUTLINE, sw=0.18)
        out += polygon([(1.6, 2.0), (2.6, 2.2), (2.4, 1.2), (1.5, 1.0)], "#2a1c10", sw=0.14)   # hole
        out += polygon([(-2.9, -2.9), (-1.6, -2.9), (-2.4, -1.8)], "#2a1c10", sw=0.14)
        out += path("M-3.5,1.0 L-2.7,0.6 L-3.5,0.1 Z", "#2a1c10", stroke=OUTLINE, sw=0.12)
    return world_svg(8, 8, out, defs=defs)


def table():
    w, h = 4.8, 2.3
    out = rect(-w + 0.2, -h - 0.25, w + 0.2, h - 0.25, "#000000", stroke=None, extra='opacity="0.25"')
    out += rect(-w, -h, w, h, "#7b5230", r=0.35, sw=0.26)
    out += rect(-w + 0.35, -h + 0.35, w - 0.35, h - 0.35, "#8d5f38", r=0.2, stroke="#5e3c1f", sw=0.1)
    for y in (-0.75, 0.75):
        out += polyline([(-w + 0.4, y), (w - 0.4, y)], "#6a4526", 0.08)
    # a map, papers and a mug
    out += group(rect(-1.9, -1.1, 0.6, 0.9, "#d9cfa8", sw=0.12) +
                 polyline([(-1.6, -0.6), (-0.9, 0.1), (-0.2, -0.3), (0.3, 0.5)], "#b8452f", 0.1) +
                 polyline([(-1.7, 0.5), (0.4, 0.5)], "#8da18a", 0.08) +
                 polyline([(-0.65, -1.0), (-0.65, 0.85)], "#8da18a", 0.08),
                 'transform="rotate(-6)"')
    out += group(rect(1.6, -1.4, 3.2, 0.6, "#efeee8", sw=0.1) +
                 "".join(polyline([(1.85, y), (2.95, y)], "#9aa0a8", 0.06) for y in (0.2, -0.1, -0.4, -0.7)),
                 'transform="rotate(8 2.4 -0.4)"')
    out += circle(-3.4, 0.9, 0.5, "#e4e2dc", sw=0.12) + circle(-3.4, 0.9, 0.32, "#4a2c18", stroke=None)
    out += path("M-2.95,1.05 q0.35,-0.15 0,-0.35", "none", stroke=OUTLINE, sw=0.12)
    return world_svg(10, 5, out)


def door():
    """A wooden door 10 units long, the hinge at its bottom end (y = 0)."""
    out = rect(-0.34, 0.2, 0.34, 9.85, "#8a5a33", r=0.12, sw=0.2)
    out += polyline([(0, 0.7), (0, 9.5)], "#6a4224", 0.1)
    out += rect(-0.45, 8.6, 0.45, 9.05, "#c9b27a", r=0.1, sw=0.12)   # handle
    out += circle(0, 0.5, 0.42, "#5b5f67", sw=0.16)                   # hinge
    out += circle(0, 0.5, 0.15, "#2c2f35", stroke=None)
    return world_svg(1, 10, out, center=(0, 5))


# ------------------------------------------------------------- tileable ground
def wall_tile():
    size = 4.0
    rng = random.Random(3)
    # A pale top, so that walls and shelves read against any floor under the night and dusk
    # tints, which are laid beneath them.
    out = rect(-2, -2, 2, 2, "#a3aab6", stroke=None)
    hatch = ""
    for k in range(-8, 9):
        hatch += polyline([(-2 + k, -2), (2 + k, 2)], "#959ca9", 0.09, cap="butt")
    out += group(hatch, 'clip-path="url(#wallclip)"')
    for _ in range(38):
        x, y = rng.uniform(0, size), rng.uniform(0, size)
        r = rng.uniform(0.04, 0.11)
        colour = rng.choice(("#b4bac5", "#8a919e", "#bcc2cc"))
        out += wrapped(size, size, x, y, lambda a, b, r=r, c=colour: circle(a, b, r, c, stroke=None), 0.2)
    defs = '<clipPath id="wallclip"><rect x="-2" y="-2" width="4" height="4"/></clipPath>'
    return world_svg(size, size, group(out, 'clip-path="url(#wallclip)"'), defs=defs)


def floor_wood():
    size, plank = 8.0, 2.0
    rng = random.Random(12)
    out = ""
    tones = ("#785c3f", "#735839", "#7d6042", "#715639")
    for i in range(4):
        x0 = -4 + i * plank
        joint = rng.uniform(1.0, 7.0)
        out += rect(x0, -4, x0 + plank, 4, tones[i], stroke=None)
        for _ in range(3):  # grain
            gx = x0 + rng.uniform(0.25, plank - 0.25)
            out += polyline([(gx, -4), (gx + rng.uniform(-0.1, 0.1), 4)], "#66492f", 0.05, cap="butt",
                            extra='opacity="0.45"')
        jy = -4 + joint
        out += polyline([(x0, jy), (x0 + plank, jy)], "#563d26", 0.09, cap="butt")
        for yy in (jy - 4.0, jy + 4.0):
            if -4 < yy < 4:
                out += polyline([(x0, yy), (x0 + plank, yy)], "#563d26", 0.09, cap="butt")
        out += circle(x0 + 0.3, jy + 0.22, 0.05, "#3a2818", stroke=None)
        out += circle(x0 + plank - 0.3, jy + 0.22, 0.05, "#3a2818", stroke=None)
        out += polyline([(x0, -4), (x0, 4)], "#563d26", 0.1, cap="butt")
    return world_svg(size, size, group(out, 'clip-path="url(#tile8)"'), defs=TILE8)


TILE8 = '<clipPath id="tile8"><rect x="-4" y="-4" width="8" height="8"/></clipPath>'


def floor_gravel():
    size = 8.0
    rng = random.Random(5)
    out = rect(-4, -4, 4, 4, "#847f74", stroke=None)
    for _ in range(70):  # soft mottling
        x, y = rng.uniform(0, size), rng.uniform(0, size)
        r = rng.uniform(0.4, 0.9)
        c = rng.choice(("#7c776c", "#8b867a"))
        out += wrapped(size, size, x, y, lambda a, b, r=r, c=c: circle(a, b, r, c, stroke=None), 1.0)
    for _ in range(260):
        x, y = rng.uniform(0, size), rng.uniform(0, size)
        rx, ry = rng.uniform(0.08, 0.22), rng.uniform(0.06, 0.16)
        a = rng.uniform(0, 180)
        c = rng.choice(("#9b968a", "#6d695f", "#a8a396", "#77726a", "#5f5b53"))

        def stone(px, py, rx=rx, ry=ry, a=a, c=c):
            return (f'<ellipse cx="{f(px)}" cy="{f(py)}" rx="{f(rx)}" ry="{f(ry)}" fill="{c}" '
                    f'stroke="#4e4a43" stroke-width="0.03" transform="rotate({f(a)} {f(px)} {f(py)})"/>')
        out += wrapped(size, size, x, y, stone, 0.3)
    return world_svg(size, size, group(out, 'clip-path="url(#tile8)"'), defs=TILE8)


def floor_grass():
    size = 8.0
    rng = random.Random(8)
    out = rect(-4, -4, 4, 4, "#4f6b36", stroke=None)
    for _ in range(40):
        x, y = rng.uniform(0, size), rng.uniform(0, size)
        r = rng.uniform(0.5, 1.1)
        c = rng.choice(("#4a6533", "#56733b", "#486131"))
        out += wrapped(size, size, x, y, lambda a, b, r=r, c=c: circle(a, b, r, c, stroke=None), 1.2)
    for _ in range(170):
        x, y = rng.uniform(0, size), rng.uniform(0, size)
        c = rng.choice(("#3d552a", "#6a8a48", "#5d7c40", "#38502a"))
        blades = [(rng.uniform(-0.2, 0.2), rng.uniform(0.2, 0.38)) for _ in range(3)]

        def tuft(px, py, c=c, blades=blades):
            return "".join(polyline([(px, py), (px + dx, py + dy)], c, 0.06) for dx, dy in blades)
        out += wrapped(size, size, x, y, tuft, 0.5)
    return world_svg(size, size, group(out, 'clip-path="url(#tile8)"'), defs=TILE8)


def floor_concrete():
    """Poured slabs with joints and stains: warehouse floors, quays."""
    size = 8.0
    rng = random.Random(21)
    out = rect(-4, -4, 4, 4, "#6f7275", stroke=None)
    for _ in range(55):
        x, y = rng.uniform(0, size), rng.uniform(0, size)
        r = rng.uniform(0.3, 1.0)
        c = rng.choice(("#686b6e", "#75787b", "#63666a"))
        out += wrapped(size, size, x, y, lambda a, b, r=r, c=c: circle(a, b, r, c, stroke=None), 1.0)
    for _ in range(140):
        x, y = rng.uniform(0, size), rng.uniform(0, size)
        c = rng.choice(("#5a5d60", "#7e8184"))
        out += wrapped(size, size, x, y, lambda a, b, c=c: circle(a, b, 0.05, c, stroke=None), 0.1)
    out += polyline([(-4, -4), (4, -4)], "#4f5255", 0.12, cap="butt")
    out += polyline([(-4, -4), (-4, 4)], "#4f5255", 0.12, cap="butt")
    return world_svg(size, size, group(out, 'clip-path="url(#tile8)"'), defs=TILE8)


def floor_carpet():
    """A deep green carpet with a woven border pattern: the embassy's rooms. Not red, so that the
    red of an engaging enemy's view and of blood reads on it."""
    size = 8.0
    out = rect(-4, -4, 4, 4, "#234a3c", stroke=None)
    for i in range(8):
        for j in range(8):
            if (i + j) % 2 == 0:
                x, y = -4 + i + 0.5, -4 + j + 0.5
                out += (f'<path d="M {f(x)} {f(y - 0.35)} L {f(x + 0.35)} {f(y)} L {f(x)} '
                        f'{f(y + 0.35)} L {f(x - 0.35)} {f(y)} Z" fill="#2b5746"/>')
    out += rect(-4, -4, 4, -3.85, "#8f6a2e", stroke=None)
    out += rect(-4, -4, -3.85, 4, "#8f6a2e", stroke=None)
    return world_svg(size, size, group(out, 'clip-path="url(#tile8)"'), defs=TILE8)


def water():
    """Dark harbour water with swell lines; levels draw it on walls, since no one walks on it."""
    size = 8.0
    rng = random.Random(44)
    out = rect(-4, -4, 4, 4, "#1e3a4c", stroke=None)
    for _ in range(30):
        x, y = rng.uniform(0, size), rng.uniform(0, size)
        r = rng.uniform(0.6, 1.4)
        c = rng.choice(("#1b3546", "#234356", "#203e50"))
        out += wrapped(size, size, x, y, lambda a, b, r=r, c=c: circle(a, b, r, c, stroke=None), 1.5)
    for _ in range(26):
        x, y = rng.uniform(0, size), rng.uniform(0, size)
        w = rng.uniform(0.5, 1.3)

        def swell(px, py, w=w):
            return polyline([(px - w, py), (px - w / 2, py - 0.12), (px, py), (px + w / 2, py - 0.12),
                             (px + w, py)], "#3d6478", 0.07, extra='opacity="0.7"')
        out += wrapped(size, size, x, y, swell, 1.4)
    return world_svg(size, size, group(out, 'clip-path="url(#tile8)"'), defs=TILE8)


def light_tint():
    """A plain white tile: tinted by its sprite's colour, it lays the light of a time of day
    over a level's ground (prefabs/light_tint.json)."""
    return world_svg(8.0, 8.0, rect(-4, -4, 4, 4, "#ffffff", stroke=None))


# ------------------------------------------------------------- zone marks
def zone_extraction():
    out = circle(0, 0, 5.4, "#7be07b", stroke=None, extra='opacity="0.10"')
    out += circle(0, 0, 5.4, "none", stroke="#9cf29c", sw=0.35,
                  extra='stroke-dasharray="1.2 0.7" stroke-opacity="0.55"')
    for a in range(0, 360, 90):
        chevron = [(-0.9, 4.3), (0, 3.5), (0.9, 4.3), (0.9, 3.8), (0, 3.0), (-0.9, 3.8)]
        out += group(polygon(chevron, "#9cf29c", stroke=None, extra='opacity="0.5"'), f'transform="rotate({a})"')
    out += circle(0, 0, 1.2, "none", stroke="#9cf29c", sw=0.25, extra='stroke-opacity="0.45"')
    return world_svg(12, 12, out)


# The ring is drawn at the grenade's blast radius, so that at 1:1 it shows what the blast reaches.
DANGER_RING_RADIUS = 12


def danger_ring():
    r = DANGER_RING_RADIUS
    out = circle(0, 0, r, "#ff5a2a", stroke=None, extra='opacity="0.14"')
    out += circle(0, 0, r - 0.25, "none", stroke="#1a0a04", sw=0.7, extra='stroke-opacity="0.55"')
    out += circle(0, 0, r - 0.25, "none", stroke="#ff7a3d", sw=0.4,
                  extra='stroke-dasharray="1.6 0.9"')
    return world_svg(2 * r, 2 * r, out, ppu=8)


def objective_arrow():
    """The arrow that points at the target and the way out: drawn pointing up, its tip at the top."""
    arrow = [(0, 2.2), (1.9, -0.2), (0.75, -0.2), (0.75, -2.0), (-0.75, -2.0), (-0.75, -0.2), (-1.9, -0.2)]
    out = polygon(arrow, "#ffc93d", sw=0.3)
    out += polygon([(0, 1.55), (1.0, 0.3), (-1.0, 0.3)], "#fff0b0", stroke=None)
    return world_svg(5, 5, out)


def zone_indoor():
    out = rect(-3.9, -3.9, 3.9, 3.9, "#1d2a44", stroke=None, extra='opacity="0.16"')
    out += rect(-3.8, -3.8, 3.8, 3.8, "none", stroke="#9db4d8", sw=0.12,
                extra='stroke-dasharray="0.6 0.4" stroke-opacity="0.35"')
    return world_svg(8, 8, out)


# ------------------------------------------------------------- shot effects
def impact_mark():
    """The chipped, sooty dent a bullet leaves on a wall or a crate."""
    rng = random.Random(17)
    out = circle(0, 0, 0.55, "#1d1a17", stroke=None, extra='opacity="0.35"')
    out += path(smooth_blob(0, 0, 0.32, rng, n=8, jitter=0.4), "#2a241e", stroke=None,
                extra='opacity="0.8"')
    for i in range(5):
        a = 2 * math.pi * (i + rng.uniform(-0.2, 0.2)) / 5
        r = rng.uniform(0.45, 0.7)
        out += polyline([(0.2 * math.cos(a), 0.2 * math.sin(a)), (r * math.cos(a), r * math.sin(a))],
                        "#2a241e", 0.08, extra='opacity="0.7"')
    out += circle(0, 0, 0.12, "#0e0c0a", stroke=None)
    return world_svg(1.5, 1.5, out)


def spark(colour, core, seed, rays=9, reach=(1.05, 1.65)):
    """A burst of short streaks around a bright core."""
    rng = random.Random(seed)
    out = circle(0, 0, 0.65, colour, stroke=None, extra='opacity="0.5"')
    for i in range(rays):
        a = 2 * math.pi * (i + rng.uniform(-0.3, 0.3)) / rays
        r = rng.uniform(*reach)
        out += polyline([(0.35 * math.cos(a), 0.35 * math.sin(a)), (r * math.cos(a), r * math.sin(a))],
                        colour, rng.uniform(0.12, 0.2))
    out += circle(0, 0, 0.3, core, stroke=None)
    return world_svg(3.6, 3.6, out)


def alert_mark(glyph, fill):
    """A round badge with a "?" or "!" that floats over a guard's head."""
    out = circle(0, 0, 1.15, fill, sw=0.22)
    out += (f'<text x="0" y="0.5" transform="scale(1,-1)" text-anchor="middle" '
            f'font-family="DejaVu Sans" font-weight="bold" font-size="1.55" fill="#15171c">'
            f'{glyph}</text>')
    return world_svg(2.6, 2.6, out)


# ------------------------------------------------------------- view
def cone(radius, ppu, colour, pid, core=0.26, mid=0.14, rim=0.45):
    defs = (f'<radialGradient id="{pid}" cx="0" cy="0" r="{f(radius)}" gradientUnits="userSpaceOnUse">'
            f'<stop offset="0" stop-color="{colour}" stop-opacity="{core}"/>'
            f'<stop offset="0.8" stop-color="{colour}" stop-opacity="{mid}"/>'
            f'<stop offset="0.955" stop-color="{colour}" stop-opacity="{rim}"/>'
            f'<stop offset="0.985" stop-color="{colour}" stop-opacity="{rim}"/>'
            f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient>')
    body = f'<circle cx="0" cy="0" r="{f(radius)}" fill="url(#{pid})"/>'
    return world_svg(2 * radius, 2 * radius, body, ppu=ppu, defs=defs)


# The marker is turned to the enemy's direction less 96 degrees (not 90), so its arrow is drawn
# 6 degrees counter-clockwise of up: turned so, it points straight at the enemy.
MARKER_LEAN = 6.0


def lean(points, degrees=MARKER_LEAN):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return [(x * c - y * s, x * s + y * c) for x, y in points]


MARKER_TIP = lean([(0, 9.85)])[0]


def enemy_marker():
    arrow = [(0, 9.85), (1.35, 8.2), (0.5, 8.45), (0.5, 7.2), (-0.5, 7.2), (-0.5, 8.45), (-1.35, 8.2)]
    out = polygon(lean(arrow), ENEMY_RED, sw=0.25)
    out += polygon(lean([(0, 9.3), (0.6, 8.5), (-0.6, 8.5)]), "#ff7a6e", stroke=None)
    return world_svg(5.5, 20, out)


def generate(save):
    save("projectiles", "bullet", bullet())
    save("projectiles", "bullet_hit", bullet_hit())
    save("projectiles", "shell_big", shell(0.95, 0.32))
    save("projectiles", "shell_small", shell(0.6, 0.28))
    save("projectiles", "grenade", grenade(), pivot=(0.5, 0.5 - 0.05 / 1.75))
    save("projectiles", "grenade_pin", grenade_pin())
    for i in range(1, 7):
        save("fx", f"explosion_{i}", explosion(i))
    for i, seed in enumerate((31, 32, 35), start=1):
        save("fx", f"blood_{i}", blood(seed))
    save("fx", "blood_pool", blood_pool())
    save("fx", "footprint", footprint())
    save("fx", "impact_mark", impact_mark())
    save("fx", "spark_wall", spark("#ffd45a", "#ffffff", 41))
    save("fx", "spark_flesh", spark("#c8141e", "#ff6b5e", 43, rays=7, reach=(0.75, 1.3)))
    save("fx", "spark_shield", spark("#cfe6ff", "#ffffff", 47, rays=11, reach=(1.2, 1.75)))
    save("fx", "alert_question", alert_mark("?", "#ffd23f"))
    save("fx", "alert_exclaim", alert_mark("!", "#ff4a3d"))
    save("fx", "footprint_faded", footprint(0.5))
    save("fx", "footprint_faint", footprint(0.22))
    save("fx", "debris_1", debris(61))
    save("fx", "debris_2", debris(64))
    save("world", "block", crate("whole"))
    save("world", "block_cracked", crate("cracked"))
    save("world", "block_rubble", crate("rubble"))
    save("world", "table", table())
    save("world", "door", door(), pivot=(0.5, 0.05))
    save("world", "wall", wall_tile())
    save("world", "floor_wood", floor_wood())
    save("world", "floor_gravel", floor_gravel())
    save("world", "floor_grass", floor_grass())
    save("world", "floor_concrete", floor_concrete())
    save("world", "floor_carpet", floor_carpet())
    save("world", "water", water())
    save("world", "light_tint", light_tint())
    save("world", "zone_extraction", zone_extraction())
    save("world", "zone_indoor", zone_indoor())
    save("fx", "danger_ring", danger_ring(), ppu=8)
    save("view", "objective_arrow", objective_arrow())
    save("view", "view_cone", cone(25, 4, "#fff4d6", "vc", core=0.17, mid=0.09, rim=0.3), ppu=4,
         fill_origin=[1, 0])
    save("view", "view_cone_enemy", cone(25, 4, "#ff6a5a", "vce", core=0.2, mid=0.1, rim=0.35), ppu=4,
         fill_origin=[1, 0])
    save("view", "grenade_cone", cone(13, 8, "#ffb347", "gc", core=0.3, mid=0.2, rim=0.6), ppu=8,
         fill_origin=[1, 0])
    save("view", "enemy_marker", enemy_marker(), tip=MARKER_TIP)
