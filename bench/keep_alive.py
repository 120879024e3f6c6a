#!/usr/bin/env python3
"""The --set options that keep every soldier of a scene alive in a long fight, one argument a
line, read from a dump of the scene's first frame: each soldier (the player's and every enemy)
gets 100 000 hit points, the player's soldier as many rifle rounds.
Usage: keep_alive.py DUMP.json"""
import json
import sys

with open(sys.argv[1]) as f:
    dump = json.load(f)
for o in dump["objects"]:
    for c in o["components"]:
        if c["type"] in ("Soldier_Control", "Enemy_Control"):
            soldier = o["path"] + ":" + c["type"]
            print("--set\n" + soldier + ".HP=100000")
            if c["type"] == "Soldier_Control":
                print("--set\n" + soldier + ".mainBulletsStock=100000")
