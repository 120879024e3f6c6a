"""The map importer: geometry from the editor's frame to the level's, placed templates with their
fields, every problem named and nothing written, and the shipped yard map checked by the game."""

import copy
import json
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))

import import_tiled  # noqa: E402

YARD = os.path.join(ROOT, "tests", "data", "tiled", "yard.tmj")


def load_yard():
    with open(YARD, encoding="utf-8") as f:
        return json.load(f)


def convert(tiled_map):
    problems = import_tiled.MapProblems("map.tmj")
    return import_tiled.convert(tiled_map, problems), problems.lines


def objects_layer(tiled_map, name):
    return next(layer for layer in tiled_map["layers"] if layer["name"] == name)


class MergedRectanglesTest(unittest.TestCase):
    CASES = [
        ("empty", [0, 0, 0, 0], 2, 2, []),
        ("full square is one rectangle", [1, 1, 1, 1], 2, 2, [(0, 0, 2, 2)]),
        ("an L needs two", [1, 0, 1, 1], 2, 2, [(0, 0, 1, 2), (1, 1, 1, 1)]),
        ("a gap splits a row", [1, 0, 1], 3, 1, [(0, 0, 1, 1), (2, 0, 1, 1)]),
        ("a wide run does not grow over a shorter row", [1, 1, 1, 1, 1, 0], 3, 2,
         [(0, 0, 3, 1), (0, 1, 2, 1)]),
    ]

    def test_cases(self):
        for name, cells, w, h, expected in self.CASES:
            with self.subTest(name):
                self.assertEqual(import_tiled.merged_rectangles(cells, w, h), expected)

    def test_every_filled_cell_covered_once(self):
        cells = [1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 1, 0]
        covered = [0] * len(cells)
        for c, r, w, h in import_tiled.merged_rectangles(cells, 4, 3):
            for rr in range(r, r + h):
                for cc in range(c, c + w):
                    covered[rr * 4 + cc] += 1
        self.assertEqual(covered, [1 if v else 0 for v in cells])


class GeometryTest(unittest.TestCase):
    def test_y_points_up_and_the_origin_is_the_map_centre(self):
        scene, problems = convert(load_yard())
        self.assertEqual(problems, [])
        # The whole grass layer: 640 x 480 pixels around the centre, a quarter unit per pixel.
        self.assertIn({"tag": "Grass", "rect": [-80.0, -60.0, 160.0, 120.0],
                       "sprite": "sprites/world/floor_grass.png", "sortingOrder": -100},
                      scene["floors"])
        # The top wall of the map (pixel y 0) is the level's top edge.
        self.assertEqual(scene["walls"][0]["rect"], [-80.0, 56.0, 160.0, 4.0])

    def test_a_rotated_rectangle_keeps_its_centre(self):
        scene, _ = convert(load_yard())
        pillar = scene["walls"][4]
        # 32 x 32 pixels at (400, 200) turned 45 degrees clockwise about that corner: the centre
        # lies 16 * sqrt(2) pixels straight below the corner.
        cx = pillar["rect"][0] + pillar["rect"][2] / 2
        cy = pillar["rect"][1] + pillar["rect"][3] / 2
        self.assertAlmostEqual(cx, (400 - 320) * 0.25, places=3)
        self.assertAlmostEqual(cy, (240 - 200 - 16 * 2 ** 0.5) * 0.25, places=3)
        self.assertEqual(pillar["rotation"], -45)

    def test_routes_keep_their_drawing_order(self):
        scene, _ = convert(load_yard())
        self.assertEqual(scene["routes"]["patrol"], [[-55.0, -15.0], [-5.0, -15.0], [-5.0, 15.0]])


class PlacedTemplateTest(unittest.TestCase):
    def test_fields_sizes_and_rotation(self):
        scene, _ = convert(load_yard())
        by_name = {o["name"]: o for o in scene["objects"]}
        self.assertEqual(by_name["Hub"]["fields"]["BoxCollider"]["size"], [40.0, 24.0])
        self.assertEqual(by_name["Hub"]["position"], [-52.0, 40.0])
        self.assertEqual(by_name["Guard"]["fields"]["Folow_Point_Control"]["PointRouts"],
                         ["Routes/patrol/*"])
        self.assertEqual(by_name["Player"]["rotation"], -90)

    def test_a_part_path_becomes_an_override(self):
        tiled_map = load_yard()
        guard = objects_layer(tiled_map, "actors")["objects"][-1]
        guard["properties"].append({"name": "Soldier:Enemy_Control.HP", "type": "int",
                                    "value": 5})
        scene, problems = convert(tiled_map)
        self.assertEqual(problems, [])
        entry = next(o for o in scene["objects"] if o["name"] == "Guard")
        self.assertEqual(entry["overrides"], {"Soldier": {"fields": {"Enemy_Control": {"HP": 5}}}})


    def test_active_and_added_components(self):
        tiled_map = load_yard()
        guard = objects_layer(tiled_map, "actors")["objects"][-1]
        guard["properties"] += [
            {"name": "active", "type": "bool", "value": False},
            {"name": "components", "type": "string",
             "value": '[{"type": "InputSchemeSwitch", '
                      '"fields": {"soldier": "Player/Soldier_default"}}]'}]
        scene, problems = convert(tiled_map)
        self.assertEqual(problems, [])
        entry = next(o for o in scene["objects"] if o["name"] == "Guard")
        self.assertIs(entry["active"], False)
        self.assertEqual(entry["components"], [{"type": "InputSchemeSwitch",
                                                "fields": {"soldier": "Player/Soldier_default"}}])
        self.assertNotIn("active", entry.get("fields", {}))

    def test_bad_active_or_components_are_named(self):
        cases = [("active", "no", "property 'active': expected a bool"),
                 ("components", "[oops", "property 'components': not valid"),
                 ("components", '[{"fields": {}}]', "property 'components': expected a list")]
        for name, value, expected in cases:
            with self.subTest(name=name, value=value):
                tiled_map = load_yard()
                guard = objects_layer(tiled_map, "actors")["objects"][-1]
                guard["properties"].append({"name": name, "type": "string", "value": value})
                _, problems = convert(tiled_map)
                self.assertEqual(len(problems), 1, problems)
                self.assertIn("object 'Guard', " + expected, problems[0])


class ProblemsTest(unittest.TestCase):
    def broken(self, change):
        tiled_map = load_yard()
        change(tiled_map)
        return convert(tiled_map)[1]

    def test_each_problem_names_the_layer_and_the_object(self):
        def unknown_class(m):
            objects_layer(m, "walls")["objects"][0]["type"] = "Fence"

        def duplicate_name(m):
            actors = objects_layer(m, "actors")["objects"]
            actors.append(copy.deepcopy(actors[-1]))

        def bad_json(m):
            objects_layer(m, "actors")["objects"][-1]["properties"][1]["value"] = "[oops"

        def bad_surface(m):
            m["layers"][0]["properties"][0]["value"] = "Lava"

        def non_finite(m):
            objects_layer(m, "walls")["objects"][1]["x"] = float("inf")

        cases = [
            (unknown_class, "layer 'walls', object '#1': class 'Fence'"),
            (duplicate_name, "object 'Guard': two placed objects share this name"),
            (bad_json,
             "layer 'actors', object 'Guard', property 'Folow_Point_Control.PointRouts': not"),
            (bad_surface, "layer 'grass': property 'tag' must be one of"),
            (non_finite, "layer 'walls', object '#2': x, y, width, height and rotation"),
        ]
        for change, expected in cases:
            with self.subTest(expected):
                problems = self.broken(change)
                self.assertEqual(len(problems), 1, problems)
                self.assertIn("map.tmj: " + expected, problems[0])

    def test_a_broken_map_writes_nothing_and_exits_2(self):
        with tempfile.TemporaryDirectory() as folder:
            broken = os.path.join(folder, "broken.tmj")
            with open(broken, "w", encoding="utf-8") as f:
                f.write("{ not json")
            out = os.path.join(folder, "out.json")
            run = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "import_tiled.py"),
                                  broken, "-o", out], capture_output=True, text=True)
            self.assertEqual(run.returncode, 2)
            self.assertIn("broken.tmj: map: cannot be read as JSON", run.stderr)
            self.assertFalse(os.path.exists(out))


@unittest.skipUnless(os.environ.get("TARVOLIN_BINARY"), "needs the game to check the scene")
class GameChecksTheImportTest(unittest.TestCase):
    def test_the_yard_is_a_valid_level_that_plays(self):
        binary = os.environ["TARVOLIN_BINARY"]
        with tempfile.TemporaryDirectory() as folder:
            out = os.path.join(folder, "yard.json")
            run = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "import_tiled.py"),
                                  YARD, "-o", out, "--check", binary],
                                 capture_output=True, text=True)
            self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
            dump = os.path.join(folder, "dump.json")
            play = subprocess.run([binary, "--headless", "--scene", out, "--frames", "60",
                                   "--dt", "0.02", "--dump", dump, "--settings-dir", folder],
                                  capture_output=True, text=True)
            self.assertEqual(play.returncode, 0, play.stderr)
            with open(dump, encoding="utf-8") as f:
                text = f.read()
            for name in ("Guard", "Walls", "Floors", "Routes"):
                self.assertIn(f'"{name}"', text)


if __name__ == "__main__":
    unittest.main()
