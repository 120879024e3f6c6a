"""The 42 body-part sprite names of a soldier with their corpse drawing orders, lowest on the
outside of the list last. Shared by the art and content generators; read from the game's own
table, src/world/CorpseOrders.inc, so that the tools and the game cannot disagree."""

import re
from pathlib import Path

CORPSE_TABLE = Path(__file__).resolve().parent.parent / "src" / "world" / "CorpseOrders.inc"

_GROUP = re.compile(r'\{(-?\d+), \{((?:"[^"]+"(?:, )?)+)\}\},')


def read_corpse_orders(path=CORPSE_TABLE):
    """[(order, [names...]), ...] in the table's order; a line in another form is an error."""
    orders = []
    for number, line in enumerate(path.read_text().splitlines(), 1):
        line = line.strip()
        if not line or line.startswith("//"):
            continue
        match = _GROUP.fullmatch(line)
        if not match:
            raise ValueError(f"{path}:{number}: not a corpse order line: {line!r}")
        orders.append((int(match.group(1)), re.findall(r'"([^"]+)"', match.group(2))))
    return orders


CORPSE_ORDERS = read_corpse_orders()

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
