"""The pictures that make a level a place: wall pieces, floors and their borders, props that stop
bullets or sight, decals that block nothing, and light pools and shadows.  World units, 16 px per
unit unless noted; each prop's size matches its template in assets/prefabs/props/."""

from artlib import *  # noqa: F401,F403
from art_world import TILE8, wrapped


def clip8(body):
    return world_svg(8.0, 8.0, group(body, 'clip-path="url(#tile8)"'), defs=TILE8)


def speckle(rng, count, colours, r_range, size=8.0, margin=0.3):
    out = ""
    for _ in range(count):
        x, y = rng.uniform(0, size), rng.uniform(0, size)
        r = rng.uniform(*r_range)
        c = rng.choice(colours)
        out += wrapped(size, size, x, y, lambda a, b, r=r, c=c: circle(a, b, r, c, stroke=None), margin)
    return out


# ------------------------------------------------------------- walls
def wall_courses(base, mortar, seed, course=1.0, brick=2.0, top=None):
    """A tileable 4 x 4 wall: courses of blocks with a lighter top face where `top` is given."""
    rng = random.Random(seed)
    out = rect(-2, -2, 2, 2, mortar, stroke=None)
    rows = int(4 / course)
    for r in range(rows):
        y0 = -2 + r * course
        shift = (brick / 2) * (r % 2)
        x = -2 - shift
        while x < 2:
            tone = rng.choice(base)
            out += rect(x + 0.06, y0 + 0.06, x + brick - 0.06, y0 + course - 0.06, tone, stroke=None)
            x += brick
    if top:
        out += rect(-2, 1.5, 2, 2, top, stroke=None, extra='opacity="0.55"')
    defs = '<clipPath id="w4"><rect x="-2" y="-2" width="4" height="4"/></clipPath>'
    return world_svg(4.0, 4.0, group(out, 'clip-path="url(#w4)"'), defs=defs)


def wall_brick():
    return wall_courses(("#8a4b36", "#7f4431", "#93533c", "#76402f"), "#3e2a22", 51)


def wall_concrete():
    return wall_courses(("#7b8088", "#737880", "#80858d"), "#4b4f56", 52, course=2.0, brick=4.0)


def wall_plaster():
    rng = random.Random(53)
    out = rect(-2, -2, 2, 2, "#b9ae98", stroke=None)
    out += speckle(rng, 40, ("#b1a58e", "#c2b7a2"), (0.1, 0.35), size=4.0, margin=0.4)
    defs = '<clipPath id="w4"><rect x="-2" y="-2" width="4" height="4"/></clipPath>'
    return world_svg(4.0, 4.0, group(out, 'clip-path="url(#w4)"'), defs=defs)


def wall_end():
    """The square end of a wall 4 thick: a capped post."""
    out = rect(-2, -2, 2, 2, "#555a63", r=0.3, sw=0.2)
    out += rect(-1.3, -1.3, 1.3, 1.3, "#6b717b", r=0.2, stroke="#3c4047", sw=0.12)
    return world_svg(4.2, 4.2, out)


def wall_corner():
    """Where two walls 4 thick meet: a heavier pier."""
    out = rect(-2, -2, 2, 2, "#4a4e57", sw=0.2)
    out += polygon([(-2, 2), (2, 2), (2, -2)], "#5a5f69", stroke=None)
    out += rect(-0.8, -0.8, 0.8, 0.8, "#3a3d44", stroke=None)
    return world_svg(4.2, 4.2, out)


def wall_window():
    """A window 8 long in a wall 2 thick: frame, glass and sill; bullets stop at it."""
    out = rect(-4, -1, 4, 1, "#5b606a", sw=0.15)
    out += rect(-3.4, -0.45, 3.4, 0.45, "#9fc3d6", stroke="#2b2f36", sw=0.12)
    out += polyline([(-3.2, -0.2), (-1.2, 0.3)], "#e8f4fa", 0.12, extra='opacity="0.7"')
    out += polyline([(0, -0.45), (0, 0.45)], "#2b2f36", 0.14)
    return world_svg(8.2, 2.2, out)


# ------------------------------------------------------------- floors
def floor_asphalt():
    rng = random.Random(61)
    out = rect(-4, -4, 4, 4, "#3b3d40", stroke=None)
    out += speckle(rng, 60, ("#37393c", "#414346"), (0.4, 1.0), margin=1.0)
    out += speckle(rng, 220, ("#2e3033", "#4d5054", "#56595d"), (0.03, 0.07), margin=0.1)
    return clip8(out)


def floor_asphalt_line():
    """Asphalt with a yellow parking or lane line down the middle of the tile."""
    body = floor_asphalt()
    line = rect(-0.25, -4, 0.25, 4, "#d8b43a", stroke=None, extra='opacity="0.85"')
    return body.replace("</g></g></svg>", line + "</g></g></svg>")


def floor_tiles():
    out = rect(-4, -4, 4, 4, "#8e9499", stroke=None)
    tones = ("#c9ccc8", "#c2c6c2", "#cfd2ce")
    rng = random.Random(62)
    for i in range(4):
        for j in range(4):
            x, y = -4 + i * 2, -4 + j * 2
            out += rect(x + 0.08, y + 0.08, x + 1.92, y + 1.92, rng.choice(tones), stroke=None)
    return clip8(out)


def floor_carpet_blue():
    out = rect(-4, -4, 4, 4, "#2f4766", stroke=None)
    rng = random.Random(63)
    out += speckle(rng, 160, ("#2a4060", "#35506f"), (0.05, 0.12), margin=0.2)
    return clip8(out)


def floor_carpet_edge():
    """A carpet's woven border, run along the edge of a room (tiled in one direction)."""
    out = rect(-4, -4, 4, 4, "#2f4766", stroke=None)
    out += rect(-4, 2.2, 4, 4, "#b89a4a", stroke=None)
    out += rect(-4, 2.6, 4, 3.6, "#7a2c2f", stroke=None)
    for i in range(8):
        out += circle(-3.5 + i, 3.1, 0.22, "#d8c070", stroke=None)
    return clip8(out)


def floor_dirt():
    rng = random.Random(64)
    out = rect(-4, -4, 4, 4, "#6e5a42", stroke=None)
    out += speckle(rng, 50, ("#654f38", "#79654b", "#5e4a34"), (0.4, 1.1), margin=1.2)
    out += speckle(rng, 120, ("#4f3f2c", "#8a7558"), (0.04, 0.1), margin=0.1)
    return clip8(out)


def floor_sand():
    rng = random.Random(65)
    out = rect(-4, -4, 4, 4, "#c9b083", stroke=None)
    out += speckle(rng, 50, ("#c2a878", "#d2ba8e"), (0.5, 1.2), margin=1.3)
    for _ in range(12):
        x, y = rng.uniform(0, 8), rng.uniform(0, 8)
        out += wrapped(8, 8, x, y, lambda a, b: polyline([(a - 0.8, b), (a, b + 0.15), (a + 0.8, b)],
                                                          "#b39b6f", 0.06), 1.0)
    return clip8(out)


def floor_planks():
    """Weathered grey planks of a pier or a barn."""
    rng = random.Random(66)
    out = ""
    for i in range(8):
        y0 = -4 + i
        out += rect(-4, y0, 4, y0 + 1, rng.choice(("#7d7566", "#857d6d", "#746c5e")), stroke=None)
        out += polyline([(-4, y0), (4, y0)], "#4a4439", 0.08, cap="butt")
        j = rng.uniform(-3.5, 3.5)
        out += polyline([(j, y0), (j, y0 + 1)], "#4a4439", 0.07, cap="butt")
    return clip8(out)


def floor_metal():
    """Diamond-plate steel: ship decks, loading ramps."""
    out = rect(-4, -4, 4, 4, "#6c7178", stroke=None)
    for i in range(8):
        for j in range(8):
            a = 45 if (i + j) % 2 else -45
            x, y = -3.5 + i, -3.5 + j
            out += group(rect(-0.3, -0.07, 0.3, 0.07, "#8b9098", stroke=None),
                         f'transform="translate({x} {y}) rotate({a})"')
    return clip8(out)


def floor_border():
    """A kerb of pale stone where one floor meets another (tiled along its length)."""
    out = rect(-4, -1, 4, 1, "#a9a79e", sw=0.1)
    for x in range(-4, 5, 2):
        out += polyline([(x, -1), (x, 1)], "#7b7970", 0.08, cap="butt")
    return world_svg(8.0, 2.0, out)


# ------------------------------------------------------------- props
def shelf(full=True):
    """A steel shelving rack 16 x 4, seen from above, loaded with boxes."""
    out = rect(-8, -2, 8, 2, "#3f5f8a", sw=0.2)
    rng = random.Random(71 if full else 72)
    x = -7.6
    while x < 7.4:
        w = rng.uniform(1.4, 2.6)
        if full or rng.random() < 0.35:
            out += rect(x, -1.6, min(x + w, 7.6), 1.6, rng.choice(("#b08c5a", "#a07d4e", "#c29d68")),
                        sw=0.1)
            out += polyline([(x + 0.2, 0), (min(x + w, 7.6) - 0.2, 0)], "#7a5f3a", 0.08)
        x += w + 0.2
    for x in (-8, 0, 8):
        out += rect(x - 0.3, -2, x + 0.3, 2, "#2c4566", stroke=None)
    return world_svg(16.4, 4.4, out)


def pallet():
    out = rect(-3, -3, 3, 3, "#9b7a4c", sw=0.15)
    for y in (-2, 0, 2):
        out += rect(-3, y - 0.7, 3, y + 0.7, "#b48f5c", stroke="#6b5232", sw=0.08)
    out += rect(-2.4, -2.4, 2.4, 2.4, "#c8c2b4", r=0.2, sw=0.12, extra='opacity="0.9"')
    out += polyline([(-2.4, 0), (2.4, 0)], "#8f897b", 0.12)
    return world_svg(6.3, 6.3, out)


def container(colour, dark, seed):
    """A shipping container 24 x 10 from above: a ribbed roof."""
    out = rect(-12, -5, 12, 5, colour, sw=0.25)
    for x in range(-11, 12):
        out += polyline([(x, -4.6), (x, 4.6)], dark, 0.2, cap="butt")
    out += rect(-12, -5, -11, 5, dark, stroke=None)
    out += rect(11, -5, 12, 5, dark, stroke=None)
    rng = random.Random(seed)
    for _ in range(5):
        out += circle(rng.uniform(-10, 10), rng.uniform(-4, 4), rng.uniform(0.3, 0.8), "#5e3b24",
                      stroke=None, extra='opacity="0.35"')
    return world_svg(24.4, 10.4, out)


def car():
    """A saloon 12 x 6, nose to +x."""
    out = rect(-6, -2.8, 6, 2.8, "#5b6f8a", r=1.4, sw=0.22)
    out += rect(-2.6, -2.3, 2.4, 2.3, "#34404f", r=0.8, sw=0.12)      # roof
    out += rect(2.4, -2.1, 3.8, 2.1, "#8fb1c8", r=0.4, stroke="#23303c", sw=0.1)   # windscreen
    out += rect(-4.2, -2.0, -2.6, 2.0, "#8fb1c8", r=0.4, stroke="#23303c", sw=0.1)
    for y in (-2.9, 2.9):
        out += rect(-4.6, y - 0.3, -3.0, y + 0.3, "#1b1c1f", r=0.2, stroke=None)
        out += rect(2.8, y - 0.3, 4.4, y + 0.3, "#1b1c1f", r=0.2, stroke=None)
    out += rect(5.5, -2.2, 5.95, -1.3, "#f3e7b0", stroke=None)
    out += rect(5.5, 1.3, 5.95, 2.2, "#f3e7b0", stroke=None)
    return world_svg(12.4, 6.6, out)


def van():
    """A delivery van 16 x 7, nose to +x."""
    out = rect(-8, -3.4, 8, 3.4, "#d8d6cf", r=0.6, sw=0.22)
    out += rect(4.4, -3.1, 7.6, 3.1, "#b9b7b0", r=0.8, sw=0.12)
    out += rect(5.4, -2.7, 6.9, 2.7, "#8fb1c8", r=0.4, stroke="#23303c", sw=0.1)
    for x in (-6, -2, 2):
        out += polyline([(x, -3.2), (x, 3.2)], "#a8a69f", 0.12)
    out += rect(-7.6, -0.5, 3.8, 0.5, "#c0423a", stroke=None, extra='opacity="0.8"')
    return world_svg(16.4, 7.4, out)


def desk():
    """An office desk 10 x 5 with a screen, a keyboard and papers."""
    out = rect(-5, -2.5, 5, 2.5, "#6d4a2e", r=0.2, sw=0.18)
    out += rect(-1.8, 0.9, 1.8, 1.6, "#22252b", r=0.1, sw=0.1)
    out += rect(-1.5, -0.4, 1.5, 0.3, "#3a3e46", r=0.1, stroke=None)
    out += group(rect(2.2, -1.8, 4.2, 0.6, "#efeee8", sw=0.08), 'transform="rotate(-10 3.2 -0.6)"')
    out += circle(-3.6, -1.2, 0.55, "#e4e2dc", sw=0.1)
    return world_svg(10.4, 5.4, out)


def sofa():
    """A sofa 12 x 5, its back along +y."""
    out = rect(-6, -2.5, 6, 2.5, "#6b4c6e", r=0.8, sw=0.2)
    out += rect(-5.6, 1.0, 5.6, 2.3, "#563b59", r=0.5, stroke=None)
    for x in (-5.4, 4.4):
        out += rect(x, -2.3, x + 1.0, 1.2, "#563b59", r=0.4, stroke=None)
    for x in (-4.2, -0.1):
        out += rect(x, -1.9, x + 4.0, 0.9, "#7c5b7f", r=0.4, stroke="#4a334c", sw=0.08)
    return world_svg(12.4, 5.4, out)


def bed():
    """A bed 7 x 12, the pillow at +y."""
    out = rect(-3.5, -6, 3.5, 6, "#5b3f2a", r=0.3, sw=0.2)
    out += rect(-3.1, -5.6, 3.1, 4.0, "#8aa0b8", r=0.4, stroke="#4f6275", sw=0.1)
    out += rect(-2.6, 4.2, 2.6, 5.6, "#eeece6", r=0.6, sw=0.1)
    out += polyline([(-3.1, 1.2), (3.1, 1.2)], "#6f849c", 0.14)
    return world_svg(7.4, 12.4, out)


def fence():
    """A chain-link fence panel 16 long on posts (tiled along its length)."""
    out = rect(-8, -0.25, 8, 0.25, "#8e959c", stroke=None, extra='opacity="0.8"')
    for x in range(-8, 9):
        out += polyline([(x - 0.5, -0.4), (x + 0.5, 0.4)], "#b3b9bf", 0.06)
        out += polyline([(x - 0.5, 0.4), (x + 0.5, -0.4)], "#b3b9bf", 0.06)
    for x in (-7.6, 0, 7.6):
        out += circle(x, 0, 0.45, "#5b6168", sw=0.1)
    return world_svg(16.4, 1.2, out)


def sandbags():
    """A curved line of sandbags 10 x 3: waist-high cover."""
    out = ""
    for row, (y, n) in enumerate(((-0.7, 5), (0.7, 5))):
        for i in range(n):
            x = -4 + i * 2 + (row * 1.0) - 0.5
            out += ellipse(x, y, 1.05, 0.7, "#a8946a" if (i + row) % 2 else "#9d8960", sw=0.12)
            out += polyline([(x - 0.7, y), (x + 0.7, y)], "#7d6c4a", 0.06)
    return world_svg(10.8, 3.2, out)


def barrel(colour="#3d6b45", rim="#27452c"):
    out = circle(0, 0, 1.6, colour, sw=0.18)
    out += circle(0, 0, 1.2, "none", stroke=rim, sw=0.14)
    out += circle(0.55, 0.5, 0.28, "#2a2d31", sw=0.08)
    return world_svg(3.4, 3.4, out)


def barrels():
    """Four barrels on a pallet, 7 x 7."""
    out = rect(-3.4, -3.4, 3.4, 3.4, "#9b7a4c", sw=0.14)
    for cx, cy, c in ((-1.6, -1.6, "#3d6b45"), (1.6, -1.6, "#a63d2f"), (-1.6, 1.6, "#a63d2f"),
                      (1.6, 1.6, "#3d6b45")):
        out += circle(cx, cy, 1.5, c, sw=0.16)
        out += circle(cx, cy, 1.1, "none", stroke="#22262a", sw=0.1, extra='opacity="0.6"')
    return world_svg(7.2, 7.2, out)


def bush(seed=81):
    rng = random.Random(seed)
    out = path(smooth_blob(0, 0, 3.2, rng, n=11, jitter=0.25), "#3e5e2c", sw=0.2)
    for _ in range(9):
        x, y = rng.uniform(-1.8, 1.8), rng.uniform(-1.8, 1.8)
        out += path(smooth_blob(x, y, rng.uniform(0.8, 1.3), rng, n=8, jitter=0.3),
                    rng.choice(("#4f7536", "#476a31", "#5a8240")), stroke=None)
    return world_svg(7.4, 7.4, out)


def tree():
    """A tree from above, its crown 16 across; the template gives the trunk its collider."""
    rng = random.Random(83)
    out = circle(1.2, -1.2, 7.6, "#0c120a", stroke=None, extra='opacity="0.3"')
    out += path(smooth_blob(0, 0, 7.2, rng, n=14, jitter=0.18), "#2f5226", sw=0.25)
    for _ in range(14):
        x, y = rng.uniform(-4.5, 4.5), rng.uniform(-4.5, 4.5)
        out += path(smooth_blob(x, y, rng.uniform(1.4, 2.4), rng, n=9, jitter=0.3),
                    rng.choice(("#3b6430", "#44703a", "#355b2c")), stroke=None)
    return world_svg(17.0, 17.0, out)


def rubble():
    rng = random.Random(85)
    out = path(smooth_blob(0, 0, 3.6, rng, n=10, jitter=0.3), "#6a6660", stroke=None,
               extra='opacity="0.6"')
    for _ in range(14):
        x, y = rng.uniform(-2.8, 2.8), rng.uniform(-2.8, 2.8)
        pts_ = [(x + rng.uniform(-0.9, 0.9), y + rng.uniform(-0.9, 0.9)) for _ in range(4)]
        out += polygon(pts_, rng.choice(("#8a857c", "#7a756c", "#9a948a", "#8a4b36")), sw=0.1)
    return world_svg(8.2, 8.2, out)


def crate_stack():
    """Three wooden crates stacked 8 x 8."""
    out = ""
    for x0, y0, s in ((-4, -4, 4.4), (0.6, -4, 3.4), (-4, 0.6, 3.4)):
        out += rect(x0, y0, x0 + s, y0 + s, "#a9804c", sw=0.18)
        out += polyline([(x0 + 0.3, y0 + 0.3), (x0 + s - 0.3, y0 + s - 0.3)], "#7a5a32", 0.22)
        out += rect(x0 + 0.3, y0 + 0.3, x0 + s - 0.3, y0 + s - 0.3, "none", stroke="#7a5a32", sw=0.14)
    return world_svg(8.4, 8.4, out)


# ------------------------------------------------------------- decals
def decal_stain():
    rng = random.Random(91)
    out = path(smooth_blob(0, 0, 2.0, rng, n=10, jitter=0.45), "#1a1612", stroke=None,
               extra='opacity="0.35"')
    out += path(smooth_blob(0.8, 0.4, 0.7, rng, n=7, jitter=0.4), "#1a1612", stroke=None,
                extra='opacity="0.3"')
    return world_svg(5.0, 5.0, out)


def decal_crack():
    rng = random.Random(92)
    out = ""
    pts_ = [(-3, 0)]
    for i in range(6):
        pts_.append((pts_[-1][0] + 1.0, pts_[-1][1] + rng.uniform(-0.5, 0.5)))
    out += polyline(pts_, "#26282b", 0.12, extra='opacity="0.7"')
    for p in pts_[1:-1:2]:
        out += polyline([p, (p[0] + rng.uniform(-0.6, 0.6), p[1] + rng.uniform(0.5, 1.0))], "#26282b", 0.08,
                        extra='opacity="0.6"')
    return world_svg(6.4, 3.0, out)


def decal_papers():
    rng = random.Random(93)
    out = ""
    for _ in range(5):
        x, y, a = rng.uniform(-1.5, 1.5), rng.uniform(-1.5, 1.5), rng.uniform(0, 180)
        out += group(rect(-0.6, -0.8, 0.6, 0.8, "#efeee8", sw=0.06) +
                     polyline([(-0.35, 0.3), (0.35, 0.3)], "#9aa0a8", 0.05) +
                     polyline([(-0.35, 0), (0.35, 0)], "#9aa0a8", 0.05),
                     f'transform="translate({f(x)} {f(y)}) rotate({f(a)})"')
    return world_svg(4.6, 4.6, out)


def decal_rug():
    out = rect(-6, -4, 6, 4, "#7a2c2f", r=0.2, stroke="#4a1a1c", sw=0.12)
    out += rect(-5.2, -3.2, 5.2, 3.2, "none", stroke="#c9a95a", sw=0.3)
    out += polygon([(0, -2.2), (3.2, 0), (0, 2.2), (-3.2, 0)], "#a24a3c", stroke="#c9a95a", sw=0.15)
    for x in (-6.2, 6.2):
        for y in range(-3, 4):
            out += polyline([(x, y * 1.0), (x + (0.4 if x > 0 else -0.4), y * 1.0)], "#c9a95a", 0.08)
    return world_svg(13.2, 8.4, out)


def decal_arrow():
    """A painted floor arrow of a loading bay, pointing +x."""
    out = polygon([(-3, -0.6), (1, -0.6), (1, -1.5), (3, 0), (1, 1.5), (1, 0.6), (-3, 0.6)], "#e0d9c0",
                  stroke=None, extra='opacity="0.7"')
    return world_svg(6.4, 3.4, out)


def decal_manhole():
    out = circle(0, 0, 1.5, "#3c3e41", sw=0.15)
    for y in (-0.8, -0.3, 0.2, 0.7):
        out += polyline([(-1.1, y), (1.1, y)], "#55585c", 0.14)
    return world_svg(3.4, 3.4, out)


# ------------------------------------------------------------- light and shade
def pool(pid, colour, strength, radius=12.0):
    defs = (f'<radialGradient id="{pid}" cx="0" cy="0" r="{f(radius)}" gradientUnits="userSpaceOnUse">'
            f'<stop offset="0" stop-color="{colour}" stop-opacity="{strength}"/>'
            f'<stop offset="0.55" stop-color="{colour}" stop-opacity="{strength * 0.45}"/>'
            f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient>')
    return world_svg(2 * radius, 2 * radius, f'<circle cx="0" cy="0" r="{f(radius)}" fill="url(#{pid})"/>',
                     ppu=4, defs=defs)


def generate(save):
    for name, svg in (("wall_brick", wall_brick()), ("wall_concrete", wall_concrete()),
                      ("wall_plaster", wall_plaster()), ("wall_end", wall_end()),
                      ("wall_corner", wall_corner()), ("wall_window", wall_window())):
        save("world", name, svg)
    for name, make in (("floor_asphalt", floor_asphalt), ("floor_asphalt_line", floor_asphalt_line),
                       ("floor_tiles", floor_tiles), ("floor_carpet_blue", floor_carpet_blue),
                       ("floor_carpet_edge", floor_carpet_edge), ("floor_dirt", floor_dirt),
                       ("floor_sand", floor_sand), ("floor_planks", floor_planks),
                       ("floor_metal", floor_metal), ("floor_border", floor_border)):
        save("world", name, make())
    props = (("shelf", shelf()), ("shelf_empty", shelf(False)), ("pallet", pallet()),
             ("container_red", container("#9a3b2c", "#7a2c20", 73)),
             ("container_blue", container("#2f5f8a", "#244a6c", 74)), ("car", car()), ("van", van()),
             ("desk", desk()), ("sofa", sofa()), ("bed", bed()), ("fence", fence()),
             ("sandbags", sandbags()), ("barrel", barrel()), ("barrels", barrels()), ("bush", bush()),
             ("tree", tree()), ("rubble", rubble()), ("crate_stack", crate_stack()))
    for name, svg in props:
        save("props", name, svg)
    for name, svg in (("stain", decal_stain()), ("crack", decal_crack()), ("papers", decal_papers()),
                      ("rug", decal_rug()), ("arrow", decal_arrow()), ("manhole", decal_manhole())):
        save("decals", name, svg)
    save("light", "lamp_warm", pool("lw", "#ffd98a", 0.42), ppu=4)
    save("light", "lamp_cold", pool("lc", "#bfe0ff", 0.38), ppu=4)
    save("light", "shadow", pool("sh", "#000000", 0.45, radius=8.0), ppu=4)
