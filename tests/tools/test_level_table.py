"""The level measure: open squares shrink as solid pieces fill them, route points on a piece are
named, and soldiers, floors and zones are left out of the solid pieces."""

import os
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))

import level_table  # noqa: E402


def thing(path, x, y, components, layer=0, tag="Untagged"):
    return {"path": path, "active": True, "position": [x, y, 0], "rotation": 0, "layer": layer,
            "tag": tag, "components": components}


def box(w, h, trigger=False):
    return {"type": "BoxCollider", "enabled": True, "fields": {"size": [w, h], "isTrigger": trigger}}


def sprite(name):
    return {"type": "SpriteRenderer", "enabled": True, "fields": {"sprite": name}}


def room(*extra):
    """A 200 x 200 room of four walls, the player at its south-west corner, one enemy."""
    walls = [thing("Walls/Wall1", 0, 100, [box(200, 2)]), thing("Walls/Wall2", 0, -100, [box(200, 2)]),
             thing("Walls/Wall3", -100, 0, [box(2, 200)]), thing("Walls/Wall4", 100, 0, [box(2, 200)])]
    soldiers = [thing("Player", -80, -80, [box(6, 6), sprite("sprites/soldier/Head.png")], tag="Player"),
                thing("Enemies/Guard", 80, 80, [box(6, 6), {"type": "Folow_Point_Control",
                                                            "enabled": True, "fields": {}}], layer=11)]
    return {"objects": walls + soldiers + list(extra)}


class MeasureTest(unittest.TestCase):
    def test_an_empty_room_is_one_open_square(self):
        m = level_table.measure(room())
        self.assertEqual((m["walls"], m["others"]), (4, 0))
        # 202 units from wall to wall, less the wall's thickness and 20 of clearance on each side.
        self.assertEqual(m["empty"], 160)
        self.assertAlmostEqual(m["gap"], 160 * 2 ** 0.5)

    def test_a_piece_in_the_middle_halves_the_open_square(self):
        crate = thing("Obstacles/Crate", 0, 0, [box(8, 8), sprite("sprites/world/block.png")])
        m = level_table.measure(room(crate))
        self.assertEqual(m["others"], 1)
        self.assertLess(m["empty"], 80)
        self.assertEqual(m["pictures"], 1, "the soldier's picture is left out")

    def test_triggers_zones_and_floors_are_not_solid(self):
        zone = thing("Success_Zone", 0, 0, [box(50, 50)], layer=20)
        trigger = thing("Hub", 0, 0, [box(50, 50, trigger=True)])
        floor = thing("Floors/Floor1", 0, 0, [box(50, 50)])
        self.assertEqual(level_table.measure(room(zone, trigger, floor))["others"], 0)

    def test_route_points_on_a_piece_or_outside_are_named(self):
        crate = thing("Obstacles/Crate", 0, 0, [box(8, 8)])
        on_crate = thing("Routes/loop/Point1", 1, 1, [])
        outside = thing("Routes/loop/Point2", 150, 0, [])
        fine = thing("Routes/loop/Point3", 40, 40, [])
        m = level_table.measure(room(crate, on_crate, outside, fine))
        self.assertEqual(m["bad"], ["Routes/loop/Point1", "Routes/loop/Point2"])
        self.assertTrue(any("route points" in s for s in level_table.shortfalls(m)))


if __name__ == "__main__":
    unittest.main()
