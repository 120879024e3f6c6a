"""The scene-to-map converter: a scene written as JSON and the map it becomes play the same in the
game, floors off the tile grid and plain objects included, and what a map cannot carry is named."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))

import scene_to_map  # noqa: E402

SCENE = {
    "comment": "Two crates in a walled room, one of them in a group, and a plain marker.",
    "level": False,
    "floors": [{"tag": "Floor", "rect": [-40, -32, 80, 64], "sprite": "sprites/world/floor_concrete.png",
                "sortingOrder": -100},
               {"tag": "Gravel", "rect": [-13, -7, 10, 6], "sprite": "sprites/world/floor_gravel.png",
                "sortingOrder": -99}],
    "walls": [{"rect": [-44, 32, 88, 4], "sprite": "sprites/world/wall.png"},
              {"rect": [-44, -36, 88, 4], "tag": "Door"}],
    "routes": {"loop": [[-20, -20], [20, -20], [20, 20]]},
    "objects": [
        {"name": "Crate", "template": "prefabs/block.json", "position": [-20, 10], "rotation": 30},
        {"name": "Cover", "children": [
            {"name": "Low_Crate", "template": "prefabs/block.json", "position": [20, -10],
             "overrides": {"Enter_point1": {"position": [0, 7]}}}]},
        {"name": "Marker", "tag": "Finish", "position": [5, 5],
         "components": [{"type": "CircleCollider", "fields": {"isTrigger": True, "radius": 2}}]},
    ],
}


class ConvertTest(unittest.TestCase):
    def test_layers_the_map_is_made_of(self):
        tiled_map = scene_to_map.convert(SCENE)
        kinds = [(layer["type"], layer["name"]) for layer in tiled_map["layers"]]
        # The floor on the grid is a tile layer with its picture as tileset; the other is drawn
        # as a rectangle, and the group of objects is a layer of its own.
        self.assertIn(("tilelayer", "floor1"), kinds)
        self.assertIn(("objectgroup", "floor regions"), kinds)
        self.assertIn(("objectgroup", "Cover"), kinds)
        self.assertEqual(tiled_map["tilesets"][0]["image"], "../sprites/world/floor_concrete.png")

    def test_what_a_map_cannot_carry_is_named(self):
        scene = {"objects": [{"name": "Camera", "position": [0, 0, -95]}]}
        with self.assertRaisesRegex(ValueError, "Camera"):
            scene_to_map.convert(scene)


@unittest.skipUnless(os.environ.get("TARVOLIN_BINARY"), "needs the game to play both")
class GamePlaysBothTheSameTest(unittest.TestCase):
    def dump_of(self, binary, scene_file, folder):
        dump = os.path.join(folder, os.path.basename(scene_file) + ".dump")
        run = subprocess.run([binary, "--headless", "--scene", scene_file, "--frames", "20",
                              "--dump", dump, "--settings-dir", folder],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        with open(dump, encoding="utf-8") as f:
            objects = json.load(f)["objects"]
        return sorted(json.dumps(o, sort_keys=True) for o in objects)

    def test_scene_and_map_give_the_same_objects(self):
        binary = os.environ["TARVOLIN_BINARY"]
        with tempfile.TemporaryDirectory() as folder:
            scene_file = os.path.join(folder, "room.json")
            with open(scene_file, "w", encoding="utf-8") as f:
                json.dump(SCENE, f)
            map_file = os.path.join(folder, "room.tmj")
            run = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "scene_to_map.py"),
                                  scene_file, "-o", map_file], capture_output=True, text=True)
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertEqual(self.dump_of(binary, scene_file, folder),
                             self.dump_of(binary, map_file, folder))


if __name__ == "__main__":
    unittest.main()
