"""Interface sprites, in screen pixels (y down): HUD bars and icons, HUD
buttons, on-screen sticks, the objectives panel, menu buttons, the main
menu background, the title and the mouse cursor."""

from artlib import *  # noqa: F401,F403
import art_soldier
import looks

FONT = "DejaVu Sans"


def soldier_group(look, x, y, scale, angle):
    """A whole soldier in one look as an SVG group at screen (x, y), scale in
    pixels per unit, angle in degrees clockwise on screen (0 = facing up)."""
    objects = [o for s in looks.in_hand(look) for o in art_soldier.SWITCH_OBJECTS[s]]
    objects.sort(key=lambda o: art_soldier.SORTING_ORDER[o])
    defs, body = "", ""
    table = dict(art_soldier.PARTS)
    table.update({k: (lambda fn=v: fn()[:2]) for k, v in art_soldier.WEAPONS.items()})
    for o in objects:
        b, d = table[o]()
        body += b
        defs += d
    shadow = ellipse(0.3, -0.3, 3.1, 2.0, "#000", stroke=None, extra='opacity="0.35"')
    return defs, (f'<g transform="translate({f(x)},{f(y)}) rotate({f(angle)}) scale({f(scale)},{f(-scale)})">'
                  f"{shadow}{body}</g>")


# ------------------------------------------------------------- HUD
def bar_frame(w, h, icon=""):
    body = rect(1.5, 1.5, w - 1.5, h - 1.5, UI_DARK, r=h / 2 - 2, stroke="#0a0c10", sw=3,
                extra='fill-opacity="0.8"')
    body += rect(4.5, 4.5, w - 4.5, h - 4.5, "none", r=h / 2 - 5, stroke=UI_EDGE, sw=2, extra='stroke-opacity="0.8"')
    return screen_svg(w, h, body + icon)


def bar_fill(w, h, top, bottom, pid, segments=0):
    defs = (f'<linearGradient id="{pid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')
    body = rect(0, 0, w, h, f"url(#{pid})", r=h / 2 - 1, stroke=None)
    body += rect(3, 2, w - 3, h * 0.38, "#ffffff", r=h * 0.18, stroke=None, extra='opacity="0.25"')
    for i in range(1, segments):
        x = w * i / segments
        body += f'<line x1="{f(x)}" y1="1" x2="{f(x)}" y2="{h - 1}" stroke="#000" stroke-opacity="0.35" stroke-width="2"/>'
    return screen_svg(w, h, body, defs)


def icon_life():
    body = circle(32, 32, 28, UI_DARK, stroke=UI_EDGE, sw=3, extra='fill-opacity="0.85"')
    body += polygon([(26, 12), (38, 12), (38, 26), (52, 26), (52, 38), (38, 38), (38, 52), (26, 52), (26, 38),
                     (12, 38), (12, 26), (26, 26)], LIFE_RED, stroke="#200", sw=3)
    return screen_svg(64, 64, body)


def icon_grenade():
    body = ellipse(30, 38, 17, 20, "#5a6838", stroke=OUTLINE, sw=4)
    body += f'<path d="M17,38 H43 M24,20 V56 M36,20 V56" stroke="#3a4424" stroke-width="3" fill="none"/>'
    body += rect(22, 10, 38, 20, "#7c8087", r=2, stroke=OUTLINE, sw=3)
    body += path("M37,14 Q52,14 50,34", "none", stroke=OUTLINE, sw=7)
    body += path("M37,14 Q52,14 50,34", "none", stroke="#a2a6ad", sw=3)
    body += circle(18, 12, 6, "none", stroke=OUTLINE, sw=5) + circle(18, 12, 6, "none", stroke="#c9ccd2", sw=2)
    body += ellipse(24, 32, 4, 6, "#8fa060", stroke=None, extra='opacity="0.8"')
    return screen_svg(64, 64, body)


def cartridge(x, y, s):
    return (rect(x - 5 * s, y - 4 * s, x + 5 * s, y + 22 * s, BRASS, r=2 * s, stroke=OUTLINE, sw=3) +
            path(f"M{f(x - 5 * s)},{f(y - 4 * s)} Q{f(x)},{f(y - 22 * s)} {f(x + 5 * s)},{f(y - 4 * s)} Z",
                 "#b87333", stroke=OUTLINE, sw=3) +
            rect(x - 3 * s, y, x - 1 * s, y + 18 * s, "#f3d27a", stroke=None))


def icon_ammo():
    body = cartridge(18, 30, 1.0) + cartridge(32, 26, 1.0) + cartridge(46, 30, 1.0)
    return screen_svg(64, 64, body)


def icon_rifle():
    body = path("M6,30 L20,24 L62,24 L62,20 L74,20 L74,24 L90,24 L90,29 L74,29 L70,33 L52,33 L48,44 L40,44 "
                "L42,33 L30,33 L22,40 L8,40 Z", "#30333a", stroke=OUTLINE, sw=3)
    body += rect(44, 14, 60, 20, "#1b1c20", r=2, stroke=OUTLINE, sw=2)
    return screen_svg(96, 48, body)


def icon_pistol():
    body = path("M8,14 L56,14 L56,24 L30,24 L26,40 L14,40 L18,24 L8,24 Z", "#30333a", stroke=OUTLINE, sw=3)
    body += rect(12, 16, 52, 19, "#50545c", stroke=None)
    return screen_svg(64, 48, body)


def hud_button(symbol):
    body = rect(4, 4, 92, 92, UI_PANEL, r=18, stroke="#0a0c10", sw=4, extra='fill-opacity="0.88"')
    body += rect(9, 9, 87, 87, "none", r=14, stroke=UI_EDGE, sw=2, extra='stroke-opacity="0.7"')
    light = UI_LIGHT
    if symbol == "pause":
        body += rect(31, 28, 43, 68, light, r=3, stroke=OUTLINE, sw=3) + rect(53, 28, 65, 68, light, r=3,
                                                                                stroke=OUTLINE, sw=3)
    elif symbol == "play":
        body += polygon([(36, 26), (70, 48), (36, 70)], light, stroke=OUTLINE, sw=3)
    elif symbol == "restart":
        body += path("M64,40 A18,18 0 1 0 66,55", "none", stroke=OUTLINE, sw=12,
                     extra='stroke-linecap="round"')
        body += path("M64,40 A18,18 0 1 0 66,55", "none", stroke=light, sw=6, extra='stroke-linecap="round"')
        body += polygon([(56, 38), (72, 24), (74, 44)], light, stroke=OUTLINE, sw=3)
    elif symbol == "menu":
        for y in (32, 48, 64):
            body += rect(26, y - 5, 70, y + 5, light, r=4, stroke=OUTLINE, sw=3)
    return screen_svg(96, 96, body)


def touch_button(symbol):
    """A 128 px touch button: a round plate with a picture of what it does."""
    body = circle(64, 64, 58, UI_PANEL, stroke="#0a0c10", sw=5, extra='fill-opacity="0.86"')
    body += circle(64, 64, 51, "none", stroke=UI_EDGE, sw=2.5, extra='stroke-opacity="0.75"')
    light = UI_LIGHT
    if symbol == "raise":
        # the rifle brought up to the shoulder, under a crosshair
        body += circle(64, 46, 17, "none", stroke=OUTLINE, sw=8) + circle(64, 46, 17, "none", stroke=light, sw=4)
        for x0, y0, x1, y1 in ((64, 22, 64, 34), (64, 58, 64, 70), (40, 46, 52, 46), (76, 46, 88, 46)):
            body += polyline([(x0, y0), (x1, y1)], OUTLINE, 8) + polyline([(x0, y0), (x1, y1)], light, 4)
        body += path("M30,92 L44,84 L92,84 L92,80 L100,80 L100,92 L70,92 L64,100 L50,100 L52,92 Z",
                     "#3a3f48", stroke=OUTLINE, sw=3)
    elif symbol == "reload":
        # a magazine inside a turning arrow
        body += path("M56,46 L74,46 L78,86 L60,86 Z", BRASS, stroke=OUTLINE, sw=3.5)
        body += rect(58, 40, 72, 48, "#d9b45a", r=2, stroke=OUTLINE, sw=3)
        arc = "M92,52 A30,30 0 1 1 84,38"
        body += path(arc, "none", stroke=OUTLINE, sw=11, extra='stroke-linecap="round"')
        body += path(arc, "none", stroke=light, sw=5, extra='stroke-linecap="round"')
        body += polygon([(74, 30), (98, 28), (92, 52)], light, stroke=OUTLINE, sw=3)
    elif symbol == "change":
        # rifle above, pistol below, swapped by two arrows
        body += path("M26,44 L36,40 L72,40 L72,37 L80,37 L80,40 L96,40 L96,45 L80,45 L76,48 L56,48 L53,56 "
                     "L46,56 L48,48 L38,48 L32,53 L26,53 Z", "#3a3f48", stroke=OUTLINE, sw=3)
        body += path("M52,74 L84,74 L84,81 L66,81 L63,94 L55,94 L58,81 L52,81 Z", "#3a3f48", stroke=OUTLINE, sw=3)
        for d in ("M98,56 Q106,70 96,84", "M32,86 Q22,72 30,60"):
            body += path(d, "none", stroke=OUTLINE, sw=9, extra='stroke-linecap="round"')
            body += path(d, "none", stroke=light, sw=4, extra='stroke-linecap="round"')
        body += polygon([(88, 80), (102, 90), (100, 74)], light, stroke=OUTLINE, sw=2.5)
        body += polygon([(38, 64), (24, 54), (26, 70)], light, stroke=OUTLINE, sw=2.5)
    elif symbol == "grenade":
        body += ellipse(60, 72, 22, 26, "#5a6838", stroke=OUTLINE, sw=4)
        body += '<path d="M42,72 H78 M52,48 V96 M68,48 V96" stroke="#3a4424" stroke-width="3" fill="none"/>'
        body += rect(50, 36, 70, 48, "#7c8087", r=2, stroke=OUTLINE, sw=3)
        body += path("M69,40 Q88,40 86,64", "none", stroke=OUTLINE, sw=8)
        body += path("M69,40 Q88,40 86,64", "none", stroke="#a2a6ad", sw=3.5)
        body += circle(44, 36, 8, "none", stroke=OUTLINE, sw=6) + circle(44, 36, 8, "none", stroke="#c9ccd2", sw=2.5)
    return screen_svg(128, 128, body)


def stick_base():
    defs = ('<radialGradient id="sb"><stop offset="0.6" stop-color="#0d1117" stop-opacity="0.15"/>'
            '<stop offset="1" stop-color="#0d1117" stop-opacity="0.45"/></radialGradient>')
    body = circle(128, 128, 122, "url(#sb)", stroke=UI_EDGE, sw=4, extra='stroke-opacity="0.7"')
    body += circle(128, 128, 78, "none", stroke=UI_EDGE, sw=2, extra='stroke-opacity="0.3" stroke-dasharray="6 8"')
    for a in (0, 90, 180, 270):
        body += group(polygon([(128, 16), (144, 34), (112, 34)], UI_LIGHT, stroke=None, extra='opacity="0.55"'),
                      f'transform="rotate({a} 128 128)"')
    return screen_svg(256, 256, body, defs)


def stick_knob():
    defs = ('<radialGradient id="kn" cx="0.4" cy="0.35"><stop offset="0" stop-color="#d7dde8"/>'
            '<stop offset="1" stop-color="#6f7c92"/></radialGradient>')
    body = circle(56, 56, 50, "url(#kn)", stroke="#0d1117", sw=5, extra='fill-opacity="0.85"')
    body += circle(56, 56, 30, "none", stroke="#2b3342", sw=3, extra='stroke-opacity="0.5"')
    return screen_svg(112, 112, body, defs)


def panel_objectives():
    w, h = 520, 168
    body = rect(3, 3, w - 3, h - 3, UI_DARK, r=14, stroke="#0a0c10", sw=4, extra='fill-opacity="0.78"')
    body += rect(8, 8, w - 8, h - 8, "none", r=10, stroke=UI_EDGE, sw=2, extra='stroke-opacity="0.5"')
    body += rect(8, 8, 20, h - 8, UI_ACCENT, r=5, stroke=None, extra='opacity="0.9"')
    return screen_svg(w, h, body)


def menu_button(state):
    w, h = 360, 96
    top, bottom, edge = {"normal": ("#2c3546", "#1b2130", UI_EDGE),
                         "hover": ("#3a465c", "#242c3e", UI_ACCENT),
                         "pressed": ("#151a25", "#202838", UI_ACCENT),
                         "disabled": ("#262a31", "#1e2126", "#4a505b")}[state]
    defs = (f'<linearGradient id="mb" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')
    body = rect(4, 4, w - 4, h - 4, "url(#mb)", r=16, stroke="#07090c", sw=5)
    body += rect(10, 10, w - 10, h - 10, "none", r=11, stroke=edge, sw=2.5, extra='stroke-opacity="0.85"')
    if state != "disabled":
        body += rect(22, 14, w - 22, 40, "#ffffff", r=10, stroke=None,
                     extra=f'opacity="{0.04 if state == "pressed" else 0.08}"')
        for x in (26, w - 26):
            body += polygon([(x, 36), (x + (8 if x < w / 2 else -8), 48), (x, 60)], edge, stroke=None,
                            extra='opacity="0.8"')
    return screen_svg(w, h, body, defs)


def cursor():
    body = circle(16, 16, 10, "none", stroke=OUTLINE, sw=4.5)
    body += circle(16, 16, 10, "none", stroke="#ffffff", sw=2)
    for x1, y1, x2, y2 in ((16, 1, 16, 9), (16, 23, 16, 31), (1, 16, 9, 16), (23, 16, 31, 16)):
        body += f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{OUTLINE}" stroke-width="4.5" stroke-linecap="round"/>'
        body += f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="#ffffff" stroke-width="2" stroke-linecap="round"/>'
    body += circle(16, 16, 2, "#ff4a3d", stroke=OUTLINE, sw=1)
    return screen_svg(32, 32, body)


def title():
    w, h = 900, 200
    text = (f'font-family="{FONT}" font-weight="bold" font-size="124" text-anchor="middle" '
            f'letter-spacing="6"')
    body = f'<text x="454" y="162" {text} fill="#000" fill-opacity="0.5">TARVOLIN</text>'
    body += f'<text x="450" y="156" {text} fill="{UI_LIGHT}" stroke="{OUTLINE}" stroke-width="6" paint-order="stroke">TARVOLIN</text>'
    body += rect(120, 176, 780, 184, UI_ACCENT, r=4, stroke=None)
    return screen_svg(w, h, body)


# ------------------------------------------------------------- menu background
def menu_background():
    W, H = 1280, 720
    rng = random.Random(2024)
    defs = ('<linearGradient id="bg" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#141a24"/>'
            '<stop offset="1" stop-color="#0b0e14"/></linearGradient>'
            '<radialGradient id="vig" cx="0.5" cy="0.5" r="0.75"><stop offset="0.55" stop-color="#000" stop-opacity="0"/>'
            '<stop offset="1" stop-color="#000" stop-opacity="0.75"/></radialGradient>'
            '<radialGradient id="lamp" cx="380" cy="420" r="700" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="#fff1c9" stop-opacity="0.30"/>'
            '<stop offset="0.9" stop-color="#fff1c9" stop-opacity="0.08"/>'
            '<stop offset="1" stop-color="#fff1c9" stop-opacity="0"/></radialGradient>'
            '<radialGradient id="redeye"><stop offset="0" stop-color="#ff4a3d" stop-opacity="0.28"/>'
            '<stop offset="1" stop-color="#ff4a3d" stop-opacity="0"/></radialGradient>'
            '<pattern id="planks" patternUnits="userSpaceOnUse" width="48" height="300">'
            '<rect width="48" height="300" fill="#2a241e"/><rect width="2" height="300" fill="#1a1612"/>'
            '<rect y="120" width="48" height="2" fill="#1a1612"/></pattern>')
    body = f'<rect width="{W}" height="{H}" fill="url(#bg)"/>'
    # the building: wooden floor inside, walls as a floor plan
    body += '<rect x="80" y="60" width="760" height="600" fill="url(#planks)" opacity="0.55"/>'
    for x in range(0, W, 40):
        body += f'<line x1="{x}" y1="0" x2="{x}" y2="{H}" stroke="#1e2a3c" stroke-width="1"/>'
    for y in range(0, H, 40):
        body += f'<line x1="0" y1="{y}" x2="{W}" y2="{y}" stroke="#1e2a3c" stroke-width="1"/>'
    walls = [(80, 60, 840, 60), (80, 60, 80, 660), (80, 660, 520, 660), (620, 660, 840, 660),
             (840, 60, 840, 300), (840, 400, 840, 660), (460, 60, 460, 250), (80, 460, 240, 460)]
    for x1, y1, x2, y2 in walls:
        body += (f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="#07090d" stroke-width="26" '
                 f'stroke-linecap="square"/>'
                 f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="#3d4452" stroke-width="18" '
                 f'stroke-linecap="square"/>')
    # a door swung open
    body += '<line x1="840" y1="300" x2="910" y2="360" stroke="#07090d" stroke-width="14" stroke-linecap="round"/>'
    body += '<line x1="840" y1="300" x2="910" y2="360" stroke="#8a5a33" stroke-width="8" stroke-linecap="round"/>'
    body += '<path d="M840,400 A100,100 0 0 0 910,360" fill="none" stroke="#8a5a33" stroke-width="2" stroke-dasharray="6 6" opacity="0.6"/>'
    # crates and a table
    for cx, cy, a in ((150, 130, 8), (205, 180, -5), (700, 560, 14), (760, 120, 3)):
        s = 46
        body += (f'<g transform="translate({cx},{cy}) rotate({a})"><rect x="{-s}" y="{-s}" width="{2 * s}" height="{2 * s}" '
                 f'rx="4" fill="#7a5430" stroke="#07090d" stroke-width="6"/>'
                 f'<path d="M{-s + 8},{-s + 8} L{s - 8},{s - 8} M{s - 8},{-s + 8} L{-s + 8},{s - 8}" stroke="#a27445" '
                 f'stroke-width="9"/><rect x="{-s + 6}" y="{-s + 6}" width="{2 * s - 12}" height="{2 * s - 12}" '
                 f'fill="none" stroke="#a27445" stroke-width="6"/></g>')
    body += ('<g transform="translate(640,200) rotate(-3)"><rect x="-90" y="-45" width="180" height="90" rx="8" '
             'fill="#6e4a2a" stroke="#07090d" stroke-width="6"/><rect x="-50" y="-30" width="70" height="52" '
             'fill="#d6cca6" stroke="#07090d" stroke-width="3" transform="rotate(-8)"/></g>')
    # the patrol route of the guards, dashed, with its points
    route = [(1010, 140), (1180, 220), (1150, 520), (960, 610), (900, 470)]
    d = "M" + " L".join(f"{x},{y}" for x, y in route) + " Z"
    body += f'<path d="{d}" fill="none" stroke="#d8332b" stroke-width="3" stroke-dasharray="12 10" opacity="0.55"/>'
    for x, y in route:
        body += circle(x, y, 7, "#d8332b", stroke="#07090d", sw=3, extra='opacity="0.8"')
    # extraction point, outside
    body += ('<g transform="translate(1130,640)"><circle r="60" fill="#7be07b" fill-opacity="0.1" '
             'stroke="#9cf29c" stroke-opacity="0.6" stroke-width="5" stroke-dasharray="18 12"/>'
             '<circle r="18" fill="none" stroke="#9cf29c" stroke-opacity="0.5" stroke-width="4"/></g>')
    # light of the player's view, then soldiers
    body += '<path d="M380,420 L708.6,-198 A700,700 0 0 1 1079.6,395.6 Z" fill="url(#lamp)"/>'
    body += '<circle cx="1040" cy="300" r="130" fill="url(#redeye)"/>'
    body += '<circle cx="1100" cy="500" r="120" fill="url(#redeye)"/>'
    d1, g1 = soldier_group("player", 380, 420, 22, 58)
    d2, g2 = soldier_group("camo", 1040, 300, 14, -115)
    d3, g3 = soldier_group("balaclava", 1100, 500, 14, -80)
    defs += d1 + d2 + d3
    body += g2 + g3 + g1
    # bullet tracers and shells
    for i in range(3):
        x, y = 520 + i * 140, 330 - i * 88
        body += (f'<line x1="{x}" y1="{y}" x2="{x + 50}" y2="{y - 31}" stroke="#ffe27a" stroke-width="5" '
                 f'stroke-linecap="round" opacity="{0.9 - i * 0.25}"/>')
    for _ in range(6):
        x, y = 340 + rng.uniform(-60, 40), 470 + rng.uniform(0, 70)
        body += (f'<rect x="{f(x)}" y="{f(y)}" width="5" height="12" rx="2" fill="{BRASS}" stroke="#07090d" '
                 f'stroke-width="1.5" transform="rotate({f(rng.uniform(0, 180))} {f(x)} {f(y)})"/>')
    body += f'<rect width="{W}" height="{H}" fill="url(#vig)"/>'
    return screen_svg(W, H, body, defs)


def generate(save):
    ui = dict(ppu=1)
    save("ui", "life_bar_frame", bar_frame(320, 40), **ui)
    save("ui", "life_bar_fill", bar_fill(304, 24, "#7ee06f", "#3f9a37", "lf"), **ui)
    save("ui", "mag_bar_frame", bar_frame(240, 28), **ui)
    save("ui", "mag_bar_fill", bar_fill(226, 14, "#f3d27a", "#b8862c", "mf", segments=10), **ui)
    save("ui", "icon_life", icon_life(), **ui)
    save("ui", "icon_grenade", icon_grenade(), **ui)
    save("ui", "icon_ammo", icon_ammo(), **ui)
    save("ui", "icon_rifle", icon_rifle(), **ui)
    save("ui", "icon_pistol", icon_pistol(), **ui)
    for name in ("pause", "play", "restart", "menu"):
        save("ui", f"btn_{name}", hud_button(name), **ui)
    for name in ("raise", "reload", "change", "grenade"):
        save("ui", f"touch_{name}", touch_button(name), **ui)
    save("ui", "stick_base", stick_base(), **ui)
    save("ui", "stick_knob", stick_knob(), **ui)
    save("ui", "panel_objectives", panel_objectives(), **ui)
    for state in ("normal", "hover", "pressed", "disabled"):
        save("ui", f"menu_button_{state}", menu_button(state), **ui)
    save("ui", "menu_background", menu_background(), **ui)
    save("ui", "title", title(), **ui)
    save("ui", "cursor", cursor(), ppu=1, hotspot=[16, 16])
