#!/usr/bin/env python3
"""Writes the enemy soldier templates: assets/prefabs/enemy_base.json (the whole tree with every
body part switched off) and one template per look and loadout that includes it and switches its
parts on. Run from the repository root; the outputs are committed."""

import json
import os

from soldier_names import CORPSE_ORDERS, outfits_fields, shown_objects

# A living soldier draws each body part 30 above its corpse drawing order.
LIVING_ABOVE_CORPSE = 30
LEGS = {"Legs", "Foots", "Sand_boots", "Blue_boots", "Black_boots", "Sneakers2", "Sneakers1",
        "Police_Boots"}
WEAPONS = {"Rifle1": [0.75, 3.55], "Rifle2": [0.75, 3.5], "Pistol": [0.75, 2.8]}
# Where bullets start. A bullet gets its push only once it has started, after the physics step in
# which it was fired, so it must start farther out than its shooter walks in one step at the
# doubled push of the alarm (about 0.55 units) plus the body circle (2.4) and the bullet (0.2).
MUZZLE = {"Rifle1": [0.75, 3.55], "Rifle2": [0.75, 3.5], "Pistol": [0.75, 3.4]}
SILENCED_MUZZLE = {"Rifle1": [0.75, 3.86], "Rifle2": [0.75, 3.86], "Pistol": [0.75, 3.6]}
SOUNDS = {
    "FootStepGrassAudioClip": "sounds/step_grass_1.wav",
    "FootStepWoodenAudioClip": "sounds/step_wood_1.wav",
    "FootStepGravelAudioClip": "sounds/step_gravel_1.wav",
    "mainFireAudioClip": "sounds/rifle_shot.wav",
    "mainSilencerFireAudioClip": "sounds/rifle_silenced.wav",
    "mainReloadAudioClip": "sounds/rifle_reload.wav",
    "secFireAudioClip": "sounds/pistol_shot.wav",
    "secSilencerFireAudioClip": "sounds/pistol_silenced.wav",
    "secReloadAudioClip": "sounds/pistol_reload.wav",
}


def order_of(name):
    for order, names in CORPSE_ORDERS:
        if name in names:
            return order + LIVING_ABOVE_CORPSE
    raise KeyError(name)


def sprite_part(name, children=None):
    part = {"name": name, "active": False,
            "components": [{"type": "SpriteRenderer",
                            "fields": {"sprite": f"sprites/soldier/{name}.png",
                                       "sortingOrder": order_of(name)}}]}
    if children:
        part["children"] = children
    return part


def weapon(name):
    """The weapon's sprite with its silencer and flash parts below it, at the paths the set-up
    looks them up by (Torso_Group/NAME/NAME_Silencer, Torso_Group/NAME/NAME_flash). Outfits
    switches the weapon on, the set-up fits the silencer or the flash part, and the animator
    scales the weapon (0 while stowed) and the flash (shown for a moment at each shot)."""
    flash = {"name": f"{name}_flash", "position": WEAPONS[name], "scale": [0, 0, 1],
             "components": [{"type": "SpriteRenderer",
                             "fields": {"sprite": f"sprites/soldier/{name}_flash.png",
                                        "sortingOrder": order_of(name) + 1}}]}
    silencer = sprite_part(f"{name}_Silencer")
    return sprite_part(name, [silencer, flash])


def shield():
    """The riot shield: bullets stop at it as at a wall (tag "Wall") and it rings when hit. Its
    trigger lies on a layer of its own that only bullets touch, so no sight ray of either side
    is stopped by it (the player's view cone looks for enemies on their layer and must see the
    bearer behind its shield), and it leaves the pistol's muzzle free."""
    part = sprite_part("Shield")
    part.update({"tag": "Wall", "layer": "Shield"})
    part["components"] += [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [3.1, 0.8],
                                           "offset": [-1.1, 3.0]}},
        {"type": "Shield_Sound", "fields": {"shieldHitAudio": "sounds/shield_hit.wav"}},
    ]
    return part


def piece_path(name):
    if name in WEAPONS:
        return f"Soldier/Torso_Group/{name}"
    if name in LEGS:
        return f"Soldier/Legs_Group/{name}"
    return f"Soldier/{name}"


def soldier_object():
    weapons = {"Rifle1", "Rifle2", "Pistol", "Rifle2_Silencer", "Rifle1_Silencer", "Pistol_Silencer"}
    legs = {"Legs", "Foots", "Sand_boots", "Blue_boots", "Black_boots", "Sneakers2", "Sneakers1",
            "Police_Boots"}
    parts = [shield() if n == "Shield" else sprite_part(n) for _, names in CORPSE_ORDERS
             for n in names if n not in weapons and n not in legs]
    # The walk moves the legs and the footwear together, as one group.
    parts.append({"name": "Legs_Group", "children": [
        sprite_part(n) for _, names in CORPSE_ORDERS for n in names if n in legs]})
    return {
        "name": "Soldier",
        "tag": "Red team",
        "layer": "EnemySight",
        "components": [
            {"type": "Enemy_Control", "fields": dict(SOUNDS, **{
                "SpawnBullet": "Soldier/SpawnBullet",
                "SpawnShell": "Soldier/SpawnShell",
                "mainWepFireRate": 8, "secWepFireRate": 3,
                "HP": 30, "deathScale": 1, "setScore": 1, "FootIconRadiusShow": 50,
                "FootStepSoundLayer": ["Ground"], "FootStepShowLayer": ["Player"],
                "hitBloodObject": "prefabs/blood_hit.json", "bloodObject": "prefabs/blood_pool.json",
                "mainBullet": "prefabs/bullet_rifle.json", "bigShell": "prefabs/shell_big.json",
                "secBullet": "prefabs/bullet_pistol.json", "smallShell": "prefabs/shell_small.json",
                "FootIcon": "prefabs/footprint.json", "FooIconShow": True,
                })},
            {"type": "Outfits", "fields": outfits_fields([], piece_path)},
            {"type": "Animator", "fields": {"graph": "animators/enemy.json"}},
            {"type": "Hit_Feedback", "fields": {"deathCry": "sounds/death_cry_1.wav"}},
            {"type": "BoxCollider", "enabled": False, "fields": {"isTrigger": True, "size": [5, 3]}},
            {"type": "CircleCollider", "fields": {"isTrigger": True, "radius": 2.8}},
        ],
        "children": [
            {"name": "Sound_wave", "tag": "Sound wave", "layer": "SoundWave",
             "components": [{"type": "CircleCollider", "enabled": False,
                             "fields": {"isTrigger": True, "radius": 60}}]},
            {"name": "Spawn_Blood"},
            {"name": "SpawnBullet", "position": MUZZLE["Rifle2"], "rotation": 90},
            {"name": "SpawnShell", "position": [1.3, 1.4], "rotation": 90},
            {"name": "Torso_Group", "children": [weapon("Rifle1"), weapon("Rifle2"), weapon("Pistol")]},
        ] + parts,
    }


def base_template():
    return {
        "comment": "Generated by tools/make_enemy_templates.py. The enemy root: body, walking "
                   "circle, route follower and vision; the soldier object below it carries the "
                   "combatant, its outfit (every piece off: a look switches them on), its animator "
                   "and parts. The soldier object's colliders lie on "
                   "\"EnemySight\", a layer that touches nothing: vision sees them, bullets and "
                   "walls meet the root's circle. At death the root and the mark move to "
                   "\"Death\", where allies look for their dead and no sight ray meets them. The box "
                   "collider, which the death switches off, starts off: the mark alone shows the "
                   "soldier to its allies, one sight ray each. "
                   "The animator (animators/enemy.json): walking calls FootStep twice a cycle; the "
                   "trigger Aim raises the weapon (AimModON, then ShootON) or lowers it (AimModOFF, "
                   "ShootOFF); a reload lasts 1.5 s, cannot be cut short and ends with ReloadOFF "
                   "and ShootON; Change swaps the weapon half-way with FlipBoolWepon; the shield "
                   "and VIP poses hold the pistol.",
        "name": "Enemy",
        "tag": "Red team",
        "layer": "Enemy",
        "components": [
            {"type": "Body", "fields": {"mass": 1, "linearDrag": 9, "angularDrag": 5,
                                         "fixedRotation": True}},
            {"type": "CircleCollider", "fields": {"radius": 2.4}},
            {"type": "Folow_Point_Control", "fields": {
                "WallPassLayer": ["WallPass", "Wall"], "TargetCheckLayer": []}},
            {"type": "Enemy_FieldOfView", "fields": {
                "fieldOfViewDraw": True,
                "TargetLayer": ["Player", "Wall", "Door", "Obstacle", "EnemySight"],
                "targetTag": "Blue team", "allyTag": "Red team",
                "viewRange": 42, "viewAngel": 180,
                "fieldImage": "View_Cone", "myRotationTransform": "Soldier"}},
            {"type": "Enemy_Icon_Control", "fields": {"HideOn": True}},
            {"type": "Enemy_Sight_Area", "fields": {"seeThrough": ["Player", "EnemySight"]}},
            {"type": "Enemy_Alert_Marker", "fields": {
                "mark": "Alert_Mark", "searchingSprite": "sprites/fx/alert_question.png",
                "engagingSprite": "sprites/fx/alert_exclaim.png"}},
        ],
        "children": [
            {"name": "Enemy_Icon", "components": [{"type": "SpriteRenderer", "fields": {
                "sprite": "sprites/view/enemy_marker.png", "sortingOrder": 70}}]},
            {"name": "Alert_Mark", "active": False, "scale": [1.7, 1.7, 1], "components": [{"type": "SpriteRenderer", "fields": {
                "sprite": "sprites/fx/alert_question.png", "sortingOrder": 70}}]},
            {"name": "View_Cone", "active": False,
             "components": [{"type": "FilledImage", "fields": {
                 "sprite": "sprites/view/view_cone.png", "color": [1, 0.55, 0.5, 0.3],
                 "fillOrigin": "Right", "clockwise": True, "sortingOrder": -60}}]},
            soldier_object(),
        ],
    }


LOADOUTS = {
    "enemy_rifleman": {
        "look": "camo",
        "comment": "Camo rifleman: rifle at 8 shots a second, pistol as sidearm.",
        "control": {"mainWepFireRate": 8, "mainBullets": 30},
        "muzzle": "Rifle2",
    },
    "enemy_pistol_guard": {
        "look": "police",
        "comment": "Guard with a silenced pistol in hand from the start; quiet, so its shots carry 5 units.",
        "control": {"SecWeapon": True, "SecWeaponSilencer": True, "secWepFireRate": 3,
                    "secBullets": 12},
        "muzzle": "Pistol", "silenced": True,
    },
    "enemy_officer": {
        "look": "officer",
        "comment": "The officer the guards answer to, dressed apart from them: a suit under the "
                   "guards' cap; armed and quiet as a pistol guard.",
        "control": {"SecWeapon": True, "SecWeaponSilencer": True, "secWepFireRate": 3,
                    "secBullets": 12},
        "muzzle": "Pistol", "silenced": True,
    },
    "enemy_shield": {
        "look": "riot",
        "comment": "Riot shield bearer: the shield pose puts the pistol in hand; it turns its muzzle "
                   "onto the target. Engages at once when it hears the player in plain sight.",
        "control": {"Shield": True, "secWepFireRate": 2, "secBullets": 12, "HP": 40},
        "route": {"TargetCheckLayer": ["Player"], "moveSpeed": 100},
        "muzzle": "Pistol",
    },
    "enemy_vip": {
        "look": "vip",
        "comment": "The VIP: the VIP pose with a pistol; levels give it an alarm route to the "
                   "enemy extraction point.",
        "control": {"Vip": True, "secWepFireRate": 2, "secBullets": 12, "HP": 20, "setScore": 5},
        "route": {"alarmPath": True},
        "muzzle": "Pistol",
    },
}


def loadout_template(name, loadout, looks):
    muzzle = (SILENCED_MUZZLE if loadout.get("silenced") else MUZZLE)[loadout["muzzle"]]
    # The starting state is the one that Outfits' first frame tick sets.
    overrides = {piece_path(name): {"active": True} for name in shown_objects(looks[loadout["look"]])}
    overrides["Soldier/SpawnBullet"] = {"position": muzzle}
    entry = {
        "comment": "Generated by tools/make_enemy_templates.py. " + loadout["comment"],
        "name": "Enemy",
        "template": "prefabs/enemy_base.json",
        "overrides": overrides,
    }
    fields = {}
    fields_soldier = loadout.get("control", {})
    if loadout.get("route"):
        fields["Folow_Point_Control"] = loadout["route"]
    if fields:
        entry["fields"] = fields
    look = {switch: True for switch in looks[loadout["look"]]}
    overrides["Soldier"] = {"fields": {"Enemy_Control": fields_soldier, "Outfits": look}}
    return entry


def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    with open("assets/looks.json") as f:
        looks = json.load(f)
    write("assets/prefabs/enemy_base.json", base_template())
    for name, loadout in LOADOUTS.items():
        write(f"assets/prefabs/{name}.json", loadout_template(name, loadout, looks))


if __name__ == "__main__":
    os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    main()
