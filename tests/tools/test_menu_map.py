"""The interface generator writes the main menu into its map: only the layer "interface" changes,
each object keeps its id from one run to the next, and the rest of the map stays as drawn."""

import contextlib
import copy
import json
import os
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))

import make_interface_content as interface  # noqa: E402

DRAWN = {
    "type": "map", "orientation": "orthogonal", "width": 4, "height": 2, "tilewidth": 16, "tileheight": 16,
    "properties": [{"name": "level", "type": "bool", "value": False},
                   {"name": "comment", "type": "string", "value": "an old comment"}],
    "tilesets": [{"firstgid": 1, "name": "floor", "image": "../sprites/world/floor_wood.png"}],
    "layers": [
        {"id": 1, "name": "floor", "type": "tilelayer", "width": 4, "height": 2, "data": [1] * 8},
        {"id": 2, "name": "walls", "type": "objectgroup",
         "objects": [{"id": 3, "class": "Wall", "x": 0, "y": 0, "width": 64, "height": 8}]},
        {"id": 4, "name": "interface", "type": "objectgroup",
         "objects": [{"id": 7, "name": "Main_Menu", "point": True, "x": 0, "y": 0},
                     {"id": 8, "name": "Gone_Button", "point": True, "x": 0, "y": 0}]},
    ],
    "nextobjectid": 9,
}
MENU = [
    {"name": "Camera", "template": "prefabs/menu_camera.json"},
    {"name": "Main_Menu", "components": [{"type": "Menu"}],
     "children": [{"name": "Exit_Button", "components": [{"type": "UiButton", "fields": {"onClick": "Menu.Exit"}}]}]},
    {"name": "Note", "components": [{"type": "UiText", "fields": {"text": "Finished"}}], "active": False},
]


@contextlib.contextmanager
def menu_map(drawn):
    """The generator pointed at a copy of `drawn` in a folder of its own; yields the copy's path."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "Menu.tmj")
        with open(path, "w") as f:
            json.dump(drawn, f)
        saved, interface.MENU_MAP = interface.MENU_MAP, path
        try:
            yield path
        finally:
            interface.MENU_MAP = saved


def read(path):
    with open(path) as f:
        return json.load(f)


class MenuMapTest(unittest.TestCase):
    def write(self, drawn, objects):
        with menu_map(drawn) as path:
            interface.write_menu_map(objects)
            return read(path)

    def test_only_the_interface_layer_is_written(self):
        written = self.write(DRAWN, MENU)
        self.assertEqual(written["layers"][:2], DRAWN["layers"][:2])
        self.assertEqual(written["tilesets"], DRAWN["tilesets"])
        placed = written["layers"][2]["objects"]
        self.assertEqual([o["name"] for o in placed], ["Camera", "Main_Menu", "Note"])
        # The map's centre is the level's origin; the interface stands there.
        self.assertEqual({(o["x"], o["y"]) for o in placed}, {(32, 16)})
        comments = [p["value"] for p in written["properties"] if p["name"] == "comment"]
        self.assertEqual(comments, [interface.MENU_COMMENT])

    def test_ids_are_kept_and_new_ones_are_fresh(self):
        written = self.write(DRAWN, MENU)
        ids = {o["name"]: o["id"] for o in written["layers"][2]["objects"]}
        self.assertEqual(ids["Main_Menu"], 7)
        self.assertEqual(sorted([ids["Camera"], ids["Note"]]), [9, 10])
        self.assertEqual(written["nextobjectid"], 11)
        # A second run changes nothing.
        self.assertEqual(self.write(written, MENU), written)

    def test_objects_are_built_from_their_properties(self):
        placed = {o["name"]: o for o in self.write(DRAWN, MENU)["layers"][2]["objects"]}
        props = {o: {p["name"]: p["value"] for p in placed[o]["properties"]} for o in placed}
        self.assertEqual(props["Camera"], {"template": "prefabs/menu_camera.json"})
        self.assertNotIn("class", placed["Camera"])
        self.assertEqual(placed["Main_Menu"]["class"], "Object")
        self.assertEqual(json.loads(props["Main_Menu"]["children"]), MENU[1]["children"])
        self.assertEqual(json.loads(props["Main_Menu"]["components"]), MENU[1]["components"])
        self.assertIs(props["Note"]["active"], False)

    def test_a_map_without_the_layer_is_refused_and_left_alone(self):
        drawn = copy.deepcopy(DRAWN)
        drawn["layers"][2]["name"] = "widgets"
        with menu_map(drawn) as path:
            with self.assertRaisesRegex(ValueError, "interface"):
                interface.write_menu_map(MENU)
            self.assertEqual(read(path), drawn)

if __name__ == "__main__":
    unittest.main()
