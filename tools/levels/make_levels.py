#!/usr/bin/env python3
"""Writes the hand-designed levels 6 and up into resources/Lvl.

Each level teaches one thing on a straight road with an optional detour of two turns; content is
placed in road coordinates (distance along the road, offset across it) and only on the straight
parts, so the tracks stay easy to read and to change. Run from the repository root:
    python3 tools/levels/make_levels.py
then prove every level can still be won: ctest -R LevelValidator
"""
import json
import pathlib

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


def level6():
    # Milestone: walls of cube columns; a stack taller than a column passes it and leaves cubes.
    lv = Level(38, turn_at=14)
    lv.cube(20, 0, "Cube_3")
    lv.coin_row(25)
    lv.cube(35, -1.5, "Cube_2")
    lv.obstacle("Wall_4", 60)  # only its middle column is low enough for six cubes
    lv.coin_row(70, 1.5)
    lv.cube(80, 0, "Cube_3")
    lv.cube(90, 1.5, "Cube_2")
    lv.obstacle("Wall_5", 250)
    lv.cube(200, 0, "Cube_3")
    lv.cube(215, -1.5, "Cube_2")
    lv.coin_row(230)
    lv.finish_cubes(270, 6)
    return lv


def level7():
    # Single blocks: each takes as many cubes as it is tall, or ends a run that is not taller.
    lv = Level(38, decors=False)
    lv.cube(20, 0, "Cube_2")
    lv.obstacle("Single_1", 45, 1.5)
    lv.coin_row(50, -1.5)
    lv.cube(70, -1.5, "Cube_3")
    lv.obstacle("Single_2", 100, -1.5)
    lv.obstacle("Single_2", 100, 1.5)
    lv.cube(120, 0, "Cube_3")
    lv.obstacle("Single_Wide", 150)
    lv.coin_row(160)
    lv.cube(190, 1.5, "Cube_2")
    lv.obstacle("Single_3", 220, 0)
    lv.obstacle("Single_3", 220, -1.5)
    lv.coin_row(230, 1.5)
    lv.finish_cubes(300, 8)
    return lv


def level8():
    # Lava and holes drain the stack from the bottom while the rider is over them.
    lv = Level(45, turn_at=20)
    lv.cube(20, 0, "Cube_3")
    lv.cube(30, 1.5, "Cube_3")
    lv.obstacle("Lava", 60)
    lv.coin_row(70)
    lv.cube(90, -1.5, "Cube_3")
    lv.cube(105, 0, "Cube_2")
    lv.obstacle("Hole", 140)
    lv.coin_row(150, -1.5)
    lv.cube(240, 0, "Cube_3")
    lv.cube(250, 1.5, "Cube_3")
    lv.obstacle("Lava", 280)
    lv.obstacle("Hole", 300)
    lv.finish_cubes(320, 10)
    return lv


def level9():
    # Hills take four cubes at their foot; side walls hold the rider to one side; slopes lift.
    lv = Level(42, decors=False)
    lv.cube(20, 0, "Cube_3")
    lv.cube(30, -1.5, "Cube_3")
    lv.cube(40, 1.5, "Cube_2")
    lv.obstacle("Hill", 70)
    lv.coin_row(85)
    lv.obstacle("SideWall_Left", 120)
    lv.coin_row(116, 1.5, 5)
    lv.obstacle("Slope", 160, 1.5)
    lv.coin_row(170, 1.5)
    lv.cube(200, 0, "Cube_3")
    lv.cube(210, -1.5, "Cube_3")
    lv.obstacle("SideWall_Right", 240)
    lv.coin_row(236, -1.5, 5)
    lv.obstacle("Hill", 280)
    lv.finish_cubes(330, 10)
    return lv


def level10():
    # Milestone: speed-ups and magnets, with a wall or two to keep the stack in mind.
    lv = Level(44, turn_at=18)
    lv.cube(20, 0, "Cube_3")
    lv.obstacle("SpeedUp", 40)
    lv.coin_row(50, 0, 6)
    lv.item("Item_Magnet", 80, -1.5)
    for k in range(4):
        lv.coin_row(85 + k * 4, (-1.5, 1.5)[k % 2], 2)
    lv.cube(110, 1.5, "Cube_Magnet")
    lv.cube(120, -1.5, "Cube_3")
    lv.obstacle("Wall_1", 150)
    lv.cube(230, 0, "Cube_3")
    lv.obstacle("SpeedUp", 250, 1.5)
    lv.coin_row(260, 1.5, 6)
    lv.obstacle("Wall_5", 300)
    lv.finish_cubes(330, 10)
    return lv


def level11():
    # Spinning bars: a trap ends the run at a touch; each sweeps one side, the other side is free.
    lv = Level(36)
    lv.cube(20, 0, "Cube_2")
    lv.coin_row(26, -1.5)
    lv.obstacle("Trap", 55, 2.5)
    lv.coin_row(48, -1.5, 5)
    lv.cube(75, -1.5, "Cube_2")
    lv.obstacle("Trap", 105, -2.5)
    lv.coin_row(98, 1.5, 5)
    lv.cube(130, 0, "Cube_3")
    lv.obstacle("Single_2", 150, -1.5)
    lv.obstacle("Trap", 175, 2.5)
    lv.coin_row(168, -1.5, 5)
    lv.cube(200, 1.5, "Cube_2")
    lv.obstacle("Trap", 225, -2.5)
    lv.obstacle("Trap", 245, 2.5)
    lv.coin_arc(255)
    lv.finish_cubes(285, 8)
    return lv


def level12():
    # Milestone: a slalom of spinning bars on both sides, a detour, coins all the way.
    lv = Level(52, turn_at=22)
    lv.cube(20, 0, "Cube_3")
    lv.coin_arc(25, 8)
    for k, z in enumerate((55, 75, 95, 115)):
        side = (1, -1)[k % 2]
        lv.obstacle("Trap", z, 2.5 * side)
        lv.coin_row(z - 6, -1.5 * side, 5)
    lv.cube(135, 0, "Cube_3")
    lv.obstacle("Wall_5", 160)
    lv.coin_row(170, 0, 6)
    lv.cube(270, -1.5, "Cube_3")
    lv.obstacle("Trap", 295, 3.5)
    lv.obstacle("Trap", 295, -3.5)
    lv.coin_row(289, 0, 6)
    lv.cube(320, 1.5, "Cube_2")
    lv.obstacle("Trap", 345, -2.5)
    lv.obstacle("Trap", 365, 2.5)
    lv.coin_arc(375, 8)
    lv.finish_cubes(400, 12)
    return lv


def level13():
    # Sliding saws: one on a side first, then saws that cross the whole road and back.
    lv = Level(38, decors=False)
    lv.cube(20, 0, "Cube_2")
    lv.obstacle("Trap_Slide", 50, -2)
    lv.coin_row(44, 1.5, 5)
    lv.cube(70, 1.5, "Cube_2")
    lv.obstacle("Trap_Slide", 100, 2)
    lv.coin_row(94, -1.5, 5)
    lv.cube(125, 0, "Cube_3")
    lv.obstacle("Trap_Slide", 155)
    lv.coin_row(165, 0, 5)
    lv.cube(185, -1.5, "Cube_2")
    lv.obstacle("Trap_Slide", 215)
    lv.obstacle("Trap_Slide", 235)
    lv.coin_arc(245)
    lv.obstacle("Single_1", 275, 1.5)
    lv.finish_cubes(305, 8)
    return lv


def level14():
    # Rams: a block that pushes out across half the road and back; pass on the side it leaves.
    lv = Level(44, turn_at=16)
    lv.cube(20, 0, "Cube_2")
    lv.obstacle("Trap_Push", 50, -1)
    lv.coin_row(44, 1.5, 5)
    lv.cube(75, -1.5, "Cube_2")
    lv.obstacle("Trap_Push", 105, 1)
    lv.coin_row(99, -1.5, 5)
    lv.cube(130, 0, "Cube_3")
    lv.obstacle("Trap_Push", 200)
    lv.coin_row(210, 0, 5)
    lv.cube(230, 1.5, "Cube_2")
    lv.obstacle("Trap_Push", 260)
    lv.obstacle("Trap_Slide", 285, -2)
    lv.coin_row(279, 1.5, 5)
    lv.finish_cubes(310, 8)
    return lv


def level15():
    # Circling blocks: three rings turn about the start; leave through the gaps, then the rest.
    lv = Level(36, decors=False)
    for name in ("Circle", "Circle_Mid", "Circle_Far"):
        lv.circle(name)
    lv.cube(24, 0, "Cube_3")
    lv.coin_row(30, 1.5)
    lv.obstacle("Trap", 65, -2.5)
    lv.coin_row(58, 1.5, 5)
    lv.cube(90, 0, "Cube_2")
    lv.obstacle("Trap_Slide", 120)
    lv.cube(150, -1.5, "Cube_3")
    lv.obstacle("Single_3", 180, 1.5)
    lv.obstacle("Single_3", 180, 0)
    lv.coin_row(186, -1.5)
    lv.obstacle("Trap_Push", 220)
    lv.coin_arc(235)
    lv.finish_cubes(275, 9)
    return lv


def level16():
    # Obstacle groups: rings of cubes that spin on the road; ride through them to grow the stack.
    lv = Level(44, turn_at=18)
    lv.obstacle("Group_1", 30)
    lv.coin_row(40, 0)
    lv.obstacle("Wall_1", 70)
    lv.obstacle("Group_1", 100, 0)
    lv.obstacle("Wall_2", 130)
    lv.coin_row(138, -1.5)
    lv.obstacle("Group_1", 230)
    lv.obstacle("Group_1", 250)
    lv.obstacle("Wall_4", 280)
    lv.coin_arc(290)
    lv.finish_cubes(330, 10)
    return lv


def level17():
    # Spinning bars in front of walls of columns: take the free side, then find the low column.
    lv = Level(40)
    lv.cube(20, 0, "Cube_3")
    lv.cube(30, 1.5, "Cube_2")
    lv.obstacle("Trap", 55, -2.5)
    lv.obstacle("Wall_3", 75, 0.5)
    lv.coin_row(82, 0)
    lv.cube(100, -1.5, "Cube_3")
    lv.cube(110, 1.5, "Cube_2")
    lv.obstacle("Trap_Slide", 135)
    lv.obstacle("Wall_5", 155)
    lv.coin_row(162, 1.5)
    lv.cube(180, 0, "Cube_3")
    lv.obstacle("Group_1", 200)
    lv.obstacle("Trap", 230, 2.5)
    lv.obstacle("Wall_1", 250)
    lv.coin_row(258, 0, 6)
    lv.cube(280, 1.5, "Cube_2")
    lv.obstacle("Trap_Push", 305)
    lv.finish_cubes(330, 10)
    return lv


def level18():
    # Milestone: the moving gauntlet, every moving trap in turn with speed-ups and a coin trail.
    lv = Level(62, turn_at=26)
    for name in ("Circle", "Circle_Mid"):
        lv.circle(name)
    lv.cube(24, 0, "Cube_3")
    lv.coin_arc(30, 8)
    lv.obstacle("Trap", 60, 2.5)
    lv.obstacle("Trap_Slide", 80)
    lv.obstacle("Trap_Push", 100)
    lv.coin_row(108, 0, 6)
    lv.obstacle("Group_1", 135)
    lv.obstacle("Group_1", 150)
    lv.obstacle("SpeedUp", 175)
    lv.coin_row(180, 0, 6)
    lv.obstacle("Wall_2", 215)
    lv.coin_arc(222, 8)
    lv.cube(320, 0, "Cube_3")
    lv.obstacle("Trap", 345, -3.5)
    lv.obstacle("Trap", 345, 3.5)
    lv.coin_row(339, 0, 6)
    lv.obstacle("SpeedUp", 370, 1.5)
    lv.obstacle("Trap_Slide", 395)
    lv.obstacle("Trap_Slide", 420)
    lv.coin_arc(428, 8)
    lv.item("Item_Magnet", 450)
    for k in range(4):
        lv.coin_row(455 + k * 4, (-1.5, 1.5)[k % 2], 2)
    lv.finish_cubes(480, 14)
    return lv


def level19():
    # Lava and holes between moving traps: the stack must be tall enough for both.
    lv = Level(42, decors=False)
    lv.cube(20, 0, "Cube_3")
    lv.cube(30, -1.5, "Cube_3")
    lv.obstacle("Trap", 55, 2.5)
    lv.obstacle("Lava", 75)
    lv.coin_row(82, 0)
    lv.cube(100, 1.5, "Cube_3")
    lv.cube(110, -1.5, "Cube_2")
    lv.obstacle("Trap_Slide", 135)
    lv.obstacle("Hole", 155)
    lv.coin_row(162, -1.5)
    lv.cube(185, 0, "Cube_3")
    lv.obstacle("Trap_Push", 210)
    lv.obstacle("Hole", 230)
    lv.cube(250, 1.5, "Cube_3")
    lv.cube(260, -1.5, "Cube_3")
    lv.obstacle("Lava", 285)
    lv.obstacle("Trap", 305, -2.5)
    lv.coin_row(298, 1.5, 5)
    lv.finish_cubes(340, 10)
    return lv


def level20():
    # Milestone: rings at the start, hills, slopes and side walls, magnets, a long detour.
    lv = Level(60, turn_at=24)
    for name in ("Circle", "Circle_Far"):
        lv.circle(name)
    lv.cube(24, 0, "Cube_3")
    lv.cube(34, 1.5, "Cube_3")
    lv.coin_arc(40, 8)
    lv.obstacle("Hill", 75)
    lv.coin_row(90, 0, 6)
    lv.obstacle("SideWall_Left", 125)
    lv.coin_row(121, 1.5, 5)
    lv.obstacle("Slope", 160, -1.5)
    lv.coin_row(170, -1.5)
    lv.cube(190, 0, "Cube_3")
    lv.obstacle("Trap", 215, 2.5)
    lv.item("Item_Magnet", 300, 1.5)
    for k in range(5):
        lv.coin_row(305 + k * 4, (-1.5, 1.5)[k % 2], 2)
    lv.cube(330, -1.5, "Cube_3")
    lv.cube(340, 1.5, "Cube_Magnet")
    lv.obstacle("Hill", 370)
    lv.obstacle("SideWall_Right", 405)
    lv.coin_row(401, -1.5, 5)
    lv.obstacle("Trap_Slide", 430)
    lv.coin_arc(440, 8)
    lv.finish_cubes(470, 15)
    return lv


def level21():
    # Speed-ups into sliding saws: the saw comes sooner than it looks.
    lv = Level(44)
    lv.cube(20, 0, "Cube_2")
    lv.obstacle("SpeedUp", 40)
    lv.coin_row(46, 0, 5)
    lv.obstacle("Trap_Slide", 75, -2)
    lv.cube(95, 1.5, "Cube_3")
    lv.obstacle("SpeedUp", 120, 1.5)
    lv.obstacle("Trap_Slide", 145)
    lv.coin_row(152, 0, 5)
    lv.cube(175, -1.5, "Cube_3")
    lv.obstacle("Wall_5", 200)
    lv.obstacle("SpeedUp", 225)
    lv.obstacle("Trap_Push", 250)
    lv.obstacle("Trap_Slide", 270)
    lv.coin_arc(280)
    lv.cube(305, 0, "Cube_3")
    lv.obstacle("SpeedUp", 330, -1.5)
    lv.obstacle("Trap", 355, 2.5)
    lv.finish_cubes(380, 10)
    return lv


def level22():
    # Magnets with groups and single blocks: the magnet pulls the ring's cubes in too.
    lv = Level(46, turn_at=20)
    lv.cube(20, 0, "Cube_2")
    lv.item("Item_Magnet", 40)
    lv.obstacle("Group_1", 50)
    lv.coin_row(52, 1.5, 5)
    lv.obstacle("Single_2", 80, -1.5)
    lv.obstacle("Single_2", 80, 1.5)
    lv.cube(100, 0, "Cube_3")
    lv.obstacle("Single_Wide", 125)
    lv.obstacle("Trap_Slide", 150, 2)
    lv.coin_row(144, -1.5, 5)
    lv.cube(250, 0, "Cube_Magnet")
    lv.item("Item_Magnet", 270, 1.5)
    lv.obstacle("Group_1", 280)
    lv.coin_row(283, -1.5, 5)
    lv.obstacle("Single_3", 310)
    lv.obstacle("Single_3", 310, -1.5)
    lv.finish_cubes(350, 10)
    return lv


def level23():
    # Two detours, one each way, with moving traps on every straight between them.
    lv = Level(56, decors=False, turns=[(12, -1), (30, 1)])
    lv.cube(20, 0, "Cube_3")
    lv.obstacle("Trap", 60, 2.5)
    lv.coin_row(53, -1.5, 5)
    lv.obstacle("Trap_Slide", 100)
    lv.cube(150, 0, "Cube_3")
    lv.obstacle("Trap_Push", 170)
    lv.coin_row(177, 0, 5)
    lv.obstacle("Wall_5", 205)
    lv.cube(220, -1.5, "Cube_2")
    lv.cube(290, 1.5, "Cube_3")
    lv.obstacle("Trap", 320, -2.5)
    lv.coin_row(313, 1.5, 5)
    lv.obstacle("Trap_Slide", 350)
    lv.finish_cubes(375, 10)
    return lv


def level24():
    # Milestone: the long road, rings at the start, every kind of thing once, coins everywhere.
    lv = Level(70, turn_at=30)
    for name in ("Circle", "Circle_Mid", "Circle_Far"):
        lv.circle(name)
    lv.cube(24, 0, "Cube_3")
    lv.coin_arc(30, 8)
    lv.obstacle("Group_1", 60)
    lv.obstacle("Wall_3", 85, 0.5)
    lv.coin_row(92, 0, 6)
    lv.cube(110, -1.5, "Cube_3")
    lv.cube(120, 1.5, "Cube_3")
    lv.obstacle("Lava", 145)
    lv.obstacle("Trap", 170, -2.5)
    lv.coin_row(163, 1.5, 5)
    lv.cube(190, 0, "Cube_3")
    lv.obstacle("Hill", 215)
    lv.coin_arc(230, 8)
    lv.obstacle("Trap_Slide", 260)
    lv.obstacle("SpeedUp", 275)
    lv.coin_row(280, 0, 6)
    lv.cube(370, 1.5, "Cube_3")
    lv.item("Item_Magnet", 390, -1.5)
    for k in range(5):
        lv.coin_row(395 + k * 4, (-1.5, 1.5)[k % 2], 2)
    lv.obstacle("Trap_Push", 425)
    lv.cube(445, -1.5, "Cube_3")
    lv.obstacle("Hole", 470)
    lv.obstacle("SideWall_Left", 500)
    lv.coin_row(496, 1.5, 5)
    lv.obstacle("Slope", 530, 1.5)
    lv.coin_row(540, 1.5)
    lv.obstacle("Trap", 560, -2.5)
    lv.finish_cubes(575, 16)
    return lv


def level25():
    # Walls of columns behind rams: be where the low column is once the ram has gone by.
    lv = Level(40)
    lv.cube(20, 0, "Cube_3")
    lv.cube(30, -1.5, "Cube_2")
    lv.obstacle("Trap_Push", 55)
    lv.obstacle("Wall_2", 75)
    lv.coin_row(82, 0)
    lv.cube(100, 1.5, "Cube_3")
    lv.cube(110, 0, "Cube_3")
    lv.obstacle("Trap_Push", 135, 1)
    lv.obstacle("Wall_4", 155)
    lv.coin_row(162, 0)
    lv.cube(180, -1.5, "Cube_3")
    lv.cube(190, 1.5, "Cube_2")
    lv.obstacle("Wall_1", 215, -1)
    lv.obstacle("Trap_Push", 240, -1)
    lv.obstacle("Wall_5", 260)
    lv.coin_arc(270)
    lv.cube(295, 0, "Cube_3")
    lv.finish_cubes(320, 10)
    return lv


def level26():
    # Hills and lava between spinning bars: a tall stack is needed, and kept.
    lv = Level(48, turn_at=20)
    lv.cube(20, 0, "Cube_3")
    lv.cube(30, 1.5, "Cube_3")
    lv.cube(40, -1.5, "Cube_2")
    lv.obstacle("Trap", 65, 2.5)
    lv.obstacle("Hill", 90)
    lv.coin_row(104, 0, 5)
    lv.cube(125, -1.5, "Cube_3")
    lv.cube(135, 1.5, "Cube_2")
    lv.obstacle("Trap", 160, -2.5)
    lv.obstacle("Lava", 180)
    lv.cube(255, 0, "Cube_3")
    lv.cube(265, -1.5, "Cube_3")
    lv.obstacle("Trap", 290, -3.5)
    lv.obstacle("Trap", 290, 3.5)
    lv.obstacle("Hill", 315)
    lv.coin_row(330, 0, 5)
    lv.obstacle("Trap", 355, 2.5)
    lv.finish_cubes(375, 10)
    return lv


def level27():
    # Side walls keep the rider on one side while saws come across: wait for the saw to leave.
    lv = Level(40, decors=False)
    lv.cube(20, 0, "Cube_3")
    lv.obstacle("SideWall_Right", 50)
    lv.coin_row(46, -1.5, 5)
    lv.obstacle("Trap_Slide", 70, 2)
    lv.cube(90, 1.5, "Cube_2")
    lv.obstacle("SideWall_Left", 115)
    lv.coin_row(111, 1.5, 5)
    lv.obstacle("Trap_Slide", 135, -2)
    lv.cube(155, 0, "Cube_3")
    lv.obstacle("Slope", 180, -1.5)
    lv.coin_row(190, -1.5)
    lv.obstacle("Trap_Slide", 215)
    lv.obstacle("Trap_Push", 240)
    lv.cube(260, -1.5, "Cube_3")
    lv.obstacle("Wall_5", 285)
    lv.coin_arc(295)
    lv.finish_cubes(325, 10)
    return lv


def level28():
    # Everything close together: single blocks, groups, traps and a hole in one stretch.
    lv = Level(48, turn_at=18)
    lv.cube(20, 0, "Cube_3")
    lv.obstacle("Group_1", 40)
    lv.obstacle("Single_1", 60, -1.5)
    lv.obstacle("Single_1", 60, 1.5)
    lv.obstacle("Trap", 80, 2.5)
    lv.obstacle("Trap_Slide", 100)
    lv.coin_row(106, 0)
    lv.cube(125, -1.5, "Cube_3")
    lv.cube(135, 1.5, "Cube_3")
    lv.obstacle("Hole", 155)
    lv.obstacle("Wall_3", 170, 0.5)
    lv.cube(235, 0, "Cube_3")
    lv.obstacle("Group_1", 255)
    lv.obstacle("Trap_Push", 280)
    lv.obstacle("Single_Wide", 300)
    lv.coin_arc(305)
    lv.obstacle("Trap", 335, -2.5)
    lv.coin_row(328, 1.5, 5)
    lv.obstacle("Wall_5", 360)
    lv.finish_cubes(375, 10)
    return lv


def level29():
    # Fast and mixed: speed-ups carry the rider through moving traps and walls back to back.
    lv = Level(50, decors=False, turns=[(20, 1)])
    for name in ("Circle_Mid", "Circle_Far"):
        lv.circle(name)
    lv.cube(24, 0, "Cube_3")
    lv.cube(34, -1.5, "Cube_3")
    lv.obstacle("SpeedUp", 50)
    lv.obstacle("Trap_Slide", 75)
    lv.obstacle("Wall_2", 95)
    lv.coin_row(102, 0, 5)
    lv.cube(120, 1.5, "Cube_3")
    lv.obstacle("SpeedUp", 140, -1.5)
    lv.obstacle("Trap", 165, 2.5)
    lv.obstacle("Lava", 180)
    lv.cube(240, 0, "Cube_3")
    lv.cube(250, 1.5, "Cube_3")
    lv.obstacle("SpeedUp", 270)
    lv.obstacle("Trap_Push", 295)
    lv.obstacle("Hill", 320)
    lv.coin_row(335, 0, 5)
    lv.obstacle("Trap_Slide", 360)
    lv.coin_arc(368)
    lv.finish_cubes(395, 10)
    return lv


def level30():
    # Milestone: the last road of the set, every thing the earlier levels taught, and the
    # biggest finish run yet.
    lv = Level(77, turns=[(16, -1), (40, 1)])
    for name in ("Circle", "Circle_Mid", "Circle_Far"):
        lv.circle(name)
    lv.cube(24, 0, "Cube_3")
    lv.cube(34, 1.5, "Cube_3")
    lv.coin_arc(40, 8)
    lv.obstacle("Wall_1", 70)
    lv.obstacle("Trap", 95, -2.5)
    lv.coin_row(88, 1.5, 5)
    lv.obstacle("Group_1", 120)
    lv.obstacle("Trap_Slide", 145)
    lv.cube(195, -1.5, "Cube_3")
    lv.cube(205, 1.5, "Cube_3")
    lv.obstacle("Lava", 230)
    lv.obstacle("Trap_Push", 255)
    lv.cube(275, 0, "Cube_3")
    lv.obstacle("Hill", 300)
    lv.coin_arc(310, 8)
    lv.obstacle("SpeedUp", 380)
    lv.obstacle("Trap", 405, 3.5)
    lv.obstacle("Trap", 405, -3.5)
    lv.coin_row(399, 0, 5)
    lv.cube(425, 1.5, "Cube_3")
    lv.item("Item_Magnet", 445)
    for k in range(5):
        lv.coin_row(450 + k * 4, (-1.5, 1.5)[k % 2], 2)
    lv.obstacle("SideWall_Right", 485)
    lv.coin_row(481, -1.5, 5)
    lv.obstacle("Slope", 515, -1.5)
    lv.obstacle("Wall_5", 535)
    lv.cube(550, 0, "Cube_3")
    lv.finish_cubes(560, 20)
    return lv


LEVELS = {n: globals()["level%d" % n] for n in range(6, 31)}

if __name__ == "__main__":
    for n, make in LEVELS.items():
        make().write(n)
