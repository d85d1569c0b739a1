#!/usr/bin/env python3
"""Writes the shipped levels into resources/Lvl: 2 to 5 placed by hand, 6 to 100 generated (level
1 is a hand-written file of its own).

The roads are straight with optional detours of two turns; content is placed in road coordinates
(distance along the road, offset across it) and only on the straight parts, so the tracks stay
easy to read. The hand levels teach one thing each: cubes (1), walls of columns (2), single blocks
(3), lava and holes (4), hills, side walls and slopes (5). The generator goes on teaching a new
idea every level or two up to level 15 (speed-ups and magnets, spinning bars, sliding saws, rams,
cube rings, circling blocks), then mixes everything it has taught. How hard a generated level is
comes from its row in tools/levels/tuning.json ("d": how dense and how mean its hazards are,
"spare": extra cubes on the road, "finish": cubes in the run before the finish), which
tools/levels/tune.py adjusts from the validator's measure of the human model. Run from the
repository root:
    python3 tools/levels/make_levels.py
then prove every level can still be won and keeps the curve:
    build/tools/validator/pendlow_validate --human 10 --jobs 6
"""
import json
import pathlib
import random

RESOURCES = pathlib.Path(__file__).resolve().parents[2] / "resources"
OUT = RESOURCES / "Lvl"
# Every template a level names must be in the template map, under its full name.
MAPPED = {path.rsplit("/", 1)[-1] for path in json.loads((RESOURCES / "PrefabMapper.json").read_text())["mapper"]}


def fmt(v):
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


class Level:
    def __init__(self, length, turn_at=None, decors=True, turns=None):
        # length in segments of 10; turn_at: the segment index where a left detour starts; turns:
        # several detours as (segment index, side), side -1 left, +1 right.
        self.segments, self.obstacles, self.items = [], [], []
        self.cubes, self.coins, self.decors = [], [], []
        self.turns = list(turns or ([] if turn_at is None else [(turn_at, -1)]))
        self.with_decors = decors
        self.shifts = []  # (z from which, road x) for the straight parts after each detour
        self.turn_zs = []  # where each detour begins
        starts = dict(self.turns)
        x = 0.0
        z = 0.0
        i = 0
        while i < length:
            side = starts.get(i)
            if side is not None:
                # A detour of two quarter turns: five road segments across, then on forward.
                mirror = -side  # a turn's x scale 1 turns left
                self.turn_zs.append(z)
                self.segments.append("Turn %s 0 %s 0 %d" % (fmt(x), fmt(z), mirror))
                for k in range(5):
                    self.segments.append("Road %s 0 %s %d 1" % (fmt(x + side * (5 + 10 * k)), fmt(z + 5), 90 * side))
                self.segments.append("Turn %s 0 %s %d %d" % (fmt(x + side * 55), fmt(z + 5), 90 * side, -mirror))
                x += 60 * side
                z += 10
                i += 7
                self.shifts.append((z, x))
                continue
            self.segments.append("Road %s 0 %s 0 1" % (fmt(x), fmt(z)))
            z += 10
            i += 1
        self.end_z = z - 10

    def road_x(self, z):
        # The straight parts: x 0 before the first detour, shifted by 60 after each.
        x = 0.0
        for start, shifted in self.shifts:
            if z >= start - 10:
                x = shifted
        return x

    def near_turn(self, z, before, after):
        return any(t - before <= z <= t + after for t in self.turn_zs)

    def check(self, z):
        assert not self.near_turn(z, 8, 25), "content on the detour at %s" % z
        assert 12 <= z <= self.end_z - 5, "content off the road at %s" % z

    def obstacle(self, name, z, x=0.0):
        self.check(z)
        self.obstacles.append("%s %s 0 %s 0" % (name, fmt(self.road_x(z) + x), fmt(z)))

    def item(self, name, z, x=0.0):
        self.check(z)
        self.items.append("%s %s 0 %s 0" % (name, fmt(self.road_x(z) + x), fmt(z)))

    def cube(self, z, x=0.0, name=None):
        self.check(z)
        prefix = name + " " if name else ""
        self.cubes.append("%s%s 0 %s 0" % (prefix, fmt(self.road_x(z) + x), fmt(z)))

    def coin_row(self, z, x=0.0, count=4, step=2.0):
        for k in range(count):
            self.check(z + k * step)
            self.coins.append("%s 0.8 %s 0" % (fmt(self.road_x(z) + x), fmt(z + k * step)))

    def finish_cubes(self, z, count):
        # A last run of cubes for the finish's rows.
        for k in range(count):
            self.cube(z + 3 * k, (-1.5, 0, 1.5)[k % 3])

    def circle(self, name):
        # Circling blocks go round the world's origin, where every run begins: whatever place the
        # entry gives, the block runs on its own circle, across the road at its radius.
        radius = {"Circle": 5, "Circle_Mid": 9, "Circle_Far": 14}[name]
        self.obstacles.append("%s 0 0 %s 0" % (name, fmt(radius)))

    def coin_arc(self, z, count=7, step=2.0):
        # Coins weaving from one side of the road to the other.
        for k in range(count):
            self.check(z + k * step)
            x = (-1.5, -0.75, 0, 0.75, 1.5, 0.75, 0, -0.75)[k % 8]
            self.coins.append("%s 0.8 %s 0" % (fmt(self.road_x(z) + x), fmt(z + k * step)))

    def content_zs(self):
        # Where along the straights something lies: a pickup, a hazard or a choice.
        zs = [float(e.split(" ")[3]) for e in self.obstacles if not e.startswith("Circle")]
        zs += [float(e.split(" ")[2]) for e in self.coins]
        zs += [float(e.split(" ")[-2]) for e in self.cubes]
        zs += [float(e.split(" ")[3]) for e in self.items]
        return sorted(zs)

    def fill_road(self, most=30.0):
        # No stretch of road is empty for long: coins along each detour's crossing, and a short
        # row of coins wherever the straights would run bare for more than `most` units.
        for (t, side) in zip(self.turn_zs, [s for _, s in self.turns]):
            x = self.road_x(t - 1)
            for j in range(13):
                self.coins.append("%s 0.8 %s 0" % (fmt(x + side * (6 + 4 * j)), fmt(t + 5)))
        last = 0.0
        for z in self.content_zs() + [self.end_z]:
            at = last + most / 2
            while z - last > most and at < z - 6:
                if not any(self.near_turn(at + k, 8, 25) for k in (0, 2, 4)) and 12 <= at <= self.end_z - 9:
                    self.coin_row(at, 0, 3)
                    last = at + 4
                at += 6
            last = max(last, z)

    def longest_bare(self):
        # The longest stretch of straight road without anything on it (detours count as filled).
        zs = [0.0] + [z for z in self.content_zs()] + [self.end_z]
        for t in self.turn_zs:
            zs += [t - 8 + 4 * k for k in range(9)]
        zs.sort()
        return max(b - a for a, b in zip(zs, zs[1:]))

    def write(self, n):
        if self.with_decors:
            for z in range(15, int(self.end_z), 30):
                side = 1 if (z // 30) % 2 else -1
                x = self.road_x(z)
                if self.near_turn(z, 10, 20):
                    continue
                self.decors.append("%s 0 %s %s" % (fmt(x + 12 * side), fmt(z), 180 if side > 0 else 0))
        data = {"segments": self.segments}
        for prefix, key in (("Segment_", "segments"), ("Obstacle_", "obstacles"), ("", "items")):
            for entry in getattr(self, key):
                assert prefix + entry.split(" ")[0] in MAPPED, "no template %s%s" % (prefix, entry)
        for entry in self.cubes:
            if len(entry.split(" ")) == 5:
                assert entry.split(" ")[0] in MAPPED, "no template " + entry
        for key in ("obstacles", "items", "cubes", "coins", "decors"):
            data[key] = getattr(self, key)
        (OUT / ("lvl_%d.json" % n)).write_text(json.dumps(data, indent=1) + "\n")




# The levels placed by hand: each teaches one thing with plenty of cubes to spare. Level 1, the
# cubes alone, is its own file, resources/Lvl/lvl_1.json, written by hand.

def level2():
    # Walls of columns: a column stops as many cubes as it is tall; pass where it is lowest.
    lv = Level(34)
    lv.cube(20, 0, "Cube_3")
    lv.coin_row(26, 0, 5)
    lv.cube(45, -1.5, "Cube_2")
    lv.obstacle("Wall_5", 75)  # its two low columns take one cube
    lv.coin_row(82, 1, 5)
    lv.cube(105, 1.5, "Cube_3")
    lv.cube(120, 0, "Cube_2")
    lv.obstacle("Wall_1", 150)  # narrow: the road's edges go round it
    lv.coin_arc(158, 8)
    lv.cube(185, -1.5, "Cube_3")
    lv.obstacle("Wall_5", 215)
    lv.coin_row(222, -1, 5)
    lv.finish_cubes(250, 6)
    return lv


def level3():
    # Single blocks: a block takes as many cubes as it is tall, or ends a run not taller than it.
    lv = Level(42, turn_at=16)
    lv.cube(20, 0, "Cube_3")
    lv.coin_row(26, -1.5, 5)
    lv.obstacle("Single_1", 55, 1.5)
    lv.cube(70, -1.5, "Cube_2")
    lv.obstacle("Single_2", 100, -1.5)
    lv.coin_row(96, 1.5, 5)
    lv.cube(130, 1.5, "Cube_3")
    lv.coin_arc(215, 8)
    lv.cube(240, 0, "Cube_2")
    lv.obstacle("Single_Wide", 265)  # across the whole road: it takes one cube
    lv.coin_row(272, 0, 5)
    lv.finish_cubes(295, 7)
    return lv


def level4():
    # Lava and holes eat the stack from the bottom for as long as the rider is over them.
    lv = Level(40)
    lv.cube(20, 0, "Cube_3")
    lv.cube(32, 1.5, "Cube_3")
    lv.coin_row(38, 0, 5)
    lv.obstacle("Lava", 70)
    lv.coin_row(80, -1.5, 5)
    lv.cube(100, -1.5, "Cube_3")
    lv.obstacle("Single_2", 125, 1.5)
    lv.obstacle("Hole", 150)
    lv.coin_arc(160, 8)
    lv.cube(185, 0, "Cube_3")
    lv.obstacle("Wall_5", 215)
    lv.cube(235, 1.5, "Cube_3")
    lv.obstacle("Lava", 265)
    lv.coin_row(275, 0, 5)
    lv.obstacle("Hole", 300)
    lv.finish_cubes(320, 8)
    return lv


def level5():
    # Hills take four cubes at their foot; side walls keep the rider to one side; slopes lift.
    lv = Level(48, turn_at=21)
    lv.cube(20, 0, "Cube_3")
    lv.cube(30, -1.5, "Cube_3")
    lv.coin_row(36, 1.5, 5)
    lv.obstacle("Hill", 70)
    lv.coin_row(85, 0, 5)
    lv.cube(105, 1.5, "Cube_3")
    lv.obstacle("SideWall_Left", 135)
    lv.coin_row(131, 1.5, 5)
    lv.obstacle("Slope", 160, 1.5)
    lv.coin_row(170, 1.5, 4)
    lv.cube(250, 0, "Cube_3")
    lv.obstacle("Wall_5", 275)
    lv.cube(295, -1.5, "Cube_3")
    lv.obstacle("Hill", 325)
    lv.coin_arc(340, 8)
    lv.finish_cubes(360, 8)
    return lv


HAND = {2: level2, 3: level3, 4: level4, 5: level5}

# The generated levels. Every kind of thing the generator places, with what it costs the stack
# at best (what the expert pays), what a stack needs to pass it alive, and the level it is first
# taught on (the hand levels taught the first ones).
KINDS = {
    #  kind         cost need taught
    "wall":        (1, 3, 2),
    "single":      (0, 2, 3),
    "lava":        (3, 4, 4),
    "hole":        (2, 3, 4),
    "hill":        (4, 6, 5),
    "sidewall":    (0, 0, 5),
    "slope":       (0, 0, 5),
    "speedup":     (0, 0, 6),
    "magnet":      (0, 0, 6),
    "trap":        (0, 0, 7),
    "slide":       (0, 0, 8),
    "push":        (0, 0, 9),
    "group":       (0, 0, 11),
    "circle":      (0, 0, 12),
    "trap_pair":   (0, 0, 13),
    "wall_hard":   (3, 5, 14),
    "combo":       (1, 3, 15),
    "saws":        (0, 0, 16),   # set piece: a rhythm of saws sliding in step
    "choice":      (0, 3, 17),   # set piece: coins behind a block, or the safe lane
    # The later worlds' ideas, one a world, each brought on the world's first level.
    "gate":        (0, 0, 21),
    "conveyor":    (0, 3, 31),
    "crumble":     (0, 3, 41),
    "doors":       (0, 4, 51),
    "bridge":      (0, 4, 61),
    "sweeper":     (0, 3, 71),
    "ice":         (0, 3, 81),
    "gap":         (2, 5, 91),
}
# What each world from the third on is about.
SIGNATURE = {3: "gate", 4: "conveyor", 5: "crumble", 6: "doors", 7: "bridge", 8: "sweeper", 9: "ice", 10: "gap"}
# Kinds that are no hazard: they give, or only shape the road.
HELPERS = {"speedup", "magnet", "slope", "sidewall", "group"}
# Kinds that end a run on a touch (the spinning bars and rams).
FATAL = {"trap", "trap_pair", "slide", "push", "combo", "saws"}
# How demanding a kind is, for the rise inside a level: the easy ones come first.
RANK = {"wall": 0, "single": 0, "sidewall": 0, "slope": 0, "speedup": 0, "magnet": 0, "group": 1, "lava": 1, "hole": 1,
        "gate": 1, "hill": 2, "trap": 2, "conveyor": 2, "slide": 2, "push": 2, "choice": 2, "ice": 2, "crumble": 3,
        "trap_pair": 3, "bridge": 3, "sweeper": 3, "gap": 3, "wall_hard": 3, "combo": 4, "saws": 4, "doors": 4}
# The idea a teaching level is about: placed first and more often than the rest.
TEACHES = {6: ["speedup", "magnet"], 7: ["trap"], 8: ["slide"], 9: ["push"], 11: ["group"], 12: ["circle"],
           13: ["trap_pair"], 14: ["wall_hard"], 15: ["combo"], 16: ["saws"], 17: ["choice"]}
TEACHES.update({10 * (w - 1) + 1: [kind] for w, kind in SIGNATURE.items()})


def world_of(n):
    return (n - 1) // 10 + 1


def hazard_target(n):
    # About 6 hazards at level 11 rising to about 14 at level 100; a world's finale has more, the
    # first level of a world, which brings its idea, fewer.
    h = 6 + 8 * (n - 11) / 89
    if n % 10 == 0:
        h += 2
    elif n % 10 == 1:
        h -= 1
    return int(round(h))
TUNING = pathlib.Path(__file__).resolve().parent / "tuning.json"


def default_tuning(n):
    # A first guess of the curve: a rise to level 15, then a slow climb; milestones every fifth
    # level from 10 harder, the level after each easier.
    d = 0.0 + 0.03 * (n - 6) if n <= 15 else 0.25 + 0.004 * (n - 15)
    if n % 5 == 0:
        d += 0.1
    elif n % 5 == 1 and n > 10:
        d -= 0.1
    return {"d": round(max(d, 0.0), 3), "spare": 2, "finish": 6, "variant": 0}


class Generated(Level):
    def __init__(self, n, tune):
        self.n = n
        # "variant" draws another layout of the same difficulty (when the expert lost the first).
        self.rng = random.Random(n * 104729 + 7 * tune.get("variant", 0))
        self.d = tune["d"]
        # An easy row of the table also feeds more cubes from the second world on.
        self.spare = tune["spare"] + (0 if n <= 10 or self.d >= 0 else (1 if self.d > -0.4 else 2))
        length = min(40 + n // 4 + int(6 * self.d), 62)
        if n > 10:
            length = max(length, min(32 + 4 * hazard_target(n), 80))
        turns = []
        if n % 3 != 1:
            turns.append((self.rng.randint(10, length // 2 - 4), self.rng.choice((-1, 1))))
        if n >= 20 and n % 4 == 2 and length > 50:
            turns.append((turns[-1][0] + 14 if turns else 30, self.rng.choice((-1, 1))))
        super().__init__(length, turns=turns, decors=n % 7 != 3)
        self.stack = 1  # what the expert stands on: every cube picked, the cheapest way through
        self.kinds = [k for k, (_, _, taught) in KINDS.items() if taught <= n]
        self.z = 20
        self.build(tune["finish"])

    def free(self, z, span):
        # A stretch clear of the detours and of the finish.
        # (coins run a little before a trap, so the stretch begins ten units early)
        return (all(not self.near_turn(z + k, 8, 25) for k in range(-10, int(span) + 1, 2)) and z >= 20
                and z + span <= self.end_z - 45)

    def advance(self, span):
        # The next stretch of `span` units that holds no detour.
        while not self.free(self.z, span):
            self.z += 5
            if self.z > self.end_z - 45:
                return False
        return True

    def side(self):
        return self.rng.choice((-1, 1))

    def feed(self, need):
        # Cubes before a hazard, so the expert passes it with cubes to spare.
        while self.stack < need + self.spare:
            if not self.advance(10):
                return
            size = 3 if need + self.spare - self.stack >= 3 else 2
            self.cube(self.z, self.rng.choice((-1.5, 0, 1.5)), "Cube_%d" % size)
            self.stack += size
            self.z += 10

    def coins_here(self, x=None):
        x = self.rng.choice((-1.5, 0, 1.5)) if x is None else x
        # A world's finale pays more: its rows of coins are half as long again.
        more = 4 if self.n > 10 and self.n % 10 == 0 else 0
        if self.rng.random() < 0.3:
            self.coin_arc(self.z, 8 + more)
        else:
            self.coin_row(self.z, x, self.rng.choice((7, 8)) + more)

    def place(self, kind):
        cost, need, _ = KINDS[kind]
        self.feed(need)
        if not self.advance(26):
            return False
        z, s, rng = self.z, self.side(), self.rng
        if kind == "wall":
            self.obstacle(rng.choice(("Wall_5", "Wall_5", "Wall_2", "Wall_1")), z)
        elif kind == "wall_hard":
            if rng.random() < 0.5:
                self.obstacle("Wall_4", z)
            else:
                self.obstacle("Wall_3", z, 0.5)
        elif kind == "single":
            if rng.random() < 0.3 and self.stack >= 3:
                self.obstacle("Single_Wide", z)
                self.stack -= 1
            else:
                h = rng.choice((1, 2, 3))
                self.obstacle("Single_%d" % h, z, 1.5 * s)
                if self.d > 0.5 and rng.random() < 0.5:
                    self.obstacle("Single_%d" % h, z, 0)
        elif kind == "lava":
            self.obstacle("Lava", z)
        elif kind == "hole":
            self.obstacle("Hole", z)
        elif kind == "hill":
            self.obstacle("Hill", z)
        elif kind == "sidewall":
            self.obstacle("SideWall_Left" if s < 0 else "SideWall_Right", z)
            self.coin_row(z - 4, -1.5 * s, 5)
            self.z += 10
        elif kind == "slope":
            self.obstacle("Slope", z, 1.5 * s)
            self.coin_row(z + 10, 1.5 * s, 4)
        elif kind == "speedup":
            self.obstacle("SpeedUp", z, rng.choice((-1.5, 0, 1.5)))
            self.coin_row(z + 6, 0, 5)
        elif kind == "magnet":
            self.item("Item_Magnet", z, 1.5 * s)
            for k in range(4):
                self.coin_row(z + 5 + k * 4, (-1.5, 1.5)[k % 2], 2)
            self.z += 8
        elif kind == "trap":
            self.obstacle("Trap", z, 2.5 * s)
            self.coin_row(z - 7, -1.5 * s, 5)
        elif kind == "trap_pair":
            self.obstacle("Trap", z, 3.5)
            self.obstacle("Trap", z, -3.5)
            self.coin_row(z - 6, 0, 5)
        elif kind == "slide":
            self.obstacle("Trap_Slide", z, rng.choice((0, 0, 2 * s)))
        elif kind == "push":
            self.obstacle("Trap_Push", z, rng.choice((0, 0, s)))
        elif kind == "group":
            self.obstacle("Group_1", z)
            self.stack += 2  # what a rider can count on taking from the ring
        elif kind == "saws":
            # Saws sliding in step: each passed at the same moment of its slide.
            count = 2 if self.d < 0.4 else 3
            for k in range(count):
                if not self.advance(8):
                    break
                self.obstacle("Trap_Slide", self.z)
                self.z += 9
            self.z -= 6
        elif kind == "choice":
            # Coins behind a block on one side, nothing on the other.
            self.obstacle("Single_%d" % rng.choice((1, 2)), z + 6, 1.5 * s)
            self.coin_row(z, 1.5 * s, 3)
            self.coin_row(z + 8, 1.5 * s, 4)
        elif kind == "gate":
            # A plus gate in one lane; from the second level on, a minus gate in the other, with
            # coins before it.
            amount = 3 if self.d > 0.6 else 2
            self.obstacle("Gate_Plus%d" % amount, z, 1.1 * s)
            if self.n % 10 != 1:
                self.obstacle("Gate_Minus%d" % (3 if self.d > 0.3 else 2), z, -1.1 * s)
                self.coin_row(z - 9, -1.1 * s, 4)
            self.stack += amount
        elif kind == "conveyor":
            # A belt pushing toward a block: steer against it, or lose cubes.
            self.obstacle("Conveyor_Right" if s > 0 else "Conveyor_Left", z)
            if self.n % 10 != 1 or self.first_done:
                self.obstacle("Single_%d" % rng.choice((1, 2)), z + 5, 1.5 * s)
            self.coin_row(z - 2, -1.0 * s, 3)
            self.z += 4
        elif kind == "crumble":
            # A field of cracked tiles with a safe lane that moves one lane at a time.
            rows = 2 if self.n % 10 == 1 else (3 if self.d < 0.5 else 4)
            lane = rng.choice((-1, 0, 1))
            for r in range(rows):
                if r and r % 2 == 0:
                    lane = max(-1, min(1, lane + rng.choice((-1, 1))))
                for col in (-1, 0, 1):
                    if col != lane:
                        self.obstacle("Crumble", z + 3.2 * r, 1.5 * col)
                self.coins.append("%s 0.8 %s 0" % (fmt(self.road_x(z) + 1.5 * lane), fmt(z + 3.2 * r)))
            self.z += 3.2 * rows
        elif kind == "doors":
            self.obstacle("Doors_Fast" if self.d > 0.5 and self.n % 10 != 1 else "Doors", z)
            self.coin_row(z - 8, 0, 3)
        elif kind == "bridge":
            self.obstacle("Bridge", z + 7)
            self.coin_row(z + 2, 0, 6)
            if self.n % 10 != 1 and self.d > 0.2:
                self.obstacle("Single_1", z + 18, 0)
            self.z += 24  # room to steer again after the bridge
        elif kind == "sweeper":
            self.obstacle("Sweeper", z, 2.5 * s)
            self.coin_row(z - 6, -1.5 * s, 4)
        elif kind == "ice":
            # Onto the ice in a lane, and a block waits in one of them after it.
            self.obstacle("Ice", z + 6)
            self.coin_row(z + 2, -1.5 * s, 5)
            self.obstacle("Single_%d" % rng.choice((1, 2)), z + 15, 1.5 * s)
            self.z += 20  # room to steer again after the ice
        elif kind == "gap":
            self.obstacle("Gap_3" if self.d > 0.5 and self.n % 10 != 1 else "Gap_2", z)
            self.stack -= 1 if self.d > 0.5 and self.n % 10 != 1 else 0
            self.coin_row(z + 3, 0, 4)
        elif kind == "combo":
            # A bar on one side, then a wall: the free side must be taken, then the low column.
            self.obstacle("Trap", z, 2.5 * s)
            self.z += 18
            if not self.advance(10):
                return True
            self.obstacle("Wall_5", self.z)
        self.stack -= cost
        self.z += 6
        return True

    def build(self, finish):
        self.first_done = False
        if "circle" in self.kinds and (self.n == 12 or self.rng.random() < 0.25 + 0.2 * self.d):
            count = 3 if self.n == 12 else 1 + int(self.rng.random() < self.d)
            for name in ("Circle", "Circle_Mid", "Circle_Far")[:count]:
                self.circle(name)
            self.z = 24
        teach = TEACHES.get(self.n, [])
        pool = [k for k in self.kinds if k != "circle"]
        signature = SIGNATURE.get(world_of(self.n))
        if self.n <= 10:
            self.build_teaching(finish, teach, pool)
            return
        # From the second world on: a set number of hazards, easy ones first, rising to a climax
        # just before the finish; the world's idea comes often, mixed with what came before.
        wanted = hazard_target(self.n)
        kinds = []
        while len([k for k in kinds if k not in HELPERS]) < wanted:
            if not kinds and teach:
                kind = teach[0]
            elif signature and signature in pool and self.rng.random() < 0.22:
                kind = signature
            elif teach and self.rng.random() < 0.2:
                kind = self.rng.choice(teach)
            else:
                # Pieces that end a run on their own come less often than those that cost cubes.
                weights = [max(0.2, (0.5 if k in FATAL else 1.0) + self.d * (2.0 if RANK.get(k, 0) >= 3 else 0.0))
                           for k in pool]
                kind = self.rng.choices(pool, weights)[0]
            kinds.append(kind)
        head, rest = kinds[:1], kinds[1:]
        rest.sort(key=lambda k: RANK.get(k, 0) + 2.5 * self.rng.random())
        kinds = head + rest
        # The climax: the hardest piece of the level, with the world's idea right before it.
        if signature and signature in pool and len(kinds) > 2:
            kinds.insert(len(kinds) - 1, signature)
        room = self.end_z - 60 - self.z
        gap = max(8.0, min(30.0, room / max(len(kinds), 1) - 26))
        for i, kind in enumerate(kinds):
            if not self.place(kind):
                break
            self.first_done = True
            # The road tightens toward the finish.
            step = gap * (1.3 - 0.6 * i / max(len(kinds) - 1, 1))
            if self.advance(24 if self.n % 10 == 0 else 16):
                self.coins_here()
            self.z += step / 2
            if self.rng.random() < 0.6 and self.advance(8):
                self.cube(self.z, self.rng.choice((-1.5, 0, 1.5)), self.rng.choice((None, "Cube_2")))
                self.stack += 1 if self.cubes[-1].count(" ") == 3 else 2
                self.z += 8
            self.z += step / 2
        self.finish_cubes(self.end_z - 40, finish)
        self.fill_road()
        # 2.5 seconds at the road's speed (15 units a second), with a margin for the turns.
        assert self.longest_bare() <= 36, "level %d has %.0f units of bare road" % (self.n, self.longest_bare())

    def build_teaching(self, finish, teach, pool):
        gap = max(10.0, 44.0 - 22.0 * self.d)
        first = True
        while self.z < self.end_z - 60:
            if first and teach:
                kind = teach[0]
            elif teach and self.rng.random() < 0.45:
                kind = self.rng.choice(teach)
            else:
                # Harder kinds come more often on harder levels.
                weights = [max(0.2, 1.0 + self.d * (2.0 if k in ("trap", "trap_pair", "slide", "push", "combo",
                                                                 "wall_hard") else 0.0)) for k in pool]
                kind = self.rng.choices(pool, weights)[0]
            first = False
            if not self.place(kind):
                break
            if self.advance(16):
                self.coins_here()
            self.z += gap / 2
            if self.advance(16):
                self.coins_here(0)
            self.z += gap / 2
            if self.rng.random() < 0.6 and self.advance(8):
                self.cube(self.z, self.rng.choice((-1.5, 0, 1.5)), self.rng.choice((None, "Cube_2")))
                self.stack += 1 if self.cubes[-1].count(" ") == 3 else 2
                self.z += 8
        self.finish_cubes(self.end_z - 40, finish)


def tuning():
    table = json.loads(TUNING.read_text()) if TUNING.exists() else {}
    return {n: table.get(str(n), default_tuning(n)) for n in range(6, LAST + 1)}


LAST = 100

if __name__ == "__main__":
    for n, make in HAND.items():
        make().write(n)
    for n, tune in tuning().items():
        Generated(n, tune).write(n)
