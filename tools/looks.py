"""The soldier looks: sets of Outfits switches.

Every look switches on the bare body (HeadON, TorsoON, LegsON, FootsON) so
that nothing is missing where clothes leave gaps, then its clothes and gear,
then its weapons.  The weapon switches list the main weapon first; the
soldier's animator decides which weapon is in hand.
"""

import json

BODY = ["HeadON", "TorsoON", "LegsON", "FootsON"]

LOOKS = {
    # the player's Blue team gear
    "player": BODY + ["HelmON", "Blue_ShirtON", "Tactical_VestON", "Gloves1ON", "HolsterON",
                      "Blue_pantsON", "Blue_bootsON", "Rifle1ON", "PistolON"],
    # Red team looks
    "camo": BODY + ["Hat2ON", "Camo_ShirtON", "Bulletproof_VestON", "Gloves2ON", "HolsterON",
                    "Camo_pantsON", "Sand_bootsON", "Rifle2ON", "PistolON"],
    "police": BODY + ["Police_HatON", "Police_ShirtON", "Police_textON", "HolsterON",
                      "Police_PantsON", "Police_BootsON", "PistolON"],
    "vip": BODY + ["SuitON", "TrousersON", "Black_bootsON", "PistolON"],
    # a commanding officer among police guards: the guards' cap over a suit
    "officer": BODY + ["Police_HatON", "SuitON", "TrousersON", "Black_bootsON", "HolsterON",
                       "PistolON"],
    "balaclava": BODY + ["BalaclavaON", "ShirtON", "Bulletproof_VestON", "Gloves2ON",
                         "TrousersON", "Black_bootsON", "Rifle1ON", "PistolON"],
    "riot": BODY + ["BalaclavaON", "Police_ShirtON", "Bulletproof_VestON", "Police_textON",
                    "Gloves1ON", "Police_PantsON", "Police_BootsON", "ShieldON", "PistolON"],
    "desert": BODY + ["Hat1ON", "ShirtON", "Bulletproof_VestON", "Gloves2ON", "HolsterON",
                      "Sand_pantsON", "Sand_bootsON", "Rifle2ON", "PistolON"],
    "thug": BODY + ["ShirtON", "ShortsON", "Sneakers2ON", "PistolON"],
}

MAIN_WEAPONS = ("Rifle1ON", "Rifle2ON")


def in_hand(look):
    """The switches shown in docs/looks.png: the main weapon in hand, the
    pistol (the secondary weapon) only when there is no main weapon."""
    switches = LOOKS[look]
    has_main = any(w in switches for w in MAIN_WEAPONS)
    return [s for s in switches if not (has_main and s == "PistolON")]


def to_json():
    lines = ",\n".join(f'  "{k}": {json.dumps(v)}' for k, v in LOOKS.items())
    return "{\n" + lines + "\n}\n"
