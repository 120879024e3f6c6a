"""The level bot: its plans are checked field by field, what it reads is bounded, its wall test
finds the walls between two soldiers, and its decisions press what a player would press."""

import json
import os
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))

import bot  # noqa: E402

GOOD_PLAN = {"scene": "2", "waypoints": [[0, 0], {"at": [10, 0], "wait": 50}],
             "goal": {"storedLevel": 2}}


def plan(**changes):
    data = dict(GOOD_PLAN)
    data.update(changes)
    return bot.Plan(data, "plan.json")


def dump(player=(0, 0), enemies=(), walls=(), aim=False, bullets=30, loads=1):
    objects = [
        {"path": "Player", "tag": "Blue team", "active": True, "position": [*player, 0],
         "components": []},
        {"path": "Player/Soldier_default", "tag": "Player", "active": True,
         "position": [*player, 0],
         "components": [{"type": "Soldier_Control",
                         "fields": {"Aim": aim, "mainBullets": bullets, "mainBulletsStock": 60,
                                    "HP": 100, "DeathTest": False, "ChangeWep": False}}]},
        {"path": "Camera", "tag": "MainCamera", "active": True, "position": [*player, -95],
         "components": []},
    ]
    for i, (x, y, hp) in enumerate(enemies):
        root = f"Enemies/E{i}"
        objects.append({"path": root, "tag": "Red team" if hp > 0 else "Death", "active": True,
                        "position": [x, y, 0],
                        "components": [{"type": "Folow_Point_Control", "fields": {}}]})
        objects.append({"path": root + "/Soldier", "tag": "Red team", "active": True,
                        "position": [x, y, 0],
                        "components": [{"type": "Enemy_Control",
                                        "fields": {"HP": hp, "DeathTest": hp <= 0}}]})
    for i, (x, y, w, h, r, *tag) in enumerate(walls):
        objects.append({"path": f"Walls/W{i}", "tag": tag[0] if tag else "Wall", "active": True,
                        "position": [x, y, 0], "rotation": r,
                        "components": [{"type": "BoxCollider", "fields": {"size": [w, h]}}]})
    return {"scene": "2", "sceneLoads": loads, "frames": 25, "objects": objects}


class PlanTest(unittest.TestCase):
    def test_a_good_plan_keeps_its_values(self):
        p = plan(chunk=20)
        self.assertEqual(p.chunk, 20)
        self.assertEqual(p.waypoints[1].at, (10, 0))
        self.assertEqual(p.waypoints[1].wait, 50)

    BAD = [
        ("no scene", {"scene": None}, "field 'scene'"),
        ("unknown field", {"speed": 3}, "unknown field 'speed'"),
        ("chunk too small", {"chunk": 1}, "field 'chunk'"),
        ("frames beyond the budget", {"maxFrames": 10**9}, "field 'maxFrames'"),
        ("point of three numbers", {"waypoints": [[1, 2, 3]]}, "waypoints[0]"),
        ("point not a number", {"waypoints": [[1, "x"]]}, "waypoints[0][1]"),
        ("too many points", {"waypoints": [[0, 0]] * 1001}, "at most 1000"),
        ("no goal", {"goal": {}}, "field 'goal'"),
        ("unknown goal", {"goal": {"win": True}}, "unknown condition 'win'"),
        ("enemies not paths", {"goal": {"enemiesDead": [3]}}, "enemiesDead"),
    ]

    def test_bad_plans_name_the_field(self):
        for name, change, message in self.BAD:
            with self.subTest(name):
                with self.assertRaises(bot.PlanError) as caught:
                    plan(**change)
                self.assertIn("plan.json", str(caught.exception))
                self.assertIn(message, str(caught.exception))


class ReadingTest(unittest.TestCase):
    def test_an_oversized_dump_is_refused_before_it_is_read(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "dump.json")
            with open(path, "w") as f:
                f.write(" " * 200 + "{}")
            with self.assertRaises(bot.DumpError) as caught:
                bot.read_bounded_json(path, 100, "dump")
            self.assertIn("more than the 100 allowed", str(caught.exception))

    def test_a_scene_without_the_player_still_answers_the_goal(self):
        data = dump()
        data["objects"] = data["objects"][2:]
        data["scene"] = "Menu"
        state = bot.State(data, "d.json")
        self.assertFalse(state.has_player)
        self.assertTrue(bot.Bot(plan(goal={"scene": "Menu"})).goal_holds(state, "/nonexistent"))
        self.assertFalse(bot.Bot(plan(goal={"playerDead": True})).goal_holds(state, "/nonexistent"))

    def test_a_dump_that_is_not_a_game_state_is_an_error(self):
        with self.assertRaises(bot.DumpError):
            bot.State({"objects": {}}, "d.json")

    def test_stored_level_reads_the_settings_ints(self):
        with tempfile.TemporaryDirectory() as d:
            self.assertIsNone(bot.stored_level(d))
            with open(os.path.join(d, "settings.json"), "w") as f:
                json.dump({"ints": {"Level": 3}}, f)
            self.assertEqual(bot.stored_level(d), 3)


class SightTest(unittest.TestCase):
    CASES = [
        ("open ground", [], True),
        ("a wall across the line", [(10, 0, 2, 20, 0)], False),
        ("a wall beside the line", [(10, 15, 2, 20, 0)], True),
        ("a turned wall across the line", [(10, 0, 20, 2, 90)], False),
        ("a turned wall that misses", [(10, 8, 20, 2, 0)], True),
        ("a crate across the line", [(10, 0, 7, 7, 0, "Block")], False),
    ]

    def test_walls_between_player_and_enemy(self):
        for name, walls, seen in self.CASES:
            with self.subTest(name):
                state = bot.State(dump(enemies=[(20, 0, 30)], walls=walls), "d.json")
                self.assertEqual(bot.line_of_sight(state, state.player, state.enemies[0].position),
                                 seen)


class DecisionTest(unittest.TestCase):
    def decide(self, data, **plan_changes):
        b = bot.Bot(plan(**plan_changes))
        b.decide(100, bot.State(data, "d.json"))
        return b, [text for _, text in b.events]

    def test_walks_toward_the_next_waypoint(self):
        _, events = self.decide(dump(player=(0, 0)), waypoints=[[0, 50]])
        self.assertIn("key_down W", events)
        self.assertNotIn("key_down S", events)

    def test_a_waypoint_walked_past_between_two_decisions_counts_as_reached(self):
        b = bot.Bot(plan(waypoints=[[0, 10], [50, 10]], arrive=1))
        b.decide(100, bot.State(dump(player=(0, 6)), "d.json"))
        self.assertEqual(b.waypoint, 0)
        b.decide(125, bot.State(dump(player=(0.5, 14)), "d.json"))
        self.assertEqual(b.waypoint, 1, "went through (0, 10) on the way")
        self.assertIn("D", b.keys)

    def test_raises_the_weapon_at_a_seen_enemy_and_stands(self):
        _, events = self.decide(dump(enemies=[(20, 0, 30)]), waypoints=[[0, 50]])
        self.assertIn("mouse_down right", events)
        self.assertFalse(any(e.startswith("key_down") for e in events))
        self.assertIn("mouse_move 771 360", events, "aims right of the centre")

    def test_fires_with_the_weapon_raised(self):
        _, events = self.decide(dump(enemies=[(20, 0, 30)], aim=True))
        self.assertIn("mouse_down left", events)

    def test_reloads_an_empty_magazine(self):
        _, events = self.decide(dump(enemies=[(20, 0, 30)], aim=True, bullets=0))
        self.assertIn("key_down R", events)
        self.assertNotIn("mouse_down left", events)

    def test_ignores_enemies_behind_walls_dead_or_far(self):
        for name, enemies, walls in [("behind a wall", [(20, 0, 30)], [(10, 0, 2, 20, 0)]),
                                     ("dead", [(20, 0, 0)], []),
                                     ("beyond sight", [(80, 0, 30)], [])]:
            with self.subTest(name):
                _, events = self.decide(dump(enemies=enemies, walls=walls), waypoints=[[0, 50]])
                self.assertNotIn("mouse_down right", events)
                self.assertIn("key_down W", events)

    def test_an_enemy_that_loses_no_hit_points_is_left_alone_for_a_while(self):
        b = bot.Bot(plan(waypoints=[[0, 50]]))
        for frame in range(0, bot.STALEMATE_FRAMES + 10, 5):
            data = dump(enemies=[(20, 0, 30)], aim=True)
            data["frames"] = frame
            b.decide(frame, bot.State(data, "d.json"))
        self.assertIn("Enemies/E0", b.ignored)
        self.assertFalse(b.firing)
        self.assertTrue(b.keys, "walks on")

    def test_an_enemy_losing_hit_points_is_fought_on(self):
        b = bot.Bot(plan(waypoints=[[0, 50]]))
        for frame in range(0, bot.STALEMATE_FRAMES + 10, 5):
            data = dump(enemies=[(20, 0, 30 - frame // 20)], aim=True)
            data["frames"] = frame
            b.decide(frame, bot.State(data, "d.json"))
        self.assertEqual(b.ignored, {})
        self.assertTrue(b.firing)

    def test_a_reload_of_the_scene_is_the_players_death(self):
        b = bot.Bot(plan(goal={"playerDead": True}))
        self.assertFalse(b.goal_holds(bot.State(dump(loads=1), "d"), "/nonexistent"))
        self.assertTrue(b.goal_holds(bot.State(dump(loads=2), "d"), "/nonexistent"))



# A stand-in for the game at the other end of the pipe: it logs the commands and answers each
# run as told, then goes on or, broken, exits, so that what the bot reads from a broken or hostile
# game is shown.
FAKE_GAME = """#!/usr/bin/env python3
import sys
answer, broken = %r, %r
for line in sys.stdin:
    sys.stderr.write("got " + line)
    if line.startswith("run "):
        sys.stdout.buffer.write(answer.encode())
        sys.stdout.flush()
        if broken:
            sys.exit(3)
"""


class GamePipeTest(unittest.TestCase):
    def game(self, d, answer, broken=False):
        binary = os.path.join(d, "fake-game")
        with open(binary, "w") as f:
            f.write(FAKE_GAME % (answer, broken))
        os.chmod(binary, 0o755)
        return bot.Game(binary, plan(), d, os.path.join(d, "game.log"))

    def test_a_state_is_read_and_the_events_are_sent_once(self):
        body = json.dumps(dump())
        with tempfile.TemporaryDirectory() as d:
            game = self.game(d, f"state 25 {len(body)}\n{body}\n")
            events = [(3, "key_down W"), (0, "mouse_move 1 2")]
            state = game.run(events, 25)
            events.append((30, "key_up W"))
            game.run(events, 50)
            game.close()
            self.assertTrue(state.has_player)
            with open(os.path.join(d, "game.log")) as f:
                self.assertEqual(f.read(), "got 0 mouse_move 1 2\ngot 3 key_down W\ngot run 25\n"
                                 "got 30 key_up W\ngot run 50\ngot end\n")

    def test_what_a_broken_game_answers_is_an_error_naming_it(self):
        cases = [
            ("a game that dies", "", "status 3"),
            ("an answer that is not a state", "hello\n", "answered b'hello\\n'"),
            ("a state larger than allowed", f"state 1 {bot.MAX_DUMP_BYTES + 1}\n",
             "more than the"),
            ("a state cut short", "state 1 100\n{}", "in the middle of its state"),
            ("a state that is not JSON", "state 1 3\n{{{\n", "not JSON"),
            ("a header without end", "state " + "9" * 500, "answered"),
        ]
        for name, answer, complaint in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as d:
                game = self.game(d, answer, broken=True)
                with self.assertRaises(bot.DumpError) as caught:
                    game.run([], 25)
                game.close()
                self.assertIn(complaint, str(caught.exception))
                self.assertIn("2: ", str(caught.exception), "names the scene")


if __name__ == "__main__":
    unittest.main()
