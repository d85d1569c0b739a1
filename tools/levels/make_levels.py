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

OUT = pathlib.Path(__file__).resolve().parents[2] / "resources" / "Lvl"


def fmt(v):
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


class Level:
    def __init__(self, length, turn_at=None, decors=True):
        # length in segments of 10; turn_at: the segment index where a left detour starts.
        self.segments, self.obstacles, self.items = [], [], []
        self.cubes, self.coins, self.decors = [], [], []
        self.turn_at = turn_at
        self.with_decors = decors
        x = 0.0
        z = 0.0
        i = 0
        while i < length:
            if turn_at is not None and i == turn_at:
                self.segments.append("Turn %s 0 %s 0 1" % (fmt(x), fmt(z)))
                for k in range(5):
                    self.segments.append("Road %s 0 %s -90 1" % (fmt(x - 5 - 10 * k), fmt(z + 5)))
                self.segments.append("Turn %s 0 %s -90 -1" % (fmt(x - 55), fmt(z + 5)))
                x -= 60
                z += 10
                i += 7
                continue
            self.segments.append("Road %s 0 %s 0 1" % (fmt(x), fmt(z)))
            z += 10
            i += 1
        self.end_z = z - 10

    def road_x(self, z):
        # The straight parts: x 0 before the detour, x -60 after it.
        if self.turn_at is None or z < self.turn_at * 10:
            return 0.0
        return -60.0

    def check(self, z):
        if self.turn_at is not None:
            t = self.turn_at * 10
            assert not (t - 8 <= z <= t + 25), "content on the detour at %s" % z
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

    def write(self, n):
        if self.with_decors:
            for z in range(15, int(self.end_z), 30):
                side = 1 if (z // 30) % 2 else -1
                x = self.road_x(z)
                if self.turn_at is not None and self.turn_at * 10 - 10 <= z <= self.turn_at * 10 + 20:
                    continue
                self.decors.append("%s 0 %s %s" % (fmt(x + 12 * side), fmt(z), 180 if side > 0 else 0))
        data = {"segments": self.segments}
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


LEVELS = {6: level6, 7: level7, 8: level8, 9: level9, 10: level10}

if __name__ == "__main__":
    for n, make in LEVELS.items():
        make().write(n)
