"""The 42 body-part sprite names of a soldier with their corpse drawing orders, lowest on the
outside of the list last. Shared by the art and content generators."""

CORPSE_ORDERS = [
    (-8, ["Healm", "Hat2", "Hat1", "Police_Hat"]),
    (-9, ["Balaclava"]),
    (-10, ["Head"]),
    (-11, ["Rifle2", "Rifle1", "Pistol", "Police_text"]),
    (-12, ["Rifle2_Silencer", "Rifle1_Silencer", "Pistol_Silencer", "Tactical_Vest"]),
    (-13, ["Shield", "Bulletproof_Vest"]),
    (-14, ["Blue_Shirt", "Camo_Shirt", "Shirt", "Suit", "Police_Shirt"]),
    (-15, ["Gloves2", "Gloves2_Dop", "Gloves1", "Gloves1_Dop"]),
    (-16, ["Torso"]),
    (-17, ["Holster", "Holster_empty"]),
    (-18, ["Blue_pants", "Camo_pants", "Sand_pants", "Trousers", "Shorts", "Police_Pants"]),
    (-19, ["Sand_boots", "Blue_boots", "Black_boots"]),
    (-20, ["Legs"]),
    (-21, ["Sneakers2", "Sneakers1", "Police_Boots"]),
    (-22, ["Foots"]),
]

SORTING_ORDER = {name: order for order, names in CORPSE_ORDERS for name in names}

# The 36 switches of Outfits, in its order, with the objects each one shows (39 in all). The
# helmet's object is named "Healm"; the second objects follow the same switch as the first.
OUTFIT_ITEMS = [
    ("Helm", ["Healm"]), ("Hat2", ["Hat2"]), ("Hat1", ["Hat1"]), ("Police_Hat", ["Police_Hat"]),
    ("Balaclava", ["Balaclava"]), ("Head", ["Head"]), ("Rifle2", ["Rifle2"]),
    ("Rifle1", ["Rifle1"]), ("Pistol", ["Pistol"]), ("Shield", ["Shield"]),
    ("Tactical_Vest", ["Tactical_Vest"]), ("Police_text", ["Police_text"]),
    ("Bulletproof_Vest", ["Bulletproof_Vest"]), ("Blue_Shirt", ["Blue_Shirt"]),
    ("Camo_Shirt", ["Camo_Shirt"]), ("Shirt", ["Shirt"]), ("Suit", ["Suit"]),
    ("Police_Shirt", ["Police_Shirt"]), ("Gloves2", ["Gloves2", "Gloves2_Dop"]),
    ("Gloves1", ["Gloves1", "Gloves1_Dop"]), ("Torso", ["Torso"]),
    ("Holster", ["Holster", "Holster_empty"]), ("Blue_pants", ["Blue_pants"]),
    ("Camo_pants", ["Camo_pants"]), ("Sand_pants", ["Sand_pants"]), ("Trousers", ["Trousers"]),
    ("Shorts", ["Shorts"]), ("Police_Pants", ["Police_Pants"]), ("Sand_boots", ["Sand_boots"]),
    ("Blue_boots", ["Blue_boots"]), ("Black_boots", ["Black_boots"]), ("Legs", ["Legs"]),
    ("Sneakers2", ["Sneakers2"]), ("Sneakers1", ["Sneakers1"]),
    ("Police_Boots", ["Police_Boots"]), ("Foots", ["Foots"]),
]
# The field of Outfits that holds each object: the item's name, or the second object's own name.
OUTFIT_FIELD = {objects[0]: item for item, objects in OUTFIT_ITEMS}
OUTFIT_FIELD.update({o: o for _, objects in OUTFIT_ITEMS for o in objects[1:]})
# Pieces whose holder object Outfits shows while the animator shows or hides the sprite inside
# it (the weapon in hand, the holstered pistol, the shield): one owner for each active flag.
HELD_PIECES = ["Rifle1", "Rifle2", "Pistol", "Holster", "Shield"]


def outfits_fields(look, path_of):
    """The Outfits fields of a soldier wearing `look` (a list of switches), its objects found
    by `path_of(object name)`."""
    fields = {}
    for item, objects in OUTFIT_ITEMS:
        switch = item + "ON"
        fields[switch] = switch in look
        for name in objects:
            fields[OUTFIT_FIELD[name]] = path_of(name)
    return fields


def shown_objects(look):
    """The objects that a soldier wearing `look` shows, for the templates' starting state (the
    same that Outfits' first frame tick sets)."""
    return [name for item, objects in OUTFIT_ITEMS if item + "ON" in look for name in objects]
