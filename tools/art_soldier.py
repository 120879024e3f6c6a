"""Soldier body parts, weapons, shield and muzzle flashes.

Every part is drawn on the same 8 x 8 unit canvas (128 x 128 px at 16 px
per unit), centred on the soldier, facing +y.  Stacking the enabled parts
in the corpse drawing order composes the soldier.

One pose serves every weapon: the right (trigger) hand holds the rifle's
grip or the pistol, the left hand holds the rifle's handguard, sits beside
the pistol's slide, or holds the shield.
"""

from artlib import *  # noqa: F401,F403
from soldier_names import SORTING_ORDER

CANVAS = 8.0

# ------------------------------------------------------------- geometry
TORSO_RX, TORSO_RY = 2.7, 1.45
HEAD_C, HEAD_R = (0.0, 0.15), 1.15

R_SHOULDER, R_ELBOW, R_HAND = (2.3, 0.3), (2.6, 1.75), (1.3, 1.95)
L_SHOULDER, L_ELBOW, L_HAND = (-2.3, 0.3), (-1.5, 2.35), (0.15, 3.0)
UPPER_W, FORE_W, HAND_R = 0.86, 0.74, 0.46

WEAPON_X = 0.75

# legs: (centre x, y back, y front); feet: (centre x, centre y)
L_LEG, R_LEG = (-1.45, -0.6, 1.5), (1.3, -1.2, 0.6)
LEG_W = 1.3
L_FOOT, R_FOOT = (-1.45, 1.95), (1.3, -0.8)
FOOT_RX, FOOT_RY = 0.55, 0.85


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def arm_points(side, reach):
    """Shoulder to hand; `reach` < 1 stops short (sleeves), 1 is the wrist."""
    s, e, h = (R_SHOULDER, R_ELBOW, R_HAND) if side == "R" else (L_SHOULDER, L_ELBOW, L_HAND)
    if reach <= 0.5:
        return [s, lerp(s, e, reach * 2)]
    return [s, e, lerp(e, h, (reach - 0.5) * 2)]


def arm_segments(side, reach):
    """(points, width) of the upper arm and, past the elbow, the forearm."""
    p = arm_points(side, reach)
    segs = [(p[:2], UPPER_W)]
    if len(p) > 2:
        segs.append((p[1:], FORE_W))
    return segs


def arms(fill, reach, widen=0.0, decoration=""):
    out = ""
    for side in ("L", "R"):
        for p, w in arm_segments(side, reach):
            out += polyline(p, OUTLINE, w + widen + 2 * OW)
    for side in ("L", "R"):
        for p, w in arm_segments(side, reach):
            out += polyline(p, fill, w + widen)
    return out + decoration


def cuffs(colour, reach, widen):
    """A darker band at the sleeve ends."""
    out = ""
    for side in ("L", "R"):
        p, w = arm_segments(side, reach)[-1]
        a, b = p[-2], p[-1]
        out += polyline([lerp(a, b, 0.8), b], colour, w + widen - 0.04, cap="butt")
    return out


def torso_shape(fill, rx=TORSO_RX, ry=TORSO_RY, extra=""):
    return ellipse(0, 0, rx, ry, fill, extra=extra)


def clip_torso(cid, rx=TORSO_RX - 0.05, ry=TORSO_RY - 0.05):
    return f'<clipPath id="{cid}"><ellipse cx="0" cy="0" rx="{f(rx)}" ry="{f(ry)}"/></clipPath>'


# ------------------------------------------------------------- base body
def part_torso():
    body = torso_shape(SKIN)
    body += ellipse(0, -0.55, 1.9, 0.55, SKIN_DARK, stroke=None, extra='opacity="0.5"')
    body += arms(SKIN, 1.0)
    for h in (R_HAND, L_HAND):
        body += circle(h[0], h[1], HAND_R - 0.04, SKIN)
    return body, ""


def part_legs():
    out = ""
    for x, y0, y1 in (L_LEG, R_LEG):
        out += rect(x - LEG_W / 2, y0, x + LEG_W / 2, y1, SKIN, r=0.6)
    return out, ""


def part_foots():
    out = ""
    for x, y in (L_FOOT, R_FOOT):
        out += ellipse(x, y, FOOT_RX - 0.05, FOOT_RY - 0.05, SKIN)
        for i, dx in enumerate((-0.28, -0.1, 0.08, 0.26)):
            out += circle(x + dx, y + FOOT_RY - 0.22 - abs(dx) * 0.3, 0.09, SKIN_DARK, stroke=None)
    return out, ""


def part_head():
    cx, cy = HEAD_C
    out = ellipse(cx - HEAD_R, cy - 0.05, 0.26, 0.4, SKIN)
    out += ellipse(cx + HEAD_R, cy - 0.05, 0.26, 0.4, SKIN)
    out += circle(cx, cy, HEAD_R, SKIN)
    out += ellipse(cx, cy + HEAD_R - 0.02, 0.22, 0.28, SKIN)  # nose
    # hair covers the back and top of the head
    defs = f'<clipPath id="headclip"><circle cx="{f(cx)}" cy="{f(cy)}" r="{f(HEAD_R - OW / 2)}"/></clipPath>'
    out += group(circle(cx, cy - 0.28, HEAD_R - 0.02, HAIR, stroke=None) +
                 path(f"M{f(cx - 0.6)},{f(cy + 0.5)} Q{f(cx)},{f(cy + 0.9)} {f(cx + 0.6)},{f(cy + 0.5)}",
                      "none", stroke="#5a4231", sw=0.12),
                 'clip-path="url(#headclip)"')
    out += circle(cx, cy, HEAD_R, "none")
    return out, defs


# ------------------------------------------------------------- headgear
def part_healm():
    cx, cy = HEAD_C
    out = circle(cx, cy - 0.02, 1.45, "#2c4a78")
    out += circle(cx, cy - 0.02, 1.12, "#36598f", stroke="#1d3356", sw=0.09)
    out += path(f"M{f(cx - 0.75)},{f(cy + 0.55)} A0.95,0.95 0 0 1 {f(cx + 0.35)},{f(cy + 0.85)}",
                "none", stroke="#6d92c9", sw=0.18, extra='stroke-linecap="round"')
    out += rect(cx - 0.32, cy + 1.05, cx + 0.32, cy + 1.45, "#1b2233", r=0.08, sw=0.12)  # mount
    out += rect(cx - 0.55, cy - 1.5, cx + 0.55, cy - 1.2, "#1b2233", r=0.1, sw=0.1)  # strap buckle
    return out, ""


def part_hat1():
    """Baseball cap, sand colour, peak forward."""
    cx, cy = HEAD_C
    out = path(f"M{f(cx - 0.9)},{f(cy + 0.75)} Q{f(cx)},{f(cy + 2.15)} {f(cx + 0.9)},{f(cy + 0.75)} Z",
               SAND_DARK)
    out += circle(cx, cy - 0.05, 1.2, SAND)
    for a in (-60, 0, 60, 120, 180, 240):
        x = cx + 1.15 * math.sin(math.radians(a))
        y = cy - 0.05 + 1.15 * math.cos(math.radians(a))
        out += polyline([(cx, cy - 0.05), (x, y)], SAND_DARK, 0.07)
    out += circle(cx, cy - 0.05, 0.18, SAND_DARK, sw=0.08)
    return out, ""


def part_hat2():
    """Boonie hat in woodland camouflage."""
    cx, cy = HEAD_C
    defs = camo_pattern("camo_hat", seed=21)
    out = circle(cx, cy, 1.72, "url(#camo_hat)")
    out += circle(cx, cy, 1.72, "#000", stroke=None, extra='opacity="0.12"')
    out += circle(cx, cy, 1.12, "url(#camo_hat)", sw=0.14)
    out += circle(cx, cy, 1.42, "none", stroke="#2d3320", sw=0.06, extra='stroke-dasharray="0.16 0.12"')
    return out, defs


def part_police_hat():
    cx, cy = HEAD_C
    out = path(f"M{f(cx - 0.95)},{f(cy + 0.8)} Q{f(cx)},{f(cy + 1.95)} {f(cx + 0.95)},{f(cy + 0.8)} Z",
               "#0d0f14")
    out += path(f"M{f(cx - 0.55)},{f(cy + 1.3)} Q{f(cx)},{f(cy + 1.65)} {f(cx + 0.55)},{f(cy + 1.3)}",
                "none", stroke="#3a3f4c", sw=0.08)
    out += circle(cx, cy - 0.05, 1.38, POLICE_NAVY)
    out += circle(cx, cy - 0.05, 1.02, "#3b3a3e", stroke="#161618", sw=0.08)
    out += polygon([(cx, cy + 1.25), (cx + 0.25, cy + 0.95), (cx, cy + 0.62), (cx - 0.25, cy + 0.95)],
                   "#e6c14a", sw=0.09)
    return out, ""


def part_balaclava():
    cx, cy = HEAD_C
    out = circle(cx, cy, HEAD_R + 0.1, "#1e1f23")
    out += path(f"M{f(cx - 0.6)},{f(cy + 0.98)} Q{f(cx)},{f(cy + 1.22)} {f(cx + 0.6)},{f(cy + 0.98)}",
                "none", stroke=SKIN, sw=0.18, extra='stroke-linecap="round"')
    for i in range(-3, 4):
        out += polyline([(cx + i * 0.28, cy - 0.95 + abs(i) * 0.05), (cx + i * 0.22, cy + 0.6)],
                        "#34363c", 0.07)
    out += circle(cx, cy, HEAD_R + 0.1, "none")
    return out, ""


# ------------------------------------------------------------- clothes
def team_mark(reach, widen):
    """The Red team's mark: a bright red band round each upper arm and one across the back,
    readable on a soldier a few dozen pixels across."""
    out = ellipse(0, -0.75, 1.55, 0.42, TEAM_RED, sw=0.12)
    for side in ("L", "R"):
        p, w = arm_segments(side, reach)[0]
        a, b = p[0], p[1]
        out += polyline([lerp(a, b, 0.15), lerp(a, b, 0.85)], TEAM_RED, w + widen + 0.04,
                        cap="butt")
    return out


def shirt(fill, reach, dark, detail="", defs="", cuff=True, mark=False):
    widen = 0.12
    out = torso_shape(fill, rx=TORSO_RX + 0.06, ry=TORSO_RY + 0.05)
    out += detail
    out += arms(fill, reach, widen)
    for side in ("L", "R"):
        p = arm_points(side, reach)
        sx = 1 if side == "R" else -1
        out += polyline([(x + sx * 0.22, y) for x, y in p[:2]], dark, 0.16, extra='opacity="0.55"')
    if cuff:
        out += cuffs(dark, reach, widen)
    if mark:
        out += team_mark(reach, widen)
    return out, defs


def part_blue_shirt():
    d = ellipse(0, -0.5, 2.0, 0.6, BLUE_DARK, stroke=None, extra='opacity="0.55"')
    d += ellipse(-1.8, 0.3, 0.8, 0.55, BLUE_LIGHT, stroke=None, extra='opacity="0.45"')
    return shirt(BLUE, 0.76, BLUE_DARK, d)


def part_camo_shirt():
    defs = camo_pattern("camo_shirt", seed=5)
    d = ellipse(0, -0.5, 2.0, 0.6, "#000", stroke=None, extra='opacity="0.15"')
    return shirt("url(#camo_shirt)", 0.76, "#3f4629", d, defs, mark=True)


def part_shirt():
    d = ellipse(0, -0.5, 2.0, 0.6, "#9e9886", stroke=None, extra='opacity="0.5"')
    return shirt(TEE, 0.4, "#a9a393", d, mark=True)


def part_suit():
    d = ellipse(0, -0.45, 2.0, 0.6, "#1d1e23", stroke=None, extra='opacity="0.6"')
    d += polyline([(0, -1.55), (0, -0.7)], "#1b1c21", 0.08)  # back seam
    # shirt collar and tie, peeking out in front of the head
    d += polygon([(-0.55, 1.05), (0, 1.62), (0.55, 1.05)], WHITE_SHIRT, sw=0.1)
    d += polygon([(-0.13, 1.25), (0, 1.62), (0.13, 1.25)], TIE_RED, sw=0.06)
    d += polyline([(-0.55, 1.05), (-0.18, 1.5)], "#1b1c21", 0.12)
    d += polyline([(0.55, 1.05), (0.18, 1.5)], "#1b1c21", 0.12)
    return shirt(SUIT, 0.8, "#17181c", d, mark=True)


def part_police_shirt():
    d = ellipse(0, -0.5, 2.0, 0.6, "#6b665a", stroke=None, extra='opacity="0.55"')
    for x in (-2.25, 2.25):  # epaulettes
        d += rect(x - 0.28, -0.5, x + 0.28, 0.5, POLICE_NAVY, r=0.1, sw=0.08)
    return shirt(POLICE_SHIRT, 0.4, "#6b665a", d, mark=True)


def part_tactical_vest():
    defs = clip_torso("vestclip")
    inner = rect(-2.05, -1.7, 2.05, 1.7, NAVY, stroke=None)
    inner += polyline([(-2.05, -1.7), (-2.05, 1.7)], OUTLINE, 0.2)
    inner += polyline([(2.05, -1.7), (2.05, 1.7)], OUTLINE, 0.2)
    for y in (-0.9, -0.45, 0.0):  # webbing rows on the back
        inner += polyline([(-1.8, y), (1.8, y)], NAVY_DARK, 0.1)
    out = group(inner, 'clip-path="url(#vestclip)"')
    out += ellipse(0, 0, TORSO_RX - 0.05, TORSO_RY - 0.05, "none", sw=0.01, stroke=None)
    # shoulder straps
    for x in (-1.55, 1.55):
        out += rect(x - 0.35, -1.2, x + 0.35, 1.15, "#2f3f5d", r=0.15, sw=0.12)
    # magazine pouches in front
    for x0 in (-1.85, -1.25, 0.8, 1.4):
        out += rect(x0, 0.75, x0 + 0.52, 1.42, "#33456a", r=0.1, sw=0.11)
        out += rect(x0 + 0.08, 1.18, x0 + 0.44, 1.36, NAVY_DARK, r=0.05, stroke=None)
    # radio on the back left, with its antenna
    out += rect(-1.45, -1.25, -0.7, -0.65, "#1b2232", r=0.1, sw=0.1)
    out += polyline([(-1.3, -0.8), (-1.3, -0.2)], OUTLINE, 0.09)
    out += ellipse(0, 0, TORSO_RX - 0.05, TORSO_RY - 0.05, "none", sw=0.0, stroke=None)
    return out, defs


def part_bulletproof_vest():
    defs = clip_torso("bpclip")
    inner = rect(-2.2, -1.7, 2.2, 1.7, OLIVE_GREY, stroke=None)
    inner += polyline([(-2.2, -1.7), (-2.2, 1.7)], OUTLINE, 0.2)
    inner += polyline([(2.2, -1.7), (2.2, 1.7)], OUTLINE, 0.2)
    inner += rect(-1.5, -1.35, 1.5, -0.65, "#4d5142", r=0.15, stroke="#3a3d31", sw=0.08)
    out = group(inner, 'clip-path="url(#bpclip)"')
    for x in (-1.6, 1.6):
        out += rect(x - 0.4, -1.1, x + 0.4, 1.1, "#6a6f5c", r=0.18, sw=0.12)
    out += rect(-1.9, 0.85, -0.9, 1.4, "#6a6f5c", r=0.15, sw=0.1)
    out += rect(0.9, 0.85, 1.9, 1.4, "#6a6f5c", r=0.15, sw=0.1)
    return out, defs


LETTERS = {  # block letters on a 3 x 5 grid, (x0, y0, x1, y1) strokes
    "P": [(0, 0, 0, 4), (0, 4, 2, 4), (2, 4, 2, 2), (2, 2, 0, 2)],
    "O": [(0, 0, 0, 4), (0, 4, 2, 4), (2, 4, 2, 0), (2, 0, 0, 0)],
    "L": [(0, 4, 0, 0), (0, 0, 2, 0)],
    "I": [(1, 0, 1, 4)],
    "C": [(2, 4, 0, 4), (0, 4, 0, 0), (0, 0, 2, 0)],
    "E": [(2, 4, 0, 4), (0, 4, 0, 0), (0, 0, 2, 0), (0, 2, 1.6, 2)],
}


def block_text(text, x0, y0, h, colour, stroke_w):
    s = h / 4
    out = ""
    x = x0
    for ch in text:
        for a, b, c, d in LETTERS[ch]:
            out += polyline([(x + a * s, y0 + b * s), (x + c * s, y0 + d * s)], colour, stroke_w,
                            cap="square")
        x += 3 * s
    return out


def part_police_text():
    out = rect(-1.85, -1.52, 1.85, -1.02, POLICE_YELLOW, r=0.12, sw=0.12)
    h = 0.28
    w = 6 * 3 * (h / 4) - (h / 4)
    out += block_text("POLICE", -w / 2, -1.41, h, "#1b1c20", 0.075)
    return out, ""


def gloves(which, colour, knuckle):
    h = R_HAND if which == "R" else L_HAND
    out = circle(h[0], h[1], HAND_R + 0.04, colour)
    out += path(f"M{f(h[0] - 0.3)},{f(h[1] + 0.18)} Q{f(h[0])},{f(h[1] + 0.42)} {f(h[0] + 0.3)},{f(h[1] + 0.18)}",
                "none", stroke=knuckle, sw=0.14, extra='stroke-linecap="round"')
    return out, ""


def part_holster():
    """The holstered pistol's grip, showing out of the holster's mouth."""
    out = rect(2.5, -0.75, 2.95, -0.15, "#1c1d21", r=0.12, sw=0.14)
    for y in (-0.6, -0.45, -0.3):
        out += polyline([(2.6, y), (2.85, y)], "#3a3c43", 0.06)
    return out, ""


def part_holster_empty():
    out = rect(2.35, -1.45, 3.1, -0.25, "#2a2b30", r=0.22)
    out += rect(2.45, -0.5, 3.0, -0.3, "#111215", r=0.08, stroke=None)
    out += polyline([(2.35, -1.0), (3.1, -1.0)], "#444650", 0.09)
    return out, ""


# ------------------------------------------------------------- trousers and footwear
def trousers(fill, shade, y_front_trim=0.0, defs="", detail=None):
    out = ""
    for x, y0, y1 in (L_LEG, R_LEG):
        y1 = y1 + 0.12 - y_front_trim
        out += rect(x - LEG_W / 2 - 0.1, y0 - 0.1, x + LEG_W / 2 + 0.1, y1, fill, r=0.55)
        out += polyline([(x + 0.35, y0 + 0.3), (x + 0.35, y1 - 0.25)], shade, 0.12)
        if detail:
            out += detail(x, y0, y1)
    return out, defs


def part_blue_pants():
    return trousers(BLUE_DARK, "#1a3766")


def part_camo_pants():
    return trousers("url(#camo_pants)", "#3f4629", defs=camo_pattern("camo_pants", seed=11))


def part_sand_pants():
    return trousers(SAND, SAND_DARK)


def part_trousers():
    return trousers(TROUSERS, "#2a2c31")


def part_shorts():
    return trousers(KHAKI, "#7f6c43", y_front_trim=0.95)


def part_police_pants():
    return trousers(POLICE_NAVY, "#161618",
                    detail=lambda x, y0, y1: polyline([(x - 0.62, y0 + 0.2), (x - 0.62, y1 - 0.2)],
                                                      "#c7a53a", 0.1, cap="butt"))


def footwear(fill, sole, lace=None, toe=None, extra_rx=0.07, extra_ry=0.1):
    out = ""
    for x, y in (L_FOOT, R_FOOT):
        out += ellipse(x, y + 0.04, FOOT_RX + extra_rx, FOOT_RY + extra_ry, sole)
        out += ellipse(x, y + 0.02, FOOT_RX + extra_rx - 0.1, FOOT_RY + extra_ry - 0.12, fill, stroke=None)
        if toe:
            out += ellipse(x, y + FOOT_RY - 0.2, FOOT_RX - 0.12, 0.3, toe, stroke=None)
        if lace:
            for dy in (-0.25, 0.0, 0.25):
                out += polyline([(x - 0.2, y + dy), (x + 0.2, y + dy + 0.05)], lace, 0.07)
    return out, ""


def part_sand_boots():
    return footwear(SAND, "#6e5a3b", lace="#6e5a3b")


def part_blue_boots():
    return footwear("#22304d", "#111724", lace="#4a5d86")


def part_black_boots():
    return footwear("#202125", "#0b0c0e", lace="#45474f")


def part_police_boots():
    return footwear("#141519", "#050506", toe="#3d4250")


def part_sneakers1():
    return footwear("#e9e9e6", "#8e8f94", lace="#9a9ca3", toe="#d0d1d4")


def part_sneakers2():
    return footwear("#b9382f", "#f0efe9", lace="#f0efe9", toe="#8f2a23")


# ------------------------------------------------------------- weapons
def rifle1():
    x = WEAPON_X
    out = rect(x - 0.3, -0.95, x + 0.3, 0.45, "#2d2f35", r=0.14)              # stock
    out += rect(x - 0.31, 0.4, x + 0.31, 2.25, GUNMETAL)                        # receiver
    out += rect(x - 0.26, 1.45, x + 0.26, 2.15, "#15161a", r=0.08, sw=0.1)      # optic
    out += circle(x, 2.07, 0.12, "#5aa0d8", stroke=None)                        # lens glint
    out += rect(x - 0.29, 2.2, x + 0.29, 3.2, "#33363d", r=0.06)               # handguard
    for y in (2.45, 2.7, 2.95):
        out += polyline([(x - 0.16, y), (x + 0.16, y)], "#1a1b1f", 0.07)
    out += polyline([(x + 0.12, 0.55), (x + 0.12, 1.35)], GUNMETAL_LIGHT, 0.1)   # top rail glint
    out += polyline([(x + 0.12, 2.3), (x + 0.12, 3.1)], GUNMETAL_LIGHT, 0.08)
    out += rect(x - 0.12, 3.15, x + 0.12, 3.4, GUNMETAL)                        # barrel
    out += rect(x - 0.17, 3.3, x + 0.17, 3.55, "#1b1c20", r=0.04, sw=0.12)      # muzzle device
    return out, "", (x, 3.55)


def rifle1_silencer():
    x = WEAPON_X
    out = rect(x - 0.23, 3.35, x + 0.23, 3.86, "#3a3d44", r=0.08)
    out += polyline([(x - 0.2, 3.6), (x + 0.2, 3.6)], "#24262b", 0.06)
    return out, "", (x, 3.86)


def rifle2():
    x = WEAPON_X
    out = path(f"M{f(x - 0.26)},{f(-0.95)} L{f(x + 0.26)},{f(-0.95)} L{f(x + 0.22)},{f(0.45)} "
               f"L{f(x - 0.22)},{f(0.45)} Z", WOOD)                               # wooden stock
    out += polyline([(x - 0.05, -0.8), (x - 0.05, 0.3)], WOOD_DARK, 0.08)
    out += rect(x - 0.29, 0.4, x + 0.29, 2.1, "#2b2c30")                       # receiver
    out += polyline([(x + 0.02, 0.55), (x + 0.02, 1.95)], "#47494f", 0.1)
    out += rect(x - 0.27, 2.05, x + 0.27, 2.95, WOOD, r=0.1)                   # handguard
    out += polyline([(x - 0.08, 2.2), (x - 0.08, 2.8)], WOOD_DARK, 0.08)
    out += rect(x - 0.1, 2.9, x + 0.1, 3.5, GUNMETAL)                           # barrel
    out += rect(x - 0.15, 3.2, x + 0.15, 3.32, GUNMETAL, sw=0.1)                # front sight
    return out, "", (x, 3.5)


def rifle2_silencer():
    x = WEAPON_X
    out = rect(x - 0.22, 3.35, x + 0.22, 3.86, "#2f3137", r=0.08)
    out += polyline([(x - 0.19, 3.6), (x + 0.19, 3.6)], "#1c1d21", 0.06)
    return out, "", (x, 3.86)


def pistol():
    x = WEAPON_X
    out = rect(x - 0.24, 1.4, x + 0.24, 2.8, "#2a2c31", r=0.08)                # slide
    for y in (1.55, 1.7, 1.85):
        out += polyline([(x - 0.14, y), (x + 0.14, y)], "#17181b", 0.05)
    out += rect(x - 0.06, 2.0, x + 0.06, 2.72, GUNMETAL_LIGHT, stroke=None)    # rib
    out += rect(x - 0.1, 2.68, x + 0.1, 2.8, "#101114", stroke=None)           # muzzle
    return out, "", (x, 2.8)


def pistol_silencer():
    x = WEAPON_X
    out = rect(x - 0.19, 2.72, x + 0.19, 3.6, "#3a3d44", r=0.08)
    out += polyline([(x - 0.16, 3.0), (x + 0.16, 3.0)], "#24262b", 0.06)
    out += polyline([(x - 0.16, 3.3), (x + 0.16, 3.3)], "#24262b", 0.06)
    return out, "", (x, 3.6)


def part_shield():
    """Ballistic shield in the left hand, seen from above as a thick curved slab."""
    cx, cy, r = -1.0, -1.2, 4.35  # centre of curvature behind the soldier
    a0, a1 = math.radians(112), math.radians(70)

    def arc_pts(rad, n=14):
        return [(cx + rad * math.cos(a0 + (a1 - a0) * i / n), cy + rad * math.sin(a0 + (a1 - a0) * i / n))
                for i in range(n + 1)]

    outer, inner = arc_pts(r + 0.3), arc_pts(r - 0.3)
    out = polygon(outer + inner[::-1], "#3c4250", sw=0.22)
    mid = arc_pts(r + 0.05)
    out += polyline(mid[2:-2], "#586074", 0.16)
    vp = arc_pts(r + 0.32, 30)[12:19]  # viewport window, on the outer face
    out += polyline(vp, "#8fc4e6", 0.14, cap="butt")
    out += polygon([(L_HAND[0] - 0.2, L_HAND[1] - 0.1), (L_HAND[0] + 0.2, L_HAND[1] - 0.1),
                    (L_HAND[0] + 0.1, L_HAND[1] + 0.45), (L_HAND[0] - 0.1, L_HAND[1] + 0.45)],
                   "#22252c", sw=0.1)  # grip
    return out, ""


# ------------------------------------------------------------- muzzle flashes
def flash(length, width, seed=1):
    """A muzzle flash pointing +y, its base (the pivot) at y = 0: a forward
    spike, two side prongs and a hot core."""
    rng = random.Random(seed)
    half = [(0.18, 0.0), (0.5, 0.22), (0.24, 0.3), (0.4, 0.56), (0.14, 0.55)]
    right = [(x * width * rng.uniform(0.9, 1.1), y * length * rng.uniform(0.92, 1.08)) for x, y in half]
    ring = right + [(0, length)] + [(-x, y) for x, y in reversed(right)]
    core = [(x * 0.55, y * 0.6) for x, y in ring]
    out = polygon(ring, "#ffb23a", stroke="#c8421b", sw=0.12)
    out += polygon(core, "#fff3a8", stroke=None)
    out += ellipse(0, 0.22, width * 0.13, length * 0.16, "#ffffff", stroke=None)
    return out


PARTS = {
    "Healm": part_healm, "Hat2": part_hat2, "Hat1": part_hat1, "Police_Hat": part_police_hat,
    "Balaclava": part_balaclava, "Head": part_head,
    "Shield": part_shield,
    "Tactical_Vest": part_tactical_vest, "Police_text": part_police_text,
    "Bulletproof_Vest": part_bulletproof_vest,
    "Blue_Shirt": part_blue_shirt, "Camo_Shirt": part_camo_shirt, "Shirt": part_shirt,
    "Suit": part_suit, "Police_Shirt": part_police_shirt,
    "Gloves2": lambda: gloves("R", "#8a7650", "#5f5035"),
    "Gloves2_Dop": lambda: gloves("L", "#8a7650", "#5f5035"),
    "Gloves1": lambda: gloves("R", "#363c4a", "#8a95ad"),
    "Gloves1_Dop": lambda: gloves("L", "#363c4a", "#8a95ad"),
    "Torso": part_torso, "Holster": part_holster, "Holster_empty": part_holster_empty,
    "Blue_pants": part_blue_pants, "Camo_pants": part_camo_pants, "Sand_pants": part_sand_pants,
    "Trousers": part_trousers, "Shorts": part_shorts, "Police_Pants": part_police_pants,
    "Sand_boots": part_sand_boots, "Blue_boots": part_blue_boots, "Black_boots": part_black_boots,
    "Legs": part_legs,
    "Sneakers2": part_sneakers2, "Sneakers1": part_sneakers1, "Police_Boots": part_police_boots,
    "Foots": part_foots,
}

WEAPONS = {
    "Rifle2": rifle2, "Rifle2_Silencer": rifle2_silencer,
    "Rifle1": rifle1, "Rifle1_Silencer": rifle1_silencer,
    "Pistol": pistol, "Pistol_Silencer": pistol_silencer,
}

# The corpse drawing orders are also the living layering.

# Which Outfits switch shows which sprite objects.
SWITCH_OBJECTS = {
    "HelmON": ["Healm"], "Gloves2ON": ["Gloves2", "Gloves2_Dop"],
    "Gloves1ON": ["Gloves1", "Gloves1_Dop"], "HolsterON": ["Holster", "Holster_empty"],
}
for _n in SORTING_ORDER:
    if _n not in ("Healm", "Gloves2", "Gloves2_Dop", "Gloves1", "Gloves1_Dop", "Holster",
                  "Holster_empty") and not _n.endswith("_Silencer"):
        SWITCH_OBJECTS[_n + "ON"] = [_n]


def generate(save):
    for name, fn in PARTS.items():
        body, defs = fn()
        save("soldier", name, world_svg(CANVAS, CANVAS, body, defs=defs))
    for name, fn in WEAPONS.items():
        body, defs, muzzle = fn()
        save("soldier", name, world_svg(CANVAS, CANVAS, body, defs=defs), muzzle=list(muzzle))
    for name, (length, width, seed) in {"Rifle1_flash": (2.2, 1.5, 3), "Rifle2_flash": (2.4, 1.7, 4),
                                        "Pistol_flash": (1.5, 1.1, 5)}.items():
        h = length + 0.3
        w = width + 0.4
        save("soldier", name,
             world_svg(w, h, flash(length, width, seed=seed), center=(0, h / 2 - 0.15)),
             pivot=[0.5, 0.15 / h])
