#!/usr/bin/env python3
"""Plays a level through the real headless game, closed-loop, from its dump.

    tools/bot.py tests/scenarios/bots/2.json --binary build/tarvolin --work /tmp/bot-2 \
        [--script out.txt] [--verbose]

The bot plays one run of the game, driven over a pipe (`tarvolin --headless --control`, see
src/app/ControlSession.h): after every chunk of frames it reads the state the game answers with,
decides what the player does next and sends those events, then lets the game run one chunk
further (a few frames only while an enemy is near, so that the aim follows it). The game runs
deterministically for a given scene, seed, `--dt 0.02` and input, so the events sent, written as
an input script, replay the same game. It walks its waypoints (W A S D toward the next point, a point walked past
counts as reached, a blocked walk steps aside), faces where it walks, and when a living enemy is
within sight range and no wall, door or crate stands between them it stops, raises the weapon
(right mouse button), aims at it (the camera follows the player, so the enemy's direction from
the player is its direction on screen) and fires (left button held), reloading (R) when the
magazine is empty. The weapon goes up already when such an enemy is half as far again; an enemy
fired at for 6 s without a hit point lost is left alone for a while. It stops when the plan's
goal holds, when the player dies (unless that is the goal) or when the plan's frame budget is
spent. The input script it played is written (`--script`, else WORK/input.txt) so that a run can
be replayed and watched; once the goal holds the script ends with a quit:

    build/tarvolin --headless --scene 2 --seed 1 --dt 0.02 --frames N --input WORK/input.txt \
        --screenshot frame.png

The plan is a JSON object:
    scene        the scene to play (required)
    seed         the random seed (default 1)
    chunk        frames between two decisions (default 25, 5..200); 5 while an enemy is near
    maxFrames    the frame budget (default 6000, at most 60000)
    sightRange   how far the bot sees an enemy (default 45 units)
    arrive       how near a waypoint counts as reached (default 3 units)
    waypoints    the points to walk, in order: [x, y], or {"at": [x, y], "wait": FRAMES} to stand
                 there a while, or {"at": [x, y], "clear": true} to stand until no enemy is seen
    goal         every condition must hold (at least one is required):
                 {"scene": NAME}          the current scene is NAME
                 {"storedLevel": N}       the settings file stores "Level" N
                 {"playerDead": true}     the player has died (the scene was loaded again)
                 {"enemiesDead": [PATH]}  each enemy root at PATH is dead or gone
                 {"waypointsDone": true}  the last waypoint has been reached

Exit status: 0 the goal held, 1 it did not (the player died or the budget ran out), 2 a bad plan,
a state that cannot be read or a game that fails to run. Everything read is bounded: the plan and
each state by size, each answer's header by length, the frames by the budget, each chunk's run
by a time limit.
"""

import argparse
import json
import math
import os
import subprocess
import sys
import threading

MAX_PLAN_BYTES = 1024 * 1024
MAX_DUMP_BYTES = 64 * 1024 * 1024
MAX_ANSWER_HEADER = 200
MAX_SETTINGS_BYTES = 1024 * 1024
MAX_FRAMES = 60000
MAX_WAYPOINTS = 1000
RUN_TIMEOUT_SECONDS = 300
DT = "0.02"

# How long a press of the right button takes to raise or lower the weapon through the animator;
# the bot does not press again before it has had its effect.
AIM_PRESS_COOLDOWN = 30
# A walking player that moves less than this in a chunk's frames is stuck and steps aside for as
# long.
STUCK_DISTANCE = 1.0
# What the bot does not shoot through: walls and doors stop every bullet, crates most of them.
SIGHT_BLOCKERS = ("Wall", "Door", "Block")
# An enemy fired at this long without losing a hit point is out of reach (behind cover the dump
# does not show, or a shield); the bot leaves it alone for a while and walks on.
STALEMATE_FRAMES = 300
IGNORE_FRAMES = 600
# The weapon goes up when an enemy is seen this much farther than the sight range, so that it is
# raised by the time the enemy is near enough to shoot.
READY_REACH = 1.5
# Frames between two decisions while an enemy is near.
COMBAT_CHUNK = 5


class PlanError(Exception):
    pass


class DumpError(Exception):
    pass


def read_bounded_json(path, limit, what):
    try:
        size = os.path.getsize(path)
    except OSError as e:
        raise DumpError(f"{path}: cannot read the {what}: {e.strerror}")
    if size > limit:
        raise DumpError(f"{path}: the {what} is {size} bytes, more than the {limit} allowed")
    try:
        with open(path, "rb") as f:
            return json.loads(f.read(limit + 1))
    except (ValueError, UnicodeDecodeError) as e:
        raise DumpError(f"{path}: the {what} is not JSON: {e}")


def _number(value, where, low, high):
    if not isinstance(value, (int, float)) or isinstance(value, bool) or not math.isfinite(value):
        raise PlanError(f"{where}: expected a number, got {json.dumps(value)}")
    if not low <= value <= high:
        raise PlanError(f"{where}: {value} is outside {low}..{high}")
    return value


def _point(value, where):
    if not isinstance(value, list) or len(value) != 2:
        raise PlanError(f"{where}: expected a point [x, y], got {json.dumps(value)}")
    return (_number(value[0], where + "[0]", -1e6, 1e6),
            _number(value[1], where + "[1]", -1e6, 1e6))


class Waypoint:
    def __init__(self, at, wait=0, clear=False):
        self.at = at
        self.wait = wait
        self.clear = clear


class Plan:
    """A checked plan: every field named in an error with the plan's file."""

    GOAL_KEYS = ("scene", "storedLevel", "playerDead", "enemiesDead", "waypointsDone")

    def __init__(self, data, path):
        where = path
        if not isinstance(data, dict):
            raise PlanError(f"{where}: the plan must be a JSON object")
        unknown = set(data) - {"comment", "scene", "seed", "chunk", "maxFrames", "sightRange",
                               "arrive", "waypoints", "goal"}
        if unknown:
            raise PlanError(f"{where}: unknown field '{sorted(unknown)[0]}'")
        scene = data.get("scene")
        if not isinstance(scene, str) or not scene or len(scene) > 200:
            raise PlanError(f"{where}: field 'scene': expected the name of a scene")
        self.scene = scene
        self.seed = int(_number(data.get("seed", 1), f"{where}: field 'seed'", 0, 2**31 - 1))
        self.chunk = int(_number(data.get("chunk", 25), f"{where}: field 'chunk'", 5, 200))
        self.max_frames = int(_number(data.get("maxFrames", 6000), f"{where}: field 'maxFrames'",
                                      self.chunk, MAX_FRAMES))
        self.sight_range = _number(data.get("sightRange", 45), f"{where}: field 'sightRange'",
                                   1, 500)
        self.arrive = _number(data.get("arrive", 3), f"{where}: field 'arrive'", 0.5, 50)
        points = data.get("waypoints", [])
        if not isinstance(points, list) or len(points) > MAX_WAYPOINTS:
            raise PlanError(f"{where}: field 'waypoints': expected a list of at most "
                            f"{MAX_WAYPOINTS} points")
        self.waypoints = [self._waypoint(p, f"{where}: waypoints[{i}]")
                          for i, p in enumerate(points)]
        goal = data.get("goal")
        if not isinstance(goal, dict) or not goal:
            raise PlanError(f"{where}: field 'goal': expected an object with at least one "
                            "condition")
        for key in goal:
            if key not in self.GOAL_KEYS:
                raise PlanError(f"{where}: goal: unknown condition '{key}'")
        if "scene" in goal and not isinstance(goal["scene"], str):
            raise PlanError(f"{where}: goal: field 'scene': expected a scene name")
        if "storedLevel" in goal:
            _number(goal["storedLevel"], f"{where}: goal: field 'storedLevel'", -2**31, 2**31 - 1)
        for key in ("playerDead", "waypointsDone"):
            if key in goal and goal[key] is not True:
                raise PlanError(f"{where}: goal: field '{key}': only true is allowed")
        if "enemiesDead" in goal:
            dead = goal["enemiesDead"]
            if not isinstance(dead, list) or not all(isinstance(p, str) for p in dead):
                raise PlanError(f"{where}: goal: field 'enemiesDead': expected a list of paths")
        self.goal = goal

    @staticmethod
    def _waypoint(entry, where):
        if isinstance(entry, list):
            return Waypoint(_point(entry, where))
        if not isinstance(entry, dict):
            raise PlanError(f"{where}: expected [x, y] or an object with 'at'")
        unknown = set(entry) - {"at", "wait", "clear"}
        if unknown:
            raise PlanError(f"{where}: unknown field '{sorted(unknown)[0]}'")
        at = _point(entry.get("at"), where + ": field 'at'")
        wait = int(_number(entry.get("wait", 0), where + ": field 'wait'", 0, MAX_FRAMES))
        clear = entry.get("clear", False)
        if not isinstance(clear, bool):
            raise PlanError(f"{where}: field 'clear': expected true or false")
        return Waypoint(at, wait, clear)

    @classmethod
    def load(cls, path):
        try:
            return cls(read_bounded_json(path, MAX_PLAN_BYTES, "plan"), path)
        except DumpError as e:
            raise PlanError(str(e))


# ------------------------------------------------------------------------------------------
# Reading the dump


def _vec(value, where):
    if (not isinstance(value, list) or len(value) < 2 or
            not all(isinstance(v, (int, float)) and not isinstance(v, bool) for v in value[:3])):
        raise DumpError(f"{where}: expected a position")
    return value


def _fields(obj, component_type):
    for component in obj.get("components", []):
        if isinstance(component, dict) and component.get("type") == component_type:
            fields = component.get("fields")
            return fields if isinstance(fields, dict) else {}
    return None


class Enemy:
    def __init__(self, path, position, hp):
        self.path = path
        self.position = position
        self.hp = hp
        self.alive = hp is not None


class State:
    """What the bot needs of one dump: the player, the enemies, the walls, the camera."""

    def __init__(self, dump, where):
        if not isinstance(dump, dict) or not isinstance(dump.get("objects"), list):
            raise DumpError(f"{where}: not a game dump (no 'objects' list)")
        self.scene = dump.get("scene")
        self.scene_loads = dump.get("sceneLoads", 1)
        self.frames = dump.get("frames", 0)
        objects = {}
        for entry in dump["objects"]:
            if isinstance(entry, dict) and isinstance(entry.get("path"), str):
                objects[entry["path"]] = entry
        self.objects = objects
        self.player = None          # position of the outer soldier object
        self.soldier = None         # Soldier_Control's fields
        self.camera = None
        self.walls = []             # (centre, half size, rotation in degrees)
        self.enemies = []
        for path, obj in objects.items():
            if not obj.get("active", False):
                continue
            tag = obj.get("tag")
            if tag == "Player" and self.soldier is None:
                self.soldier = _fields(obj, "Soldier_Control")
                parent = path.rsplit("/", 1)[0] if "/" in path else None
                outer = objects.get(parent) if parent else None
                self.player = _vec((outer or obj).get("position"), f"{where}: {path}")
            elif tag == "MainCamera" and self.camera is None:
                self.camera = _vec(obj.get("position"), f"{where}: {path}")
            elif tag in SIGHT_BLOCKERS:
                box = _fields(obj, "BoxCollider")
                if box and isinstance(box.get("size"), list) and len(box["size"]) == 2:
                    scale = obj.get("scale", [1, 1])
                    sx, sy = box["size"]
                    ox, oy = box.get("offset", [0, 0]) or [0, 0]
                    self.walls.append((_vec(obj.get("position"), path), (sx / 2, sy / 2),
                                       float(obj.get("rotation", 0)), (ox, oy)))
            elif tag == "Red team" and _fields(obj, "Folow_Point_Control") is not None:
                self.enemies.append(Enemy(path, _vec(obj.get("position"), path),
                                          self._enemy_hp(path)))

    @property
    def has_player(self):
        """False in a scene without the player's soldier (the menu, after a level's end)."""
        return self.player is not None and self.soldier is not None

    def _enemy_hp(self, root_path):
        """The hit points of a living enemy, None for a dead one."""
        for path, obj in self.objects.items():
            if path.startswith(root_path + "/"):
                control = _fields(obj, "Enemy_Control")
                if control is not None:
                    hp = control.get("HP", 1)
                    return hp if not control.get("DeathTest", False) and hp > 0 else None
        return None

    def enemy_dead(self, path):
        obj = self.objects.get(path)
        if obj is None or not obj.get("active", False):
            return True
        return self._enemy_hp(path) is None


def _segment_hits_box(a, b, wall):
    """Whether the segment a-b crosses a wall's rotated box (slab test in the box's frame)."""
    (cx, cy, *_), (hx, hy), rotation, (ox, oy) = wall
    r = math.radians(rotation)
    cos, sin = math.cos(r), math.sin(r)
    cx += ox * cos - oy * sin
    cy += ox * sin + oy * cos

    def local(p):
        dx, dy = p[0] - cx, p[1] - cy
        return dx * cos + dy * sin, -dx * sin + dy * cos

    (x0, y0), (x1, y1) = local(a), local(b)
    t0, t1 = 0.0, 1.0
    for start, delta, half in ((x0, x1 - x0, hx), (y0, y1 - y0, hy)):
        if abs(delta) < 1e-9:
            if abs(start) > half:
                return False
            continue
        ta, tb = (-half - start) / delta, (half - start) / delta
        if ta > tb:
            ta, tb = tb, ta
        t0, t1 = max(t0, ta), min(t1, tb)
        if t0 > t1:
            return False
    return True


def distance_to_segment(p, a, b):
    ax, ay = a[0], a[1]
    dx, dy = b[0] - ax, b[1] - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - ay) * dy) / length2))
    return math.hypot(p[0] - ax - t * dx, p[1] - ay - t * dy)


def line_of_sight(state, a, b):
    return not any(_segment_hits_box(a, b, wall) for wall in state.walls)


def stored_level(settings_dir):
    path = os.path.join(settings_dir, "settings.json")
    if not os.path.exists(path):
        return None
    try:
        data = read_bounded_json(path, MAX_SETTINGS_BYTES, "settings file")
    except DumpError:
        return None
    ints = data.get("ints") if isinstance(data, dict) else None
    level = ints.get("Level") if isinstance(ints, dict) else None
    return level if isinstance(level, int) and not isinstance(level, bool) else None


# ------------------------------------------------------------------------------------------
# Deciding


class Bot:
    def __init__(self, plan, fov=60.0, screen=(1280, 720)):
        self.plan = plan
        self.fov = fov
        self.screen = screen
        self.events = []            # (frame, text)
        self.keys = set()           # keys held
        self.firing = False
        self.last_aim_press = -10**9
        self.waypoint = 0
        self.wait_until = None
        self.last_position = None
        self.sidestep_until = -1
        self.previous_position = None
        self.sidestep_side = -1
        self.first_loads = None
        self.in_combat = False
        self.engaged = None         # (path, HP when first fired at, frame)
        self.ignored = {}           # path -> frame until which it is left alone
        self.now = 0                # the frame being decided

    # --- screen

    def screen_point(self, state, world):
        """Where a world point is in the window (origin bottom left), the camera above it."""
        cam = state.camera or [state.player[0], state.player[1], -95.0]
        depth = abs(cam[2]) if len(cam) > 2 and cam[2] else 95.0
        ppu = self.screen[1] / (2 * depth * math.tan(math.radians(self.fov) / 2))
        return (self.screen[0] / 2 + (world[0] - cam[0]) * ppu,
                self.screen[1] / 2 + (world[1] - cam[1]) * ppu)

    def aim_at(self, frame, state, world):
        x, y = self.screen_point(state, world)
        x = min(max(x, 0), self.screen[0] - 1)
        y = min(max(y, 0), self.screen[1] - 1)
        self.events.append((frame, f"mouse_move {int(round(x))} {int(round(y))}"))

    # --- events

    def hold_keys(self, frame, wanted):
        for key in sorted(self.keys - wanted):
            self.events.append((frame, f"key_up {key}"))
        for key in sorted(wanted - self.keys):
            self.events.append((frame, f"key_down {key}"))
        self.keys = set(wanted)

    def set_firing(self, frame, on):
        if on != self.firing:
            self.events.append((frame, "mouse_down left" if on else "mouse_up left"))
            self.firing = on

    def toggle_weapon(self, frame):
        if frame - self.last_aim_press >= AIM_PRESS_COOLDOWN:
            self.events.append((frame, "mouse_down right"))
            self.events.append((frame + 1, "mouse_up right"))
            self.last_aim_press = frame

    # --- goal

    def goal_holds(self, state, settings_dir):
        goal = self.plan.goal
        if "scene" in goal and state.scene != goal["scene"]:
            return False
        if "storedLevel" in goal and stored_level(settings_dir) != goal["storedLevel"]:
            return False
        if "playerDead" in goal and not (state.has_player and self.player_died(state)):
            return False
        if "enemiesDead" in goal and not all(state.enemy_dead(p) for p in goal["enemiesDead"]):
            return False
        if "waypointsDone" in goal and self.waypoint < len(self.plan.waypoints):
            return False
        return True

    def player_died(self, state):
        if self.first_loads is None:
            self.first_loads = state.scene_loads
        return (state.scene_loads > self.first_loads or state.soldier.get("DeathTest", False) or
                state.soldier.get("HP", 1) <= 0)

    # --- one decision

    def visible_enemy(self, state, reach=1.0):
        best, best_distance = None, self.plan.sight_range * reach
        for enemy in state.enemies:
            if not enemy.alive or self.ignored.get(enemy.path, -1) > self.now:
                continue
            d = math.dist(enemy.position[:2], state.player[:2])
            if d <= best_distance and line_of_sight(state, state.player, enemy.position):
                best, best_distance = enemy, d
        return best

    def decide(self, frame, state):
        self.now = frame
        soldier = state.soldier
        target = self.visible_enemy(state)
        near = target or self.visible_enemy(state, READY_REACH)
        self.in_combat = near is not None
        aiming = bool(soldier.get("Aim", False))
        main = not soldier.get("ChangeWep", False)
        magazine = soldier.get("mainBullets" if main else "secBullets", 0)
        stock = soldier.get("mainBulletsStock" if main else "secBulletsStock", 0)

        if target is not None:
            self.hold_keys(frame, set())
            self.aim_at(frame, state, target.position)
            if not aiming:
                self.set_firing(frame, False)
                self.toggle_weapon(frame)
            elif magazine <= 0:
                self.set_firing(frame, False)
                if stock > 0 and not soldier.get("Reload", False):
                    self.events.append((frame, "key_down R"))
                    self.events.append((frame + 1, "key_up R"))
            else:
                self.set_firing(frame, True)
                self.watch_progress(frame, target)
            self.last_position = None
            return
        self.engaged = None
        self.set_firing(frame, False)
        if near is not None and not aiming or near is None and aiming:
            self.toggle_weapon(frame)
        self.walk(frame, state, near.position if near is not None else None)

    def watch_progress(self, frame, target):
        if self.engaged is None or self.engaged[0] != target.path or target.hp < self.engaged[1]:
            self.engaged = (target.path, target.hp, frame)
        elif frame - self.engaged[2] >= STALEMATE_FRAMES:
            self.ignored[target.path] = frame + IGNORE_FRAMES
            self.engaged = None

    def walk(self, frame, state, face=None):
        """W A S D toward the next waypoint, facing where it walks or, given, the point `face`."""
        points = self.plan.waypoints
        if self.waypoint >= len(points):
            self.hold_keys(frame, set())
            return
        point = points[self.waypoint]
        dx, dy = point.at[0] - state.player[0], point.at[1] - state.player[1]
        if self.reached(point.at, state.player[:2]):
            if self.wait_until is None:
                self.wait_until = frame + point.wait
            if frame < self.wait_until or point.clear and self.any_enemy_near(state):
                self.hold_keys(frame, set())
                return
            self.waypoint += 1
            self.wait_until = None
            self.last_position = None
            self.walk(frame, state, face)
            return
        if frame < self.sidestep_until:
            dx, dy = -dy * self.sidestep_side, dx * self.sidestep_side
        elif self.last_position is None or frame - self.last_position[1] >= self.plan.chunk:
            if (self.last_position is not None and self.keys and
                    math.dist(self.last_position[0], state.player[:2]) < STUCK_DISTANCE):
                # Stuck against something: step aside, to the other side each time.
                self.sidestep_until = frame + self.plan.chunk
                self.sidestep_side = -self.sidestep_side
                dx, dy = -dy * self.sidestep_side, dx * self.sidestep_side
            self.last_position = (tuple(state.player[:2]), frame)
        length = math.hypot(dx, dy)
        wanted = set()
        if dx > 0.38 * length:
            wanted.add("D")
        if dx < -0.38 * length:
            wanted.add("A")
        if dy > 0.38 * length:
            wanted.add("W")
        if dy < -0.38 * length:
            wanted.add("S")
        self.hold_keys(frame, wanted)
        self.aim_at(frame, state, face or (state.player[0] + dx / length * 20,
                                           state.player[1] + dy / length * 20))

    def reached(self, point, position):
        """Near the point now, or walked past it since the last decision (a chunk's walk is
        longer than the arrival distance)."""
        previous, self.previous_position = self.previous_position, tuple(position)
        if previous is None:
            return math.dist(point, position) <= self.plan.arrive
        return distance_to_segment(point, previous, position) <= self.plan.arrive

    def any_enemy_near(self, state):
        return any(e.alive and math.dist(e.position[:2], state.player[:2]) <= self.plan.sight_range
                   for e in state.enemies)

    def next_chunk(self):
        """Frames until the next decision: few while an enemy is near, for the aim to follow it."""
        return COMBAT_CHUNK if self.in_combat else self.plan.chunk

    def script(self, frames):
        lines = [f"# bot run: --scene {self.plan.scene} --seed {self.plan.seed} --dt {DT} "
                 f"--frames {frames}"]
        lines += [f"{f} {text}" for f, text in sorted(self.events, key=lambda e: e[0])]
        return "\n".join(lines) + "\n"


# ------------------------------------------------------------------------------------------
# Running


class Game:
    """One headless game, driven over its pipe: events and runs in, states out."""

    def __init__(self, binary, plan, settings_dir, log_path):
        settings_file = os.path.join(settings_dir, "settings.json")
        if os.path.exists(settings_file):
            os.remove(settings_file)
        command = [binary, "--headless", "--control", "--scene", plan.scene, "--seed",
                   str(plan.seed), "--dt", DT, "--frames", str(plan.max_frames),
                   "--settings-dir", settings_dir]
        self.scene = plan.scene
        self.log_path = log_path
        self.log = open(log_path, "wb")
        try:
            self.process = subprocess.Popen(command, stdin=subprocess.PIPE,
                                            stdout=subprocess.PIPE, stderr=self.log)
        except OSError as e:
            self.log.close()
            raise DumpError(f"{plan.scene}: cannot start the game: {e}")
        self.sent = 0

    def _failure(self, what):
        self.close()
        with open(self.log_path, "rb") as f:
            log = f.read()[-2000:].decode("utf-8", "replace").strip()
        status = self.process.returncode
        return DumpError(f"{self.scene}: {what} (the game's status {status}): {log}")

    def run(self, events, frames):
        """Sends the events of the list not sent yet (in the order of their frames, as the input
        script lists them), runs the game to `frames` and reads its state."""
        lines = [f"{f} {text}\n" for f, text in sorted(events[self.sent:], key=lambda e: e[0])]
        self.sent = len(events)
        watchdog = threading.Timer(RUN_TIMEOUT_SECONDS, self.process.kill)
        watchdog.start()
        try:
            self.process.stdin.write(("".join(lines) + f"run {frames}\n").encode())
            self.process.stdin.flush()
            header = self.process.stdout.readline(MAX_ANSWER_HEADER)
            words = header.decode("ascii", "replace").split()
            if len(words) != 3 or words[0] != "state" or not all(w.isdigit() for w in words[1:]):
                raise self._failure(f"the game answered {header[:MAX_ANSWER_HEADER]!r}")
            size = int(words[2])
            if size > MAX_DUMP_BYTES:
                raise self._failure(f"the state is {size} bytes, more than the "
                                    f"{MAX_DUMP_BYTES} allowed")
            body = self.process.stdout.read(size + 1)
        except OSError as e:
            raise self._failure(f"the pipe to the game broke: {e}")
        finally:
            watchdog.cancel()
        if len(body) != size + 1:
            raise self._failure(f"the game stopped in the middle of its state, or ran longer "
                                f"than {RUN_TIMEOUT_SECONDS} s")
        try:
            data = json.loads(body)
        except (ValueError, UnicodeDecodeError) as e:
            raise self._failure(f"the state is not JSON: {e}")
        return State(data, f"{self.scene} at frame {words[1]}")

    def close(self):
        try:
            if self.process.poll() is None:
                self.process.stdin.write(b"end\n")
            self.process.stdin.close()
        except OSError:
            pass
        if self.process.poll() is None:
            try:
                self.process.wait(timeout=60)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process.stdout.close()
        self.log.close()


def play(plan, binary, work, script_path, verbose=False, fov=60.0):
    os.makedirs(work, exist_ok=True)
    settings_dir = os.path.join(work, "settings")
    os.makedirs(settings_dir, exist_ok=True)
    bot = Bot(plan, fov)
    frames = plan.chunk
    outcome = "out of frames"
    game = Game(binary, plan, settings_dir, os.path.join(work, "game.log"))
    try:
        while frames <= plan.max_frames:
            state = game.run(bot.events, frames)
            if bot.goal_holds(state, settings_dir):
                outcome = "goal"
                break
            if not state.has_player:
                outcome = f"left the level for scene '{state.scene}'"
                break
            if "playerDead" not in plan.goal and bot.player_died(state):
                outcome = "player died"
                break
            bot.decide(frames, state)
            if verbose:
                alive = sum(e.alive for e in state.enemies)
                print(f"frame {frames}: player {state.player[0]:.1f},{state.player[1]:.1f} "
                      f"HP {state.soldier.get('HP')} waypoint {bot.waypoint}/"
                      f"{len(plan.waypoints)} enemies alive {alive}", flush=True)
            frames += bot.next_chunk()
    finally:
        game.close()
    frames = min(frames, plan.max_frames)
    if outcome == "goal":
        # A replay ends where the goal was reached, however many frames it is given.
        bot.events.append((frames, "quit"))
    with open(script_path, "w") as f:
        f.write(bot.script(frames))
    return outcome, frames


def main(argv=None):
    parser = argparse.ArgumentParser(description="Plays a level through the headless game.")
    parser.add_argument("plan", help="the bot's plan for the level (JSON)")
    parser.add_argument("--binary", required=True, help="the tarvolin program")
    parser.add_argument("--work", required=True, help="a folder for the game's settings and log")
    parser.add_argument("--script", help="where to write the input script played")
    parser.add_argument("--fov", type=float, default=60.0, help="the camera's field of view")
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args(argv)
    try:
        plan = Plan.load(args.plan)
        script = args.script or os.path.join(args.work, "input.txt")
        outcome, frames = play(plan, args.binary, args.work, script, args.verbose, args.fov)
    except (PlanError, DumpError) as e:
        print(e, file=sys.stderr)
        return 2
    print(f"{plan.scene}: {outcome} after {frames} frames; input script {script}")
    return 0 if outcome == "goal" else 1


if __name__ == "__main__":
    sys.exit(main())
