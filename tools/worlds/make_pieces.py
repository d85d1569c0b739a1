#!/usr/bin/env python3
"""Writes the templates of the later worlds' pieces into resources/Prefabs/Track and lists them
in the template map. Each piece reads by its shape: a gate's sign is a cross or a bar, a belt
carries chevrons, a cracked tile is split in slabs, a door is slatted, a bridge has rope posts
over a drop, a sweeper is a bristled arm, ice is faceted, a gap has depth posts. Run from the
repository root:
    python3 tools/worlds/make_pieces.py
"""
import json
import pathlib

RESOURCES = pathlib.Path(__file__).resolve().parents[2] / "resources"
TRACK = RESOURCES / "Prefabs" / "Track"


def mat(color, alpha=1.0, emission=None):
    m = {"type": "Material", "color": list(color) + [alpha]}
    if emission:
        m["emission"] = list(emission) + [1]
    return m


def box(name, pos, scale, color, rot=None, mesh="Cube", shadow=True, alpha=1.0, emission=None, **extra):
    o = {"name": name, "position": list(pos), "scale": list(scale),
         "components": [{"type": "MeshRenderer", "mesh": mesh, "castShadow": shadow,
                         "material": mat(color, alpha, emission)}]}
    if rot:
        o["rotation"] = list(rot)
    o.update(extra)
    return o


def trigger(size, center):
    return {"type": "BoxCollider", "isTrigger": True, "size": list(size), "center": list(center)}


def sound(clip):
    return "Sounds/" + clip


def write(name, root):
    root["name"] = name
    (TRACK / (name + ".json")).write_text(json.dumps({"type": "Template", "root": root}, indent=1) + "\n")
    return "Prefabs/Track/" + name


POST = (0.35, 0.36, 0.42)
# A few colours shared by all the pieces, so that they batch together when drawn.
DARK = (0.1, 0.1, 0.12)  # the saw slot's
GOLD = (1.0, 0.8, 0.1)  # the spinning bar's yellow
WHITE = (0.95, 0.95, 0.9)  # the road line's
WOOD = (0.55, 0.38, 0.22)
WOOD_DARK = (0.4, 0.28, 0.17)


def gate(amount):
    plus = amount > 0
    sign_color = (0.25, 0.85, 0.4) if plus else (0.95, 0.3, 0.3)
    bars = [box("Bar", (0, 0, 0), (0.9, 0.22, 0.06), WHITE, shadow=False)]
    if plus:
        bars.append(box("Stem", (0, 0, 0), (0.22, 0.9, 0.06), WHITE, shadow=False))
    for k in range(abs(amount)):  # one pip per cube the gate moves
        bars.append(box("Pip%d" % k, (-0.3 + 0.3 * k, -0.75, 0), (0.16, 0.16, 0.06), WHITE, shadow=False))
    panel = {"name": "Panel", "position": [0, 1.6, 0], "children": [
        box("Board", (0, 0, 0.02), (1.9, 2.2, 0.04), sign_color, shadow=False)] + bars}
    return {"tag": "Gate",
            "components": [trigger((2.0, 3.0, 0.4), (0, 1.5, 0)), {"type": "CubeGate", "amount": amount, "panel": "Panel", "clip": sound("gate_up" if plus else "gate_down")}],
            "children": [box("PostLeft", (-1.0, 1.4, 0), (0.16, 1.4, 0.16), POST, mesh="Cylinder"),
                         box("PostRight", (1.0, 1.4, 0), (0.16, 1.4, 0.16), POST, mesh="Cylinder"),
                         box("Top", (0, 2.85, 0), (2.2, 0.14, 0.2), POST), panel]}


def conveyor(push):
    arrows = []
    d = 1 if push > 0 else -1
    for col in range(-2, 2):
        for row in (-2, 0, 2):
            for s in (1, -1):  # the two strokes of a chevron pointing the way it pushes
                arrows.append(box("C%d_%d_%d" % (col + 3, row + 2, s + 1), (col * 1.0 - 0.12 * d, 0.03, row + 0.22 * s),
                                  (0.5, 0.02, 0.12), GOLD, rot=(0, 40 * s * d, 0), shadow=False))
    return {"tag": "Conveyor",
            "components": [trigger((4.4, 1.5, 5.6), (0, 0.75, 0)), {"type": "Conveyor", "push": push, "arrows": "Arrows", "clip": sound("conveyor")}],
            "children": [box("Belt", (0, 0.012, 0), (5.0, 0.02, 5.8), DARK, shadow=False),
                         box("RollerNear", (0, 0.05, -2.9), (0.12, 2.5, 0.12), POST, rot=(0, 0, 90), mesh="Cylinder"),
                         box("RollerFar", (0, 0.05, 2.9), (0.12, 2.5, 0.12), POST, rot=(0, 0, 90), mesh="Cylinder"),
                         {"name": "Arrows", "position": [0, 0, 0], "children": arrows}]}


def crumble():
    slabs = []
    for i, (x, z, r) in enumerate(((-0.33, -0.44, 4), (0.34, -0.42, -6), (-0.32, 0.45, -3), (0.33, 0.44, 7))):
        slabs.append(box("Slab%d" % i, (x * 0.82, 0.03, z), (0.5, 0.08, 0.8), WOOD, rot=(r * 0.5, r, 0)))
    return {"tag": "Crumble",
            "components": [trigger((1.1, 1.5, 1.7), (0, 0.75, 0)), {"type": "CrumbleTile", "slabs": "Slabs", "clip": sound("crumble")}],
            "children": [box("Hole", (0, 0.006, 0), (1.14, 0.012, 1.76), DARK, shadow=False),
                         {"name": "Slabs", "position": [0, 0, 0], "children": slabs}]}


def door_pair(period, open_time):
    def door(name, x, phase, slide):
        slats = [box("Slat%d" % k, (0, 0.35 + 0.5 * k, -0.05), (1.9, 0.12, 0.06), WHITE, shadow=False)
                 for k in range(4)]
        panel = {"name": "Panel", "position": [0, 0, 0], "children": [
            box("Leaf", (0, 1.0, 0), (2.0, 2.0, 0.12), (0.55, 0.3, 0.65))] + slats}
        return {"name": name, "tag": "Door", "position": [x, 0, 0],
                "components": [trigger((2.0, 2.0, 0.5), (0, 1.0, 0)),
                               {"type": "TimedDoor", "period": period, "openTime": open_time, "phase": phase,
                                "cost": 2, "panel": name + "/Panel", "openOffset": slide, "clip": sound("door")}],
                "children": [panel]}
    return {"tag": "Door", "children": [door("Left", -1.05, 0.0, -2.0), door("Right", 1.05, period / 2, 2.0),
                         box("PostLeft", (-2.2, 1.3, 0), (0.25, 2.6, 0.25), POST),
                         box("PostMid", (0, 1.3, 0), (0.15, 2.6, 0.15), POST),
                         box("PostRight", (2.2, 1.3, 0), (0.25, 2.6, 0.25), POST),
                         box("Header", (0, 2.7, 0), (4.7, 0.2, 0.3), POST)]}


def bridge(length):
    # A deck 3 wide over a drop on either side: the rider keeps within a lane and a half.
    kids = [box("Deck", (0, 0.04, 0), (3.0, 0.08, length), WOOD)]
    for k in range(int(length // 1.0)):  # planks across the deck
        kids.append(box("Plank%d" % k, (0, 0.085, -length / 2 + 0.5 + k), (2.96, 0.01, 0.1), WOOD_DARK, shadow=False))
    for side, name in ((-1, "Left"), (1, "Right")):
        kids.append(box("Drop" + name, (side * 2.15, 0.015, 0), (1.3, 0.03, length), DARK, shadow=False))
        for k in range(int(length // 2) + 1):
            kids.append(box("Rope%s%d" % (name, k), (side * 1.52, 0.3, -length / 2 + 2 * k), (0.08, 0.3, 0.08), WOOD_DARK,
                            mesh="Cylinder"))
        kids.append({"name": "Void" + name, "tag": "Void", "position": [side * 2.15, 0, 0],
                     "components": [trigger((1.3, 1.5, length), (0, 0.75, 0)),
                                    {"type": "BridgeEdge", "cost": 2, "edgeX": 0.9, "bridge": "", "clip": sound("fall")}]})
    return {"tag": "Void", "children": kids}


def sweeper():
    bristles = [box("Bristle%d" % k, (-2.3 + 0.25 * k, -0.22, 0), (0.08, 0.3, 0.3), GOLD, shadow=False)
                for k in range(19)]
    arm = {"name": "Arm", "tag": "Sweeper", "position": [0, 0.35, 0],
           "components": [trigger((5, 0.7, 0.4), (0, 0, 0)), {"type": "Sweeper", "cost": 1, "clip": sound("sweep")}],
           "children": [box("Handle", (0, 0.1, 0), (5, 0.16, 0.16), WOOD)] + bristles}
    return {"tag": "Sweeper",
            "components": [{"type": "Movement", "movementType": 0, "pivot": "Pivot", "rotateAxis": [0, 1, 0], "duration": 3.5}],
            "children": [{"name": "Pivot", "position": [0, 0, 0], "children": [
                box("Post", (0, 0.5, 0), (0.4, 0.5, 0.4), WOOD, mesh="Cylinder"), arm]}]}


def ice(length):
    facets = []
    for row in range(int(length // 1.5)):
        for col in range(-1, 2):
            facets.append(box("F%d_%d" % (row, col + 1), (col * 1.4 + (0.7 if row % 2 else 0) * 0.5, 0.03,
                                                          -length / 2 + 0.75 + row * 1.5),
                              (0.8, 0.02, 0.8), WHITE, rot=(0, 45, 0), shadow=False))
    return {"tag": "Ice",
            "components": [trigger((4.6, 1.5, length), (0, 0.75, 0)), {"type": "IcePatch", "grip": 0.3, "clip": sound("ice")}],
            "children": [box("Sheet", (0, 0.015, 0), (5.0, 0.03, length), (0.62, 0.82, 0.95), shadow=False),
                         {"name": "Facets", "position": [0, 0, 0], "children": facets}]}


def gap(depth):
    kids = [box("Pit", (0, 0.008, 0), (5.2, 0.016, 1.4), DARK, shadow=False),
            box("LipNear", (0, 0.03, -0.75), (5.2, 0.06, 0.1), GOLD, shadow=False),
            box("LipFar", (0, 0.03, 0.75), (5.2, 0.06, 0.1), GOLD, shadow=False)]
    for side in (-1, 1):
        for k in range(depth):  # a block on each post per cube the gap swallows
            kids.append(box("Mark%d_%d" % (side + 1, k), (side * 2.95, 0.4 + 0.85 * k, 0), (0.5, 0.7, 0.5),
                            GOLD if k % 2 == 0 else DARK))
    return {"tag": "Gap",
            "components": [trigger((5.0, 1.5, 1.0), (0, 0.75, 0)), {"type": "StackGap", "depth": depth, "clip": sound("gap")}],
            "children": kids}


PIECES = {
    "Obstacle_Gate_Plus2": gate(2), "Obstacle_Gate_Plus3": gate(3),
    "Obstacle_Gate_Minus2": gate(-2), "Obstacle_Gate_Minus3": gate(-3),
    "Obstacle_Conveyor_Left": conveyor(-2.2), "Obstacle_Conveyor_Right": conveyor(2.2),
    "Obstacle_Crumble": crumble(),
    "Obstacle_Doors": door_pair(2.4, 1.2), "Obstacle_Doors_Fast": door_pair(1.8, 0.9),
    "Obstacle_Bridge": bridge(14),
    "Obstacle_Sweeper": sweeper(),
    "Obstacle_Ice": ice(12),
    "Obstacle_Gap_2": gap(2), "Obstacle_Gap_3": gap(3),
}


def main():
    mapper_path = RESOURCES / "PrefabMapper.json"
    mapper = json.loads(mapper_path.read_text())
    for name, root in PIECES.items():
        path = write(name, root)
        if path not in mapper["mapper"]:
            mapper["mapper"].append(path)
    mapper_path.write_text(json.dumps(mapper, indent=1) + "\n")


if __name__ == "__main__":
    main()
