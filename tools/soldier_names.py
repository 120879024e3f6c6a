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
