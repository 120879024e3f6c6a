#!/usr/bin/env python3
"""Writes the soldier's templates and its animator graph.

  assets/prefabs/soldier_parts.json   the body-part sprites, weapons, muzzle, shell point, sound circle
  assets/prefabs/player.json          the player's soldier: outer object, controller, look
  assets/prefabs/player_mobile_controls.json   the two on-screen sticks and the action buttons
  assets/prefabs/bullet_rifle.json, bullet_pistol.json, shell_big.json, shell_small.json,
  blood_hit.json, blood_pool.json
  assets/animators/soldier.json       legs, body and gear layers with the animation events

Run from the repository root: tools/make_soldier_content.py
"""
import json
import math
import os

from soldier_names import CORPSE_ORDERS, outfits_fields, shown_objects

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ASSETS = os.path.join(ROOT, "assets")
# The hints' texts: a label names its key in the English table and carries the English beside it.
with open(os.path.join(ASSETS, "lang", "en.json"), encoding="utf-8") as table:
    TEXTS = json.load(table)["texts"]

# Sorting order of each part on a corpse; a living soldier draws every part 40 higher.
ALIVE = 40
ORDER = {name: order + ALIVE for order, names in CORPSE_ORDERS for name in names}
WEAPONS = {"Rifle1", "Rifle2", "Pistol", "Rifle1_Silencer", "Rifle2_Silencer", "Pistol_Silencer"}
BARE_BODY = {"Head", "Torso", "Legs", "Foots"}
BODY_PARTS = [n for _, names in reversed(CORPSE_ORDERS) for n in names if n not in WEAPONS]
GLOVES = ["Gloves1", "Gloves1_Dop", "Gloves2", "Gloves2_Dop"]
LEG_PARTS = ["Legs", "Foots", "Blue_pants", "Camo_pants", "Sand_pants", "Trousers", "Shorts",
             "Police_Pants", "Sand_boots", "Blue_boots", "Black_boots", "Sneakers2", "Sneakers1",
             "Police_Boots"]

# Where each piece sits below the soldier's own object. One owner for each property of a piece:
# Outfits sets the active flag of the pieces the soldier carries, the set-up of Soldier_Control
# those of the silencers and flash parts (how a weapon is fitted), and the animator the scale of
# the pieces (1 in hand or worn, 0 stowed: a slung rifle, the holstered pistol) and the active
# flag of the muzzle flash inside the flash part.
TORSO_GROUP_PIECES = {"Rifle1", "Rifle2", "Pistol"}
SHOWN = [[0, 1, 1]]
STOWED = [[0, 0, 0]]


def piece_path(name):
    return f"Torso_Group/{name}" if name in TORSO_GROUP_PIECES else name

PLAYER_BODY_RADIUS = 2.6
PLAYER_ZONE_RADIUS = 2.4
# Where bullets start: clear of the body circle and the bullet's own, also after one physics step
# at the soldier's top speed and with the shot's kick pulling the weapon back.
RIFLE_MUZZLE = [0.75, 3.9]
PISTOL_MUZZLE = [0.75, 3.6]
LOWERED = 32  # degrees the weapon and hands swing across the body when the weapon is down
# The throw: the off hand takes the grenade back past the shoulder and swings it forward; it
# leaves the hand half-way (ThrowGrenade), as the weapon swings aside out of the way.
THROW_SECONDS = 0.6
THROW_RELEASE = 0.5
THROW_SWING = [[0, LOWERED], [0.3, LOWERED + 45], [THROW_RELEASE, -12], [1, LOWERED]]
OFF_HAND = (0.15, 3.0)  # where the gloves' off hand is drawn


def turned(point, degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return [round(point[0] * c - point[1] * s, 3), round(point[0] * s + point[1] * c, 3)]


# The grenade sits in the off hand as the arms swing about the soldier's centre.
THROW_HAND = [[t] + turned(OFF_HAND, a) for t, a in THROW_SWING]


def sprite(name, order=None, **extra):
    fields = {"sprite": f"sprites/soldier/{name}.png", "sortingOrder": ORDER[name] if order is None else order}
    fields.update(extra)
    return {"type": "SpriteRenderer", "fields": fields}


def part(name, active=None):
    entry = {"name": name, "components": [sprite(name)]}
    if active is None:
        active = name in BARE_BODY
    if not active:
        entry["active"] = False
    return entry


def flash(weapon, muzzle):
    return {"name": f"{weapon}_flash", "children": [
        {"name": "Flash", "active": False, "position": muzzle,
         "components": [sprite(f"{weapon}_flash", order=ORDER[weapon] + 6)]}]}


def weapon(name, muzzle):
    """The weapon's sprite with its silencer and flash parts below it, at the paths the set-up
    looks them up by: Torso_Group/NAME/NAME_Silencer and Torso_Group/NAME/NAME_flash."""
    return {"name": name, "active": False, "components": [sprite(name)], "children": [
        {"name": f"{name}_Silencer", "active": False, "components": [sprite(f"{name}_Silencer")]},
        flash(name, muzzle)]}


def soldier_parts():
    torso_group = {"name": "Torso_Group", "children": [
        weapon("Rifle1", [0.75, 3.55]),
        weapon("Rifle2", [0.75, 3.5]),
        weapon("Pistol", [0.75, 2.8]),
        {"name": "SpawnBullet", "position": RIFLE_MUZZLE, "rotation": 90},
        {"name": "SpawnShell", "position": [1.3, 1.4], "rotation": 90},
    ]}
    children = [
        {"name": "Sound_wave", "tag": "Sound wave", "layer": "SoundWave",
         "components": [{"type": "CircleCollider", "enabled": False,
                         "fields": {"isTrigger": True, "radius": 60}}]},
        {"name": "Spawn_Blood", "position": [0, -0.5]},
    ]
    children += [part(n) for n in BODY_PARTS]
    children.append(torso_group)
    children.append({"name": "Grenade_In_Hand", "active": False, "position": THROW_HAND[0][1:],
                     "components": [{"type": "SpriteRenderer", "fields": {
                         "sprite": "sprites/projectiles/grenade.png", "sortingOrder": ORDER["Gloves1"] + 1}}]})
    return {
        "comment": "The parts of a soldier, shared by the player and the enemies: the body-part "
                   "sprites (bare body on, clothes off: a look switches them on), the weapons with "
                   "their silencers and muzzle flashes below Torso_Group, the muzzle point "
                   "SpawnBullet (its right points along the shot), the shell point SpawnShell, the "
                   "sound circle Sound_wave (off until a shot) and the blood point Spawn_Blood. "
                   "Generated by tools/make_soldier_content.py.",
        "name": "Soldier_default",
        "children": children,
    }


# What the player sees: 80 units ahead, 60 degrees to either side, through anything but walls,
# doors and obstacles (the soldiers' sight circles on "EnemySight", which corpses keep, are left
# out so that a corpse hides nobody). The force cone is narrow: it shows where a grenade lands.
PLAYER_VIEW = {
    "fieldOfViewDraw": True, "myRotationTransform": "Soldier_default",
    "TargetLayer": ["Enemy", "Wall", "Door", "Obstacle"], "targetTag": "Red team",
    "viewRange": 80, "viewAngel": 60, "fieldImage": "Soldier_default/View_Cone",
    "viewForceAngel": 6, "grenadeForceImage": "Soldier_default/Grenade_Cone",
}


def cone_image(name, picture, tint, order):
    """A cone below the soldier's own object, so that it turns with the soldier's facing."""
    return {"name": name, "active": False, "components": [{"type": "FilledImage", "fields": {
        "sprite": f"sprites/view/{picture}.png", "color": tint, "fillOrigin": "Right",
        "clockwise": True, "sortingOrder": order}}]}


def player(looks):
    outfits = outfits_fields(looks["player"], lambda name: f"Soldier_default/{piece_path(name)}")
    controller = {
        "MainWeapon": True, "SecWeapon": True,
        "moveSpeed": 120, "aimMoveSpeed": 60, "rottationSpeed": 20,
        "FootStepGrassAudioClip": "sounds/step_grass_1.wav",
        "FootStepWoodenAudioClip": "sounds/step_wood_1.wav",
        "FootStepGravelAudioClip": "sounds/step_gravel_1.wav",
        "SpawnBullet": "Soldier_default/Torso_Group/SpawnBullet",
        "SpawnShell": "Soldier_default/Torso_Group/SpawnShell",
        "changeWepAudioClip": "sounds/weapon_change.wav",
        "mainBullet": "prefabs/bullet_rifle.json", "bigShell": "prefabs/shell_big.json",
        "mainFireAudioClip": "sounds/rifle_shot.wav",
        "mainSilencerFireAudioClip": "sounds/rifle_silenced.wav",
        "mainReloadAudioClip": "sounds/rifle_reload.wav",
        "mainWepFireRate": 10, "mainBullets": 30, "mainBulletsStock": 90,
        "secBullet": "prefabs/bullet_pistol.json", "smallShell": "prefabs/shell_small.json",
        "secFireAudioClip": "sounds/pistol_shot.wav",
        "secSilencerFireAudioClip": "sounds/pistol_silenced.wav",
        "secReloadAudioClip": "sounds/pistol_reload.wav",
        "secWepFireRate": 0, "secBullets": 12, "secBulletsStock": 48,
        "AutoReload": True,
        "HP": 100, "deathScale": 1,
        "hitBloodObject": "prefabs/blood_hit.json", "bloodObject": "prefabs/blood_pool.json",
        "AimLineLayer": ["Default", "Wall", "Enemy", "Obstacle", "Door", "Shield"],
        "FootStepLayer": ["Ground"],
        "player": True,
        "GrenadeObject": "prefabs/grenade.json", "Grenades": 3, "ThrowMaxForce": 45,
        "ThrowGrenadeAudioClip": "sounds/grenade_throw.wav",
    }
    soldier = {
        "template": "prefabs/soldier_parts.json",
        "name": "Soldier_default",
        "tag": "Player",
        "layer": "Player",
        "components": [
            {"type": "Soldier_Control", "fields": controller},
            {"type": "Outfits", "fields": outfits},
            {"type": "Animator", "fields": {"graph": "animators/soldier.json"}},
            # The player's own flash lightens and thins the soldier for a moment rather than darkening
            # it: a deep red tint on the blue kit read as a corpse.
            {"type": "Hit_Feedback", "fields": {"deathCry": "sounds/death_cry_2.wav", "reportsDeath": True,
                                                "flashColor": [1, 0.8, 0.75, 0.45]}},
            # What the hub's indoor zone and the extraction zones see: a trigger of the object
            # tagged "Player", inside the body circle so that sight rays still meet the body.
            {"type": "CircleCollider", "fields": {"isTrigger": True, "radius": PLAYER_ZONE_RADIUS}},
            {"type": "LineRenderer", "enabled": False,
             "fields": {"width": 0.35, "color": [1.0, 0.3, 0.2, 0.75], "sortingOrder": 36,
                        "positions": [[0, 0], [0, 0]]}},
        ],
        # The starting state is the one that Outfits' first frame tick sets.
        "overrides": {piece_path(name): {"active": True}
                      for name in shown_objects(looks["player"])},
        "children": [cone_image("View_Cone", "view_cone", [1, 1, 1, 1], -60),
                     cone_image("Grenade_Cone", "grenade_cone", [1, 1, 1, 1], -59)],
    }
    return {
        "comment": "The player's soldier: the outer object (team tag, body, circle collider) and "
                   "below it the soldier's own object Soldier_default with the controller, the "
                   "outfit (assets/looks.json, look \"player\"), the animator, the trigger the "
                   "zones see, the aim line and "
                   "the parts. Outfits shows what the soldier carries (its active flags); the "
                   "controller's set-up fits the silencers or the flash parts; the animator scales "
                   "the weapons, the holster and the shield to 0 while they are stowed and shows "
                   "the muzzle flash inside the flash part of the weapon that fires. A rifle "
                   "firing 10 shots a second and a single-shot pistol. Generated by "
                   "tools/make_soldier_content.py.",
        "name": "Player",
        "tag": "Blue team",
        "layer": "Player",
        "components": [
            {"type": "Body", "fields": {"mass": 1, "linearDrag": 8, "fixedRotation": True}},
            {"type": "CircleCollider", "fields": {"radius": PLAYER_BODY_RADIUS}},
            {"type": "Player_FieldOfView", "fields": PLAYER_VIEW},
            {"type": "Player_Sight_Area", "fields": {"seeThrough": ["Enemy"]}},
        ],
        "children": [soldier],
    }


def ui_rect(anchor, offset, size):
    return {"type": "UiRect", "fields": {"anchor": anchor, "offset": offset, "size": size}}


def hint_text(key):
    """The text of a hint label: the key `key` of the text table."""
    return {"type": "UiText", "fields": {"text": TEXTS[key], "key": key, "fontSize": 22,
                                         "alignment": "Center", "color": [1, 1, 1, 1]}}


def stick(name, anchor, offset, horizontal, vertical, shoot, label):
    """A stick of 256 reference pixels whose edge stays 80 pixels inside the screen's corner (clear
    of a phone's rounded corners and its gesture bar), with a label above it that Touch_Hints
    shows on the first starts."""
    return {"name": f"{name}_Base", "components": [
        ui_rect(anchor, offset, [256, 256]),
        {"type": "UiImage", "fields": {"sprite": "sprites/ui/stick_base.png", "color": [1, 1, 1, 0.7]}},
    ], "children": [{"name": name, "components": [
        ui_rect("Center", [0, 0], [112, 112]),
        {"type": "UiImage", "fields": {"sprite": "sprites/ui/stick_knob.png"}},
        {"type": "Joystick", "fields": {"ShootRange": shoot, "MovementRange": 100,
                                        "ShootRangeValue": 20,
                                        "horizontalAxisName": horizontal,
                                        "verticalAxisName": vertical}},
    ]}, {"name": "Label", "active": False, "components": [
        ui_rect("Top", [0, 16], [260, 28]),
        hint_text(label)]}]}


def button(name, offset, picture, label):
    """A touch button of 128 reference pixels (about 9 mm on a phone held sideways), with a
    label under it that Touch_Hints shows on the first starts."""
    return {"name": name, "components": [
        ui_rect("BottomRight", offset, [128, 128]),
        {"type": "UiImage", "fields": {"sprite": picture, "color": [1, 1, 1, 0.9]}},
        {"type": "UiButton", "fields": {"navigable": False}},
    ], "children": [{"name": "Label", "active": False, "components": [
        ui_rect("Bottom", [0, -14], [160, 28]),
        hint_text(label)]}]}


def zoom_slider():
    """The touch zoom: its value is the camera's depth, far to the left, near to the right."""
    return {"name": "Zoom_Slider", "components": [
        ui_rect("Right", [-190, 0], [300, 40]),
        {"type": "UiImage", "fields": {"sprite": "sprites/ui/mag_bar_frame.png",
                                       "color": [1, 1, 1, 0.7]}},
        {"type": "UiSlider", "fields": {"minValue": -130, "maxValue": -60, "value": -64, "navigable": False,
                                        "handle": "Zoom_Slider/Handle", "fill": "Zoom_Slider/Fill"}},
    ], "children": [
        {"name": "Fill", "components": [
            ui_rect("Center", [0, 0], [300, 40]),
            {"type": "UiImage", "fields": {"sprite": "sprites/ui/mag_bar_fill.png",
                                           "fillMethod": "Horizontal", "color": [1, 1, 1, 0.6]}}]},
        {"name": "Handle", "components": [
            ui_rect("Left", [0, 0], [56, 56]),
            {"type": "UiImage", "fields": {"sprite": "sprites/ui/stick_knob.png"}}]},
    ]}


def mobile_controls():
    return {
        "comment": "Touch controls: the move stick (axes Horizontal, Vertical), the aim stick "
                   "(RotHorizontal, RotVertical, fires when pushed to its rim) and the buttons for "
                   "aim, weapon change and reload. A level binds each button to its soldier "
                   "(target and onClick: Soldier_Control.AimWeapon, .ChangeWeapon, .ReloadWeapon; the grenade "
                   "button is held: onPress Soldier_Control.ForceThrow, onRelease .StartThrow), points the soldier and the soldier's Joy at Aim_Stick and the camera's Camera_zoom at Zoom_Slider (the camera's depth). Generated by "
                   "tools/make_soldier_content.py.",
        "name": "Mobile_Controls",
        "components": [{"type": "Touch_Hints", "fields": {"labels": [
            "Move_Stick_Base/Label", "Aim_Stick_Base/Label", "Aim_Button/Label", "Reload_Button/Label", "Change_Button/Label", "Throw_Button/Label"]}}],
        "children": [
            stick("Move_Stick", "BottomLeft", [208, 208], "Horizontal", "Vertical", False, "touch.move"),
            stick("Aim_Stick", "BottomRight", [-208, 208], "RotHorizontal", "RotVertical", True,
                  "touch.aim"),
            button("Aim_Button", [-410, 110], "sprites/ui/touch_raise.png", "touch.raise"),
            button("Reload_Button", [-410, 270], "sprites/ui/touch_reload.png", "touch.reload"),
            button("Change_Button", [-560, 110], "sprites/ui/touch_change.png", "touch.switch"),
            button("Throw_Button", [-560, 270], "sprites/ui/touch_grenade.png", "touch.grenade"),
            zoom_slider(),
        ],
    }


def bullet(name, weapon, damage, tracer, comment):
    return {
        "comment": comment + " Pushed once along its right; about 250 units a second. "
                   "Generated by tools/make_soldier_content.py.",
        "name": name, "tag": "Bullet", "layer": "Bullet",
        "components": [
            {"type": "Body", "fields": {"mass": 0.008, "linearDrag": 0, "fixedRotation": True,
                                        "continuous": True}},
            {"type": "CircleCollider", "fields": {"isTrigger": True, "radius": 0.2}},
            {"type": "Bullet", "fields": {"RedTeamTag": "Red team", "BlueTeamTag": "Blue team",
                                          "bulletSpeed": 100, "Damage": damage,
                                          "hitSprite": "sprites/projectiles/bullet_hit.png"}},
            # after Bullet: at a contact the tracer sees whether the bullet has just stopped
            {"type": "Bullet_Tracer", "fields": {"tracerLength": tracer, "tracerWidth": 0.4,
                                                 "wallImpact": "prefabs/impact_wall.json",
                                                 "fleshImpact": "prefabs/impact_flesh.json",
                                                 "shieldImpact": "prefabs/impact_shield.json",
                                                 "weaponName": weapon}},
            {"type": "LineRenderer", "fields": {"width": 0.4, "sortingOrder": 59,
                                                "color": [1.0, 0.86, 0.45, 0.9]}},
        ],
        "children": [{"name": "Sprite", "rotation": -90, "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": "sprites/projectiles/bullet.png",
                                                  "sortingOrder": 60}}]}],
    }


def impact(name, sound, spark, marked, comment):
    fields = {"spark": "Spark", "sparkSeconds": 0.14}
    if sound:
        fields["sound"] = sound
    children = [{"name": "Spark", "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": f"sprites/fx/{spark}.png", "sortingOrder": 62}}]}]
    if marked:
        fields.update({"mark": "Mark", "markSeconds": 8, "markFadeSeconds": 2})
        children.insert(0, {"name": "Mark", "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": "sprites/fx/impact_mark.png", "sortingOrder": 6,
                                                  "color": [1, 1, 1, 0.85]}}]})
    return {"comment": comment + " Generated by tools/make_soldier_content.py.",
            "name": name, "components": [{"type": "Impact_Effect", "fields": fields}],
            "children": children}


def box_outline(size):
    w, h = size[0] / 2, size[1] / 2
    return [[-w, -h], [w, -h], [w, h], [-w, h]]


def shell(name, picture, size, mass):
    return {
        "comment": "A spent case, kicked out by the soldier: it bounces off the level for a second, "
                   "then lies still and fades after the hub's decoliShowTime. Generated by "
                   "tools/make_soldier_content.py.",
        "name": name, "layer": "Debris",
        "components": [
            {"type": "Body", "fields": {"mass": mass, "linearDrag": 6, "angularDrag": 6}},
            {"type": "PolygonCollider", "fields": {"points": box_outline(size)}},
            {"type": "SpriteRenderer", "fields": {"sprite": picture, "sortingOrder": 14}},
            {"type": "Smooth_Sprite_Out"},
        ],
    }


def blood(name, picture, order, comment, splash=False):
    components = [{"type": "SpriteRenderer",
                   "fields": {"sprite": picture, "sortingOrder": order, "color": [1, 1, 1, 0.9]}}]
    if splash:
        components.append({"type": "Blood_Control", "fields": {
            f"bloodSprite{i}": f"sprites/fx/blood_{i}.png" for i in (1, 2, 3)}})
        components.append({"type": "Smooth_Sprite_Out"})
    return {"comment": comment + " Generated by tools/make_soldier_content.py.",
            "name": name, "components": components}


# --- animator ---------------------------------------------------------------------------------

def rotation_track(keys):
    return {"rotation": keys, "optional": True}


def arms(keys, extra=None):
    """The weapons and the hands turn together about the soldier's centre."""
    tracks = {"Torso_Group": {"rotation": keys}}
    for glove in GLOVES:
        tracks[glove] = rotation_track(keys)
    if extra:
        for k, v in extra.items():
            tracks.setdefault(k, {}).update(v)
    return tracks


RIFLES = ["Torso_Group/Rifle1", "Torso_Group/Rifle2"]
PISTOL = "Torso_Group/Pistol"


def scaled(tracks, target, keys):
    tracks.setdefault(target, {})["scale"] = keys
    tracks[target]["optional"] = True


def in_hand(tracks, rifles, pistol):
    """Scales the rifles and the pistol; the holster's pistol grip shows with the rifles."""
    for target in RIFLES:
        scaled(tracks, target, rifles)
    scaled(tracks, PISTOL, pistol)
    scaled(tracks, "Holster", rifles)


def holding(weapon_in_hand, tracks):
    """Which weapon shows: the other one is holstered (pistol) or slung (rifle, not drawn)."""
    if weapon_in_hand == "Rifle":
        in_hand(tracks, SHOWN, STOWED)
    else:
        in_hand(tracks, STOWED, SHOWN)
        tracks["Torso_Group/SpawnBullet"] = {"position": [[0] + PISTOL_MUZZLE]}
    return tracks


def swapping(to_pistol):
    """Half-way through a change the weapon in hand goes and the other one comes."""
    going = [[0, 1, 1], [0.499, 1, 1], [0.5, 0, 0]]
    coming = [[0, 0, 0], [0.499, 0, 0], [0.5, 1, 1]]
    tracks = arms([[0, LOWERED], [0.5, LOWERED + 25], [1, LOWERED]])
    if to_pistol:
        in_hand(tracks, going, coming)
    else:
        in_hand(tracks, coming, going)
        tracks["Torso_Group/SpawnBullet"] = {"position": [[0] + PISTOL_MUZZLE]}
    return tracks


def weapon_states(w, reload_seconds):
    """Idle (lowered), raise, aim, shoot, lower, reload and change for one weapon."""
    other = "Pistol" if w == "Rifle" else "Rifle"
    flashes = [f"{r}/{r.split('/')[-1]}_flash/Flash" for r in RIFLES] if w == "Rifle" \
        else [f"{PISTOL}/Pistol_flash/Flash"]
    kick = -0.35 if w == "Rifle" else -0.25
    shoot_tracks = arms([[0, 0]])
    shoot_tracks["Torso_Group"]["position"] = [[0, 0, 0], [0.25, 0, kick], [1, 0, 0]]
    for f in flashes:
        shoot_tracks[f] = {"active": [[0, True], [0.55, False]], "optional": True}
    reload_tracks = arms([[0, 0], [0.15, 18], [0.85, 18], [1, 0]])
    for target in RIFLES if w == "Rifle" else [PISTOL]:
        reload_tracks[target] = {"position": [[0, 0, 0], [0.2, 0, -0.4], [0.5, 0, -0.6],
                                              [0.8, 0, -0.4], [1, 0, 0]], "optional": True}
    reload_tracks["Gloves1_Dop"]["position"] = [[0, 0, 0], [0.3, 0.6, -1.4], [0.55, 0.6, -1.4],
                                                [0.8, 0, 0]]
    reload_tracks["Gloves2_Dop"]["position"] = reload_tracks["Gloves1_Dop"]["position"]
    change_tracks = swapping(to_pistol=w == "Rifle")

    states = {
        f"{w}_Idle": {"duration": 1.0, "loop": True,
                      "tracks": holding(w, arms([[0, LOWERED]])),
                      "events": [{"time": 0.0, "call": "ShootOFF"}, {"time": 0.0, "call": "ReloadOFF"}]},
        f"{w}_Raise": {"duration": 0.22, "tracks": holding(w, arms([[0, LOWERED], [1, 0]])),
                       "events": [{"time": 1.0, "call": "AimModON"}]},
        f"{w}_Aim": {"duration": 1.0, "loop": True, "tracks": holding(w, arms([[0, 0]])),
                     "events": [{"time": 0.0, "call": "ShootON"}]},
        f"{w}_Shoot": {"duration": 0.07, "tracks": holding(w, shoot_tracks)},
        f"{w}_Lower": {"duration": 0.18, "tracks": holding(w, arms([[0, 0], [1, LOWERED]])),
                       "events": [{"time": 0.0, "call": "AimModOFF"}, {"time": 0.0, "call": "ShootOFF"}]},
        f"{w}_Reload": {"duration": reload_seconds, "tracks": holding(w, reload_tracks),
                        "events": [{"time": 0.0, "call": "ShootOFF"}, {"time": 1.0, "call": "ReloadOFF"}]},
        f"{w}_To{other}": {"duration": 0.5, "tracks": change_tracks,
                           "events": [{"time": 0.0, "call": "ShootOFF"},
                                      {"time": 0.5, "call": "FlipBoolWepon"}]},
        f"{w}_Throw": {"duration": THROW_SECONDS, "tracks": holding(w, throw_tracks()),
                       "events": [{"time": 0.0, "call": "AimModOFF"}, {"time": 0.0, "call": "ShootOFF"},
                                  {"time": 0.25, "call": "ThrowGrenadeSound"},
                                  {"time": THROW_RELEASE, "call": "ThrowGrenade"},
                                  {"time": 1.0, "call": "endThrow"}]},
        f"{w}_Death": {"duration": 0.5, "tracks": holding(w, arms(
            [[0, 0], [1, 55]], {"Torso_Group": {"position": [[0, 0, 0], [1, 1.2, -0.8]]}})),
            "events": [{"time": 0.0, "call": "ShootOFF"}]},
    }
    transitions = [
        {"from": f"{w}_Idle", "to": f"{w}_To{other}", "conditions": [{"parameter": "Change"}]},
        {"from": f"{w}_Idle", "to": f"{w}_Raise", "conditions": [{"parameter": "Aim"}]},
        {"from": f"{w}_Idle", "to": f"{w}_Raise", "conditions": [{"parameter": "Change_to_Aim"}]},
        {"from": f"{w}_Raise", "to": f"{w}_Aim", "exitTime": 1.0},
        {"from": f"{w}_Aim", "to": f"{w}_Lower", "conditions": [{"parameter": "Aim"}]},
        {"from": f"{w}_Aim", "to": f"{w}_Reload", "conditions": [{"parameter": "Reload"}]},
        {"from": f"{w}_Aim", "to": f"{w}_Shoot", "conditions": [{"parameter": "Shoot"}]},
        {"from": f"{w}_Shoot", "to": f"{w}_Aim", "exitTime": 1.0},
        {"from": f"{w}_Lower", "to": f"{w}_Idle", "exitTime": 1.0},
        {"from": f"{w}_Reload", "to": f"{w}_Aim", "exitTime": 1.0},
        {"from": f"{w}_To{other}", "to": f"{other}_Idle", "exitTime": 1.0},
        {"from": f"{w}_Throw", "to": f"{w}_Idle", "exitTime": 1.0},
    ]
    # A throw waits for a reload or a weapon change to finish: both end only by their events.
    for state in ("Idle", "Raise", "Aim", "Shoot", "Lower"):
        transitions.insert(0, {"from": f"{w}_{state}", "to": f"{w}_Throw",
                               "conditions": [{"parameter": "Throw", "is": True}]})
    return states, transitions


def throw_tracks():
    tracks = arms(THROW_SWING)
    tracks["Grenade_In_Hand"] = {"position": THROW_HAND,
                                 "active": [[0, True], [THROW_RELEASE, False]]}
    return tracks


def alive():
    return [{"parameter": "Main_Weapon_Death", "is": False},
            {"parameter": "Secondary_Weapon_Death", "is": False}]


def body_layer():
    states, transitions = {}, [
        {"from": "*", "to": "Rifle_Death", "conditions": [{"parameter": "Main_Weapon_Death", "is": True}]},
        {"from": "*", "to": "Pistol_Death", "conditions": [{"parameter": "Secondary_Weapon_Death", "is": True}]},
    ]
    # Shield and VIP edges put the pistol (state on) or the rifle (state off) in hand, lowered.
    for trigger, flag in (("Shield", "ShieldOn"), ("Vip", "VipOn")):
        transitions.append({"from": "*", "to": "Pistol_Idle", "toSelf": True,
                            "conditions": [{"parameter": trigger}, {"parameter": flag, "is": True}] + alive()})
        transitions.append({"from": "*", "to": "Rifle_Idle", "toSelf": True,
                            "conditions": [{"parameter": trigger}, {"parameter": flag, "is": False}] + alive()})
    for w, seconds in (("Rifle", 1.5), ("Pistol", 1.2)):
        s, t = weapon_states(w, seconds)
        states.update(s)
        transitions += t
    return {"name": "Body", "start": "Rifle_Idle", "states": states, "transitions": transitions}


def legs_layer():
    stride = {}
    for name in LEG_PARTS:
        stride[name] = {"rotation": [[0, 0], [0.25, 9], [0.5, 0], [0.75, -9], [1, 0]],
                        "position": [[0, 0, 0], [0.25, 0, 0.25], [0.5, 0, 0], [0.75, 0, -0.25], [1, 0, 0]],
                        "optional": True}
    stride["Torso"] = {"rotation": [[0, 0], [0.25, -3], [0.5, 0], [0.75, 3], [1, 0]], "optional": True}
    return {
        "name": "Legs", "start": "Stand",
        "states": {
            "Stand": {"duration": 1.0, "loop": True},
            "Walk": {"duration": 0.56, "loop": True, "speedParameter": "Speed", "tracks": stride,
                     "events": [{"time": 0.25, "call": "FootStep"}, {"time": 0.75, "call": "FootStep"}]},
            "Fallen": {"duration": 1.0},
        },
        "transitions": [
            {"from": "*", "to": "Fallen", "conditions": [{"parameter": "Main_Weapon_Death", "is": True}]},
            {"from": "*", "to": "Fallen", "conditions": [{"parameter": "Secondary_Weapon_Death", "is": True}]},
            {"from": "Stand", "to": "Walk", "conditions": [{"parameter": "Move", "is": True}]},
            {"from": "Stand", "to": "Walk", "conditions": [{"parameter": "MoveBuck", "is": True}]},
            {"from": "Walk", "to": "Stand", "conditions": [{"parameter": "Move", "is": False},
                                                          {"parameter": "MoveBuck", "is": False}]},
        ],
    }


def shield(keys):
    """The shield is carried on the arm only while the shield pose is held."""
    return {"scale": keys, "optional": True}


def gear_layer():
    return {
        "name": "Gear", "start": "Plain",
        "states": {
            "Plain": {"duration": 1.0, "loop": True, "tracks": {"Shield": shield(STOWED)}},
            "Shield": {"duration": 1.0, "loop": True, "tracks": {"Shield": shield(SHOWN)}},
            "Vip": {"duration": 1.0, "loop": True,
                    "tracks": {"Torso_Group": {"position": [[0, 0, -0.4]]},
                               "Shield": shield(STOWED)}},
        },
        "transitions": [
            {"from": "*", "to": "Shield", "conditions": [{"parameter": "ShieldOn", "is": True}]},
            {"from": "*", "to": "Vip", "conditions": [{"parameter": "VipOn", "is": True},
                                                     {"parameter": "ShieldOn", "is": False}]},
            {"from": "*", "to": "Plain", "conditions": [{"parameter": "ShieldOn", "is": False},
                                                       {"parameter": "VipOn", "is": False}]},
        ],
    }


def soldier_graph():
    return {
"parameters": {
            "Speed": {"type": "float", "default": 1}, "Move": "bool", "MoveBuck": "bool",
            "Aim": "trigger", "Shoot": "trigger", "Reload": "trigger", "Change": "trigger",
            "Change_to_Aim": "trigger", "Shield": "trigger", "ShieldOn": "bool",
            "Vip": "trigger", "VipOn": "bool", "Throw": "bool",
            "Main_Weapon_Death": "bool", "Secondary_Weapon_Death": "bool",
        },
        "layers": [legs_layer(), body_layer(), gear_layer()],
    }


def write(relative, document):
    path = os.path.join(ASSETS, relative)
    with open(path, "w") as out:
        json.dump(document, out, indent=1)
        out.write("\n")


def main():
    write("prefabs/soldier_parts.json", soldier_parts())
    with open(os.path.join(ASSETS, "looks.json")) as f:
        looks = json.load(f)
    write("prefabs/player.json", player(looks))
    write("prefabs/player_mobile_controls.json", mobile_controls())
    write("prefabs/bullet_rifle.json", bullet("Rifle_Bullet", "rifle", 10, 8, "A rifle bullet."))
    write("prefabs/bullet_pistol.json", bullet("Pistol_Bullet", "pistol", 6, 5, "A pistol bullet."))
    write("prefabs/impact_wall.json", impact("Impact_Wall", "sounds/bullet_impact.wav", "spark_wall", True,
                                             "A bullet stopped at a wall, a door, a crate or a table."))
    write("prefabs/impact_flesh.json", impact("Impact_Flesh", "sounds/bullet_flesh.wav", "spark_flesh", False,
                                              "A bullet in a soldier; the soldier's own blood shows the rest."))
    write("prefabs/impact_shield.json", impact("Impact_Shield", None, "spark_shield", False,
                                               "A bullet on a riot shield, which rings by itself."))
    write("prefabs/shell_big.json", shell("Shell_Big", "sprites/projectiles/shell_big.png", [0.3, 0.9], 0.1))
    write("prefabs/shell_small.json", shell("Shell_Small", "sprites/projectiles/shell_small.png", [0.25, 0.5], 0.06))
    write("prefabs/blood_hit.json", blood("Blood_Hit", "sprites/fx/blood_2.png", -24, "A splash where a soldier is hit: one of three looks at a random turn, faded after the hub's decoliShowTime.", splash=True))
    write("prefabs/blood_pool.json", blood("Blood_Pool", "sprites/fx/blood_pool.png", -30, "The pool under a dead soldier."))
    write("animators/soldier.json", soldier_graph())


if __name__ == "__main__":
    main()
