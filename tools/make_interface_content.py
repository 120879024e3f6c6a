#!/usr/bin/env python3
"""Writes the interface templates and the main menu scene.

  assets/prefabs/hud.json                the heads-up display with pause (UI_menu, tag GameController)
  assets/prefabs/objectives_panel.json   the objectives panel an extraction zone drives
  assets/prefabs/level_end_panel.json    a level's success object: the count-down back to the menu
  assets/prefabs/options_menu.json       the options screen: volumes, fullscreen, scheme, controls
  assets/prefabs/menu_camera.json        the main menu's camera
  assets/maps/Menu.tmj, layer interface  the main menu: new game, continue, missions, the demo, exit,
                                         the debrief of the last level and the missions screen; the
                                         world behind it is the map's other layers, drawn in Tiled

Sizes and offsets are pixels of the 1280x720 reference screen (see UiRect).
Run from the repository root: tools/make_interface_content.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ASSETS = os.path.join(ROOT, "assets")
UI = "sprites/ui/"
WHITE = [1, 1, 1, 1]
GREY = [0.55, 0.57, 0.6, 1]
AMBER = [1, 0.82, 0.3, 1]
# The player's texts: a label names its key in the English table (assets/lang/en.json) and carries
# the English text beside it for the reader of the file; the game shows the player's language.
with open(os.path.join(ASSETS, "lang", "en.json"), encoding="utf-8") as table:
    TEXTS = json.load(table)["texts"]


def rect(anchor, offset, size):
    return {"type": "UiRect", "fields": {"anchor": anchor, "offset": offset, "size": size}}


def cover_rect(size):
    """A rect at the centre that grows, keeping its proportions, to cover any window shape."""
    return {"type": "UiRect", "fields": {"anchor": "Center", "offset": [0, 0], "size": size, "cover": True}}


def page_rect(size=(1280, 720)):
    """A page of a screen at the centre: it shrinks, with all it holds, to fit any window and any
    interface scale, and never grows."""
    return {"type": "UiRect", "fields": {"anchor": "Center", "offset": [0, 0], "size": list(size), "fit": True}}


def image(picture=None, color=None, **extra):
    fields = dict(extra)
    if picture:
        fields["sprite"] = UI + picture
    if color:
        fields["color"] = color
    return {"type": "UiImage", "fields": fields}


def text(value, size=24, color=WHITE, alignment="Left", enabled=True):
    """A label of `value`: a key of the text table, or a literal (numbers, "")."""
    fields = {"text": TEXTS.get(value, value), "fontSize": size, "color": color, "alignment": alignment}
    if value in TEXTS:
        fields["key"] = value
    entry = {"type": "UiText", "fields": fields}
    if not enabled:
        entry["enabled"] = False
    return entry


def node(name, components, children=None, active=True):
    entry = {"name": name, "components": components}
    if children:
        entry["children"] = children
    if not active:
        entry["active"] = False
    return entry


def label(value, size, anchor="Center", offset=(0, 0), box=(300, 60), alignment="Center", color=WHITE):
    return node("Label", [rect(anchor, list(offset), list(box)), text(value, size, color, alignment)])


def button(name, anchor, offset, size, picture, on_click, target="", caption=None, active=True,
           caption_size=28, **focus):
    """A button; `focus` adds its keyboard and gamepad fields (navigable, cancel, firstFocus,
    onDecrease, onIncrease)."""
    fields = {"onClick": on_click, "target": target}
    fields.update(focus)
    # The caption keeps clear of the arrows the button's picture has a tenth of its width in.
    children = [label(caption, caption_size, box=(round(size[0] * 0.8), size[1]))] if caption is not None else None
    return node(name, [rect(anchor, offset, size), image(picture), {"type": "UiButton", "fields": fields}],
                children, active)


def bar(name, offset, frame, frame_size, fill, fill_size):
    return node(name, [rect("TopLeft", offset, frame_size), image(frame)],
                [node("Fill", [rect("Center", [0, 0], fill_size),
                               image(fill, fillMethod="Horizontal", fillAmount=1)])])


def icon(name, offset, size, picture):
    return node(name, [rect("TopLeft", offset, size), image(picture)])


def count(name, offset, value, size=26, box=(90, 36)):
    return node(name, [rect("TopLeft", offset, list(box)), text(value, size)])


# ------------------------------------------------------------------ HUD
def hud():
    read_outs = [
        icon("Life_Icon", [44, -44], [56, 56], "icon_life.png"),
        bar("Life_Bar", [252, -44], "life_bar_frame.png", [320, 40], "life_bar_fill.png", [304, 24]),
        count("Life_Text", [476, -44], "100", 30),
        icon("Main_Icon", [72, -100], [96, 48], "icon_rifle.png"),
        bar("Main_Magazine", [252, -100], "mag_bar_frame.png", [240, 28], "mag_bar_fill.png", [226, 14]),
        icon("Main_Reserve_Icon", [396, -100], [36, 36], "icon_ammo.png"),
        count("Main_Reserve_Text", [462, -100], "90"),
        icon("Sec_Icon", [72, -148], [64, 44], "icon_pistol.png"),
        bar("Sec_Magazine", [252, -146], "mag_bar_frame.png", [240, 28], "mag_bar_fill.png", [226, 14]),
        icon("Sec_Reserve_Icon", [396, -146], [36, 36], "icon_ammo.png"),
        count("Sec_Reserve_Text", [462, -146], "90"),
        icon("Grenade_Icon", [44, -194], [44, 44], "icon_grenade.png"),
        count("Grenade_Text", [112, -194], "3"),
        node("Weapon_Text", [rect("TopLeft", [150, -236], [240, 32]), text("hud.rifle", 22, AMBER)]),
        node("Weapon_State", [rect("TopLeft", [150, -268], [240, 30]), text("hud.weapon_lowered", 20, GREY)]),
    ]
    # A dark plate under the read-outs, so that the floor and crates never show through the numbers:
    # wide under the bars, narrow under the grenades and the weapon, leaving room beside them.
    backing = [node("Backing", [rect("TopLeft", [268, -90], [524, 164]), image(color=[0.04, 0.05, 0.07, 0.62])]),
               node("Backing_Low", [rect("TopLeft", [143, -228], [274, 112]),
                                    image(color=[0.04, 0.05, 0.07, 0.62])])]
    # Above the touch controls, between the read-outs and the objectives on the narrowest screen.
    # The level's own sentence wraps onto a second line.
    card_text = text("", 22, alignment="Center")
    card_text["fields"]["wrap"] = True
    objective = node("Objective_Card", [rect("Bottom", [0, 241], [400, 110]), image(color=[0.04, 0.05, 0.07, 0.92])],
                     [node("Caption", [rect("Top", [0, -20], [380, 28]), text("hud.objective", 22, AMBER, "Center")]),
                      node("Text", [rect("Bottom", [0, 34], [380, 56]), card_text])],
                     active=False)
    # Drawn in the level, not on the screen: it stands over the target or the way out.
    arrow = node("Objective_Arrow", [{"type": "SpriteRenderer", "fields": {
        "sprite": "sprites/view/objective_arrow.png", "sortingOrder": 72}}], active=False)
    # Beside the read-outs, at the top: on a 16:9 screen about its middle, and clear of the
    # objectives in the top right corner on the narrowest one.
    alarm = node("Alarm_Sign", [rect("TopLeft", [674, -44], [260, 48]), image(color=[0.7, 0, 0, 0.85])],
                 [label("hud.alarm_raised", 28, box=(250, 48))], active=False)
    pause_panel = node("Pause_Panel", [cover_rect([4000, 720]), image(color=[0, 0, 0, 0.45])],
                       [node("Title", [rect("Center", [0, 150], [600, 90]), text("hud.paused", 60, alignment="Center")]),
                        button("Options_Button", "Center", [0, -150], [320, 80], "menu_button_normal.png",
                               "Options_Menu.Open", target="Options", caption="hud.options")],
                       active=False)
    buttons = [
        # The pause key pauses: the focus stays off the pause button while the soldier plays.
        button("Pause_Button", "TopRight", [-60, -60], [80, 80], "btn_pause.png", "UI_menu.Pause",
               navigable=False),
        button("Play_Button", "TopRight", [-60, -60], [80, 80], "btn_play.png", "UI_menu.Play", active=False,
               cancel=True, firstFocus=True),
        button("Restart_Button", "Center", [-80, -10], [120, 120], "btn_restart.png", "UI_menu.Restart",
               active=False, firstFocus=True),
        button("Menu_Button", "Center", [80, -10], [120, 120], "btn_menu.png", "UI_menu.Menu", active=False),
    ]
    menu = {
        "imgLifebar": "Life_Bar/Fill", "imgMainWep": "Main_Magazine/Fill", "imgSecWep": "Sec_Magazine/Fill",
        "textLife": "Life_Text", "textMainAmmo": "Main_Reserve_Text", "textSecAmmo": "Sec_Reserve_Text",
        "textGrenade": "Grenade_Text", "restartButton": "Restart_Button", "menuButton": "Menu_Button",
        "pauseButton": "Pause_Button", "playButton": "Play_Button", "textWeapon": "Weapon_Text",
        "alarmSign": "Alarm_Sign", "pausePanel": "Pause_Panel", "optionsScreen": "Options",
    }
    return {
        "comment": "The heads-up display: life, magazines, reserves, grenades, the weapon in hand, the alarm "
                   "sign, whether the weapon is raised and how far a reload has gone, the level's objective for its "
                   "first seconds, an arrow at the target when seen and at the way out once it is open, and pause with restart and menu. One per level, tagged GameController. The level "
                   "places it as it is; it finds the soldier tagged Player itself. Generated by "
                   "tools/make_interface_content.py.",
        "name": "HUD", "tag": "GameController", "layer": "UI",
        "components": [{"type": "UI_menu", "fields": menu},
                       {"type": "Weapon_Readiness", "fields": {
                           "mainMagazine": "Main_Magazine/Fill", "secMagazine": "Sec_Magazine/Fill",
                           "stateText": "Weapon_State", "raisedText": "hud.weapon_raised",
                           "loweredText": "hud.weapon_lowered", "reloadingText": "hud.reloading"}},
                       {"type": "Objective_Card", "fields": {"card": "Objective_Card",
                                                             "text": "Objective_Card/Text"}},
                       {"type": "Objective_Marker", "fields": {"arrow": "Objective_Arrow"}}],
        "children": backing + read_outs + [objective, arrow, alarm, captions(), pause_panel] + buttons + [{"name": "Options", "template": "prefabs/options_menu.json"}],
    }


# ------------------------------------------------------------------ captions
CAPTION_ROWS = 6


def captions():
    """The captions of the sounds a player must hear (Sound_Captions): one row per caption that can
    show at once, a plate with its label, placed and sized by the component."""
    rows = [node(f"Row{i + 1}", [rect("BottomLeft", [0, 0], [200, 38]), image(color=[0.03, 0.04, 0.06, 0.8])],
                 [node("Label", [rect("Center", [0, 0], [200, 38]), text("", 22, alignment="Center")])],
                 active=False)
            for i in range(CAPTION_ROWS)]
    return node("Captions", [{"type": "Sound_Captions",
                              "fields": {"rows": [f"Captions/Row{i + 1}" for i in range(CAPTION_ROWS)]}}],
                rows)


# ------------------------------------------------------------------ objectives
def indicator_row(prefix, y, initial):
    return [node(prefix + "_Image", [rect("TopLeft", [34, y], [22, 22]), image(color=GREY)]),
            node(prefix + "_Text", [rect("TopLeft", [210, y], [320, 34]), text(initial, 24)])]


def objectives_panel():
    return {
        "comment": "The objectives panel of a level with a VIP: the objective and alarm indicators and the "
                   "comment line below them, driven by the Extraction_Zone_Control of the player's "
                   "extraction zone (imgObjectives: Objective_Image, textObjectives: Objective_Text, "
                   "imgLevelAlarm: Alarm_Image, textLevelAlarm: Alarm_Text, "
                   "TextObjectCommentObjectives: Comment). Generated by tools/make_interface_content.py.",
        "name": "Objectives", "layer": "UI",
        # In the top right corner under the pause button, the comment line under it.
        "components": [rect("TopRight", [-216, -160], [400, 96]), image("panel_objectives.png")],
        "children": indicator_row("Objective", -30, "objectives.kill_vip") + indicator_row("Alarm", -66, "objectives.no_alarm") + [
            # Under the panel, from its right edge leftward: a long comment reaches beside the
            # HUD's grenade and weapon lines, never over them.
            node("Comment", [{"type": "UiRect", "fields": {"anchor": "BottomRight", "offset": [0, -20], "size": [640, 32],
                                                           "pivot": [1, 0.5]}},
                             text("", 22, AMBER, "Right", enabled=False)])],
    }


# ------------------------------------------------------------------ options
ACTIONS = [(a, "action." + a) for a in ("WalkUp", "WalkDown", "WalkLeft", "WalkRight", "Aim", "Fire",
                                         "Reload", "ChangeWeapon", "Grenade", "Pause")]
SLOT_X = [-150, 30, 230, 410]


def slider(name, y, caption):
    return [node(name + "_Label", [rect("Center", [-250, y], [360, 44]), text(caption, 28, alignment="Right")]),
            node(name, [rect("Center", [150, y], [360, 36]), image("mag_bar_frame.png"),
                        {"type": "UiSlider", "fields": {"value": 1, "handle": "Main/" + name + "/Handle",
                                                        "fill": "Main/" + name + "/Fill"}}],
                 [node("Fill", [rect("Center", [0, 0], [340, 20]), image("mag_bar_fill.png", fillMethod="Horizontal")]),
                  node("Handle", [rect("Left", [0, 0], [44, 44]), image("stick_knob.png")])])]


def wide_button(name, y, caption, on_click, **focus):
    return button(name, "Center", [0, y], [520, 48], "menu_button_normal.png", on_click, caption=caption,
                  caption_size=25, **focus)


def choice_button(name, y, operation):
    """A button that steps through a setting's choices: pressed, Left or Right."""
    return wide_button(name, y, "", "Options_Menu." + operation, onDecrease="Options_Menu." + operation,
                       onIncrease="Options_Menu." + operation)


# ------------------------------------------------------------------ difficulty
def difficulty_row(y):
    """The difficulty button and, beside it, what the chosen one does to the enemies."""
    return [wide_button("Difficulty_Button", y, "", "Options_Menu.NextDifficulty",
                        onDecrease="Options_Menu.PreviousDifficulty", onIncrease="Options_Menu.NextDifficulty"),
            node("Difficulty_Hint", [rect("Center", [466, y], [340, 48]), text("", 17, AMBER, "Left")])]


def options_main():
    return node("Main", [page_rect((1280, 720))],
                [node("Title", [rect("Center", [0, 322], [600, 70]), text("options.title", 56, alignment="Center")])] +
                slider("Effects", 262, "options.effects") + slider("Ambience", 212, "options.ambience") +
                [choice_button("Fullscreen_Button", 134, "ToggleFullscreen"),
                 # The interface's size: Left and Right step it, a click goes round.
                 wide_button("Interface_Button", 80, "", "Options_Menu.CycleInterface",
                             onDecrease="Options_Menu.SmallerInterface", onIncrease="Options_Menu.LargerInterface"),
                 wide_button("Scheme_Button", 26, "", "Options_Menu.NextScheme",
                             onDecrease="Options_Menu.PreviousScheme", onIncrease="Options_Menu.NextScheme"),
                 wide_button("Language_Button", -28, "", "Options_Menu.NextLanguage",
                             onDecrease="Options_Menu.PreviousLanguage", onIncrease="Options_Menu.NextLanguage"),
                 # Captions and colours
                 choice_button("Captions_Button", -82, "ToggleCaptions"),
                 choice_button("Colours_Button", -136, "ToggleColours")] +
                difficulty_row(-190) +
                [wide_button("Controls_Button", -244, "options.controls", "Options_Menu.ShowControls"),
                 wide_button("Back_Button", -312, "options.back", "Options_Menu.Close", cancel=True)])


def binding_row(i, action, caption):
    y = 215 - 44 * i
    slots = []
    for slot, x in enumerate(SLOT_X):
        path = f"Controls/{action}/Slot{slot + 1}"
        slots.append(node(f"Slot{slot + 1}", [
            rect("Center", [x, 0], [180, 38]), image("menu_button_normal.png"),
            {"type": "UiButton", "fields": {"onClick": "Control_Binding.Listen"}},
            {"type": "Control_Binding", "fields": {"action": action, "slot": slot, "label": path + "/Label"}}],
            [label("-", 18, box=(170, 38))]))
    return node(action, [rect("Center", [0, y], [1160, 40])],
                [node("Name", [rect("Center", [-420, 0], [300, 40]), text(caption, 24, alignment="Right")])] + slots)


def options_controls():
    header = [node("Title", [rect("Center", [0, 310], [600, 70]), text("controls.title", 48, alignment="Center")]),
              node("Keys_Header", [rect("Center", [-60, 256], [380, 36]), text("controls.keys", 24, AMBER, "Center")]),
              node("Pad_Header", [rect("Center", [320, 256], [380, 36]), text("controls.pad", 24, AMBER, "Center")])]
    rows = [binding_row(i, a, c) for i, (a, c) in enumerate(ACTIONS)]
    footer = [node("Prompt", [rect("Center", [0, -235], [1100, 40]), text("", 24, AMBER, "Center")]),
              button("Reset_Button", "Center", [-200, -300], [360, 70], "menu_button_normal.png",
                     "Options_Menu.ResetControls", caption="controls.reset", caption_size=26),
              button("Back_Button", "Center", [200, -300], [360, 70], "menu_button_normal.png",
                     "Options_Menu.ShowMain", caption="controls.back", caption_size=26, cancel=True)]
    return node("Controls", [page_rect((1160, 720))], header + rows + footer, active=False)


def options_menu():
    screen = {"type": "UiButton", "fields": {"pressedColor": [1, 1, 1, 1]}}  # takes the clicks beside the widgets
    fields = {"effectsVolume": "Main/Effects", "ambienceVolume": "Main/Ambience",
              "fullscreenText": "Main/Fullscreen_Button/Label", "schemeText": "Main/Scheme_Button/Label",
              "languageText": "Main/Language_Button/Label",
              "interfaceScaleText": "Main/Interface_Button/Label",
              "captionsText": "Main/Captions_Button/Label", "coloursText": "Main/Colours_Button/Label",
              "difficultyText": "Main/Difficulty_Button/Label", "difficultyHint": "Main/Difficulty_Hint",
              "mainPage": "Main", "controlsPage": "Controls", "promptText": "Controls/Prompt"}
    entry = node("Options", [cover_rect([4000, 720]), image(color=[0.04, 0.05, 0.07, 1]), screen,
                             {"type": "Options_Menu", "fields": fields}],
                 [options_main(), options_controls()], active=False)
    entry["layer"] = "UI"
    entry["comment"] = ("The options screen, closed until Options_Menu.Open: volumes, fullscreen, the input scheme "
                        "and the controls page (one Control_Binding per action and slot). The main menu and the "
                        "HUD place it. Generated by tools/make_interface_content.py.")
    return entry


# ------------------------------------------------------------------ debrief
DEBRIEF_ROWS = [("Time", "debrief.time", "0:00"), ("Kills", "debrief.kills", "0"),
                ("Shots", "debrief.shots", "0"), ("Alarm", "debrief.alarm", ""),
                ("Seen", "debrief.seen", "0"), ("Grenades", "debrief.grenades", "0")]


def debrief_rows(top, step, caption_width, value_width, size):
    """The figures of a run from `top` down: each caption ends left of the middle, its value
    starts right of it."""
    rows = []
    for i, (name, caption, initial) in enumerate(DEBRIEF_ROWS):
        y = top - step * i
        rows.append(node(name + "_Caption", [rect("Top", [-caption_width / 2 - 10, y], [caption_width, 36]),
                                             text(caption, size, GREY, "Right")]))
        rows.append(node(name + "_Value", [rect("Top", [value_width / 2 + 10, y], [value_width, 36]),
                                           text(initial, size, WHITE, "Left")]))
    return rows


def debrief_fields(prefix=""):
    """The Mission_Debrief's texts: "timeText": "Time_Value", ..."""
    fields = {"ratingText": prefix + "Rating"}
    for name, _, _ in DEBRIEF_ROWS:
        fields[name.lower() + "Text"] = prefix + name + "_Value"
    return fields


# ------------------------------------------------------------------ end of a level
def level_end_panel():
    fields = debrief_fields()
    return {
        "comment": "A level's success object, kept inactive until the level is finished (a Mission_Succes "
                   "shows it): how the run went (Mission_Debrief, from the hub's Mission_Record) and the "
                   "count-down back to the menu, which stores the level's number. Set "
                   "\"fields\": {\"Ana_Menu_Git\": {\"Level\": N}} where the level places it. Generated by "
                   "tools/make_interface_content.py.",
        "name": "Level_End", "layer": "UI", "active": False,
        # At the right, over the level dimmed behind it: clear of the HUD's read-outs at the top
        # left on screens of 1280x720 and more; on smaller ones the read-outs stay above it.
        "components": [rect("Right", [-310, -10], [580, 500]), image(color=[0.05, 0.07, 0.1, 0.93]),
                       {"type": "Ana_Menu_Git", "fields": {"Level": 1, "Time_Text": "Seconds"}},
                       {"type": "Mission_Debrief", "fields": fields}],
        "children": [
            node("Dim", [cover_rect([4000, 800]), image(color=[0, 0, 0, 0.45])]),
            node("Title", [rect("Top", [0, -40], [560, 56]), text("level_end.title", 40, alignment="Center")]),
            node("Rating", [rect("Top", [0, -100], [560, 50]), text("", 36, AMBER, "Center")]),
        ] + debrief_rows(-160, 42, 260, 250, 24) + [
            # One line, centred on the panel: the caption ends a space before the middle of the
            # line's width (the caption about 260 wide, the number about 20) and the number follows.
            node("Caption", [rect("Bottom", [-33, 30], [300, 36]), text("level_end.caption", 24, alignment="Right")]),
            node("Seconds", [rect("Bottom", [159, 30], [60, 36]), text("3", 28, AMBER, "Left")]),
        ],
    }


# ------------------------------------------------------------------ main menu
MENU_BUTTONS = [("New_Game_Button", "menu.new_game", "Level_Kayit.New_Game"),
                ("Continue_Button", "menu.continue", "Level_Kayit.Devam"),
                ("Missions_Button", "menu.missions", "Missions_Menu.Open"),
                ("Demo_Button", "menu.demo", "Menu.Play"),
                ("Options_Button", "menu.options", "Options_Menu.Open"),
                ("Exit_Button", "menu.exit", "Menu.Exit")]


MENU_TOP = 120
MENU_STEP = 80
MENU_TARGETS = {"Options_Menu": "Options", "Missions_Menu": "Missions"}


# ------------------------------------------------------------------ missions
MISSIONS = [1, 2, 3, 4]


def mission_row(level, y):
    """A level as a wide button: its name, whether it is finished or locked, and its bests."""
    path = "Missions/Level_%d/" % level
    row = button("Level_%d" % level, "Center", [0, y], [940, 100], "menu_button_normal.png", "Mission_Row.Play")
    del row["components"][2]["fields"]["target"]  # the row's own Mission_Row plays it
    row["components"].append({"type": "Mission_Row", "fields": {
        "level": level, "button": path[:-1], "stateText": path + "State", "bestText": path + "Best"}})
    row["children"] = [
        node("Name", [rect("Left", [320, 18], [460, 44]), text("missions.level_%d" % level, 28, WHITE, "Left")]),
        node("State", [rect("Right", [-230, 18], [280, 40]), text("", 22, AMBER, "Right")]),
        node("Best", [rect("Bottom", [0, 22], [760, 34]), text("", 19, GREY, "Center")]),
    ]
    return row


def missions_screen():
    screen = {"type": "UiButton", "fields": {"pressedColor": [1, 1, 1, 1]}}  # takes the clicks beside the rows
    rows = [mission_row(level, 180 - 112 * i) for i, level in enumerate(MISSIONS)]
    # Level 1 is always open: the focus starts there.
    rows[0]["components"][2]["fields"]["firstFocus"] = True
    entry = node("Missions", [rect("Center", [0, 0], [4000, 720]), image(color=[0.04, 0.05, 0.07, 1]), screen,
                              {"type": "Missions_Menu"}],
                 [node("Title", [rect("Center", [0, 290], [600, 80]), text("missions.title", 56, alignment="Center")])] +
                 rows +
                 [button("Back_Button", "Center", [0, -300], [360, 70], "menu_button_normal.png", "Missions_Menu.Close",
                         target="Missions", caption="missions.back", caption_size=26, cancel=True)],
                 active=False)
    entry["layer"] = "UI"
    return entry


def menu_debrief():
    """The last level's debrief beside the menu's buttons, until dismissed."""
    fields = debrief_fields("Debrief/")
    fields.update({"inMenu": True, "levelText": "Debrief/Level"})
    # Right of the buttons and below the title.
    return node("Debrief", [rect("Center", [430, -94], [400, 496]), image(color=[0.05, 0.07, 0.1, 0.93]),
                            {"type": "Mission_Debrief", "fields": fields}],
                [node("Title", [rect("Top", [0, -32], [380, 44]), text("debrief.title", 30, alignment="Center")]),
                 node("Level", [rect("Top", [0, -70], [380, 34]), text("", 22, GREY, "Center")]),
                 node("Rating", [rect("Top", [0, -114], [380, 50]), text("", 34, AMBER, "Center")])] +
                debrief_rows(-166, 40, 180, 170, 21) +
                [button("Dismiss_Button", "Bottom", [0, 46], [260, 64], "menu_button_normal.png", "Mission_Debrief.Dismiss",
                        target="Debrief", caption="debrief.dismiss", caption_size=24, cancel=True)])


def menu_scene():
    """The main menu's objects in front of the world of its map."""
    buttons = [button(name, "Center", [0, MENU_TOP - MENU_STEP * i], [300, 76], "menu_button_normal.png", on_click,
                      target=MENU_TARGETS.get(on_click.split(".")[0], "Main_Menu"),
                      caption=caption, caption_size=26, **({"firstFocus": True} if name == "Continue_Button" else {}))
               for i, (name, caption, on_click) in enumerate(MENU_BUTTONS)]
    # Beside continue, shown when the stored progress is past the last level.
    continue_at = MENU_TOP - MENU_STEP * [name for name, _, _ in MENU_BUTTONS].index("Continue_Button")
    buttons.append(node("All_Finished_Note", [rect("Center", [330, continue_at], [340, 76]),
                                              text("menu.all_finished", 22, AMBER, "Left")],
                        active=False))
    title = node("Title", [rect("Top", [0, -125], [675, 150]), image("title.png")])
    # The title and the buttons are one page, so that they shrink together and never meet.
    main_menu = node("Main_Menu", [{"type": "Menu"},
                                   {"type": "Level_Kayit", "fields": {
                                       "Devam_Et": "Main_Menu/Continue_Button",
                                       "allFinishedNote": "Main_Menu/All_Finished_Note"}},
                                   page_rect((1000, 720))],
                     [title] + buttons)
    return [
        {"name": "Camera", "template": "prefabs/menu_camera.json"},
        main_menu,
        menu_debrief(),
        missions_screen(),
        {"name": "Options", "template": "prefabs/options_menu.json"},
    ]


def menu_camera():
    return {"comment": "The main menu's camera: it looks down on the world of the menu's map from further "
                       "up than a level's, and neither follows nor zooms. Generated by "
                       "tools/make_interface_content.py.",
            "name": "Camera", "tag": "MainCamera", "position": [0, 0, -95], "components": [{"type": "Camera"}]}


# The main menu is the map assets/maps/Menu.tmj: its world is drawn there in Tiled, and only its layer
# "interface" is written here, each object at the map's origin. The rest of the map stays as drawn.
MENU_MAP = os.path.join(ASSETS, "maps", "Menu.tmj")
MENU_COMMENT = ("The main menu: new game (level 1), continue (the level after the stored progress), the "
                "missions screen (any level finished and the next, with the bests), the demo compound and "
                "exit, and beside them the debrief of the level just finished until it is dismissed, over a "
                "corner of the warehouse at night. Main_Menu carries Menu and "
                "Level_Kayit; the buttons call them. The layer interface is written by "
                "tools/make_interface_content.py; the other layers are drawn in Tiled.")


def map_object(entry, number, x, y):
    """A menu object as a Tiled point: a template placed by name, or an object built from its properties."""
    properties = []
    if "template" in entry:
        properties.append({"name": "template", "type": "string", "value": entry["template"]})
    for key in ("tag", "components", "children"):
        if key in entry:
            value = entry[key] if key == "tag" else json.dumps(entry[key], separators=(",", ":"), ensure_ascii=False)
            properties.append({"name": key, "type": "string", "value": value})
    if entry.get("active") is False:
        properties.append({"name": "active", "type": "bool", "value": False})
    placed = {"id": number, "name": entry["name"], "point": True, "x": x, "y": y, "rotation": 0, "visible": True,
              "properties": properties}
    if "template" not in entry:
        placed["class"] = "Object"
    return placed


def write_menu_map(objects):
    with open(MENU_MAP, encoding="utf-8") as f:
        menu = json.load(f)
    settings = {p["name"]: p["value"] for p in menu.get("properties", [])}
    x = settings.get("originX", menu["width"] * menu["tilewidth"] / 2)
    y = settings.get("originY", menu["height"] * menu["tileheight"] / 2)
    layer = next((layer for layer in menu["layers"] if layer.get("name") == "interface"), None)
    if layer is None or layer.get("type") != "objectgroup":
        raise ValueError(f"{MENU_MAP}: no object layer named 'interface' to write the menu into")
    ids = {o["name"]: o["id"] for o in layer["objects"]}
    placed = []
    for entry in objects:
        number = ids.get(entry["name"])
        if number is None:
            number, menu["nextobjectid"] = menu["nextobjectid"], menu["nextobjectid"] + 1
        placed.append(map_object(entry, number, x, y))
    layer["objects"] = placed
    menu["properties"] = [p for p in menu.get("properties", []) if p["name"] != "comment"] + [
        {"name": "comment", "type": "string", "value": MENU_COMMENT}]
    with open(MENU_MAP, "w", encoding="utf-8") as out:
        json.dump(menu, out, indent=1, ensure_ascii=False)
        out.write("\n")


def write(relative, document):
    path = os.path.join(ASSETS, relative)
    with open(path, "w") as out:
        json.dump(document, out, indent=1)
        out.write("\n")


def main():
    write("prefabs/options_menu.json", options_menu())
    write("prefabs/hud.json", hud())
    write("prefabs/objectives_panel.json", objectives_panel())
    write("prefabs/level_end_panel.json", level_end_panel())
    write("prefabs/menu_camera.json", menu_camera())
    write_menu_map(menu_scene())


if __name__ == "__main__":
    main()
