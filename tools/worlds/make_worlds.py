#!/usr/bin/env python3
"""Writes the ten worlds' data into resources/: the list "WorldDatabase" (name, environment, sky,
fog, road and kerb of each world), each world's environment setting (terrain and decor set), its
terrain, sky, road and kerb materials, and the decor templates the first two worlds did not have.
Run from the repository root:
    python3 tools/worlds/make_worlds.py
"""
import json
import pathlib

RESOURCES = pathlib.Path(__file__).resolve().parents[2] / "resources"


def write(name, data):
    path = RESOURCES / (name + ".json")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=1) + "\n")


def material(color, **extra):
    m = {"type": "Material", "color": list(color) + [1]}
    for k, v in extra.items():
        m[k] = list(v) + [1] if isinstance(v, tuple) else v
    return m


def part(name, mesh, pos, scale, color, rot=None, shadow=True):
    entry = {"name": name, "position": list(pos), "scale": list(scale),
             "components": [{"type": "MeshRenderer", "mesh": mesh, "material": material(color), "castShadow": shadow}]}
    if rot:
        entry["rotation"] = list(rot)
    return entry


def decor(name, children):
    write("Prefabs/Enviroment/" + name, {"type": "Template", "root": {"name": name, "children": children}})


# Decor of the later worlds: each reads by its outline from the road.
def palms():
    kids = []
    for i, (x, z, h) in enumerate(((0, 0, 4.0), (2.6, 1.8, 3.0))):
        kids.append(part("Trunk%d" % i, "Cylinder", (x, h / 2, z), (0.35, h / 2, 0.35), (0.62, 0.47, 0.3)))
        for k, ry in enumerate((0, 60, 120)):
            kids.append(part("Leaf%d_%d" % (i, k), "Cube", (x, h + 0.1, z), (3.2, 0.12, 0.7), (0.2, 0.62, 0.35),
                             rot=(0, ry, 8)))
    return kids


def lamps():
    kids = [part("Post", "Cylinder", (0, 1.6, 0), (0.18, 1.6, 0.18), (0.2, 0.2, 0.25)),
            part("Arm", "Cube", (0.4, 3.2, 0), (1.0, 0.12, 0.12), (0.2, 0.2, 0.25))]
    lamp = part("Lamp", "Sphere", (0.85, 3.0, 0), (0.5, 0.5, 0.5), (1.0, 0.85, 0.45))
    lamp["components"][0]["material"]["emission"] = [1.0, 0.8, 0.4, 1]
    kids.append(lamp)
    return kids


def crystals(color):
    kids = []
    for i, (x, z, h, r) in enumerate(((0, 0, 3.0, 0), (1.4, 0.8, 1.8, 20), (-1.1, 1.2, 1.4, -25))):
        c = part("Crystal%d" % i, "Cube", (x, h / 2, z), (0.8, h, 0.8), color, rot=(0, 45, r))
        c["components"][0]["material"]["emission"] = [color[0] * 0.4, color[1] * 0.4, color[2] * 0.4, 1]
        kids.append(c)
    return kids


def snow_pines():
    kids = [part("Trunk", "Cylinder", (0, 0.7, 0), (0.45, 0.7, 0.45), (0.4, 0.3, 0.24))]
    for i, (y, s) in enumerate(((2.0, 2.6), (3.3, 1.8), (4.4, 1.0))):
        kids.append(part("Tier%d" % i, "Cube", (0, y, 0), (s, 1.1, s), (0.2, 0.42, 0.36), rot=(0, 45, 0)))
        kids.append(part("Snow%d" % i, "Cube", (0, y + 0.6, 0), (s * 0.8, 0.2, s * 0.8), (0.96, 0.97, 1.0), rot=(0, 45, 0)))
    return kids


def pillars():
    kids = []
    for i, (x, z, h) in enumerate(((0, 0, 6.0), (3.0, 2.0, 4.0))):
        kids.append(part("Column%d" % i, "Cylinder", (x, h / 2, z), (1.0, h / 2, 1.0), (0.93, 0.92, 0.88)))
        kids.append(part("Cap%d" % i, "Cube", (x, h + 0.2, z), (1.5, 0.4, 1.5), (0.85, 0.84, 0.8)))
    return kids


def embers():
    kids = [part("Cone", "Cube", (0, 1.2, 0), (3.0, 2.4, 3.0), (0.25, 0.2, 0.2), rot=(0, 45, 0)),
            part("Top", "Cube", (0, 2.6, 0), (1.6, 0.6, 1.6), (0.18, 0.14, 0.14), rot=(0, 45, 0))]
    glow = part("Glow", "Cube", (0, 2.95, 0), (1.0, 0.1, 1.0), (1.0, 0.45, 0.1), rot=(0, 45, 0), shadow=False)
    glow["components"][0]["material"]["emission"] = [1.0, 0.4, 0.05, 1]
    kids.append(glow)
    return kids


def reeds():
    kids = []
    for i in range(7):
        x, z, h = (i % 3) * 0.6 - 0.6, (i // 3) * 0.6, 1.6 + 0.3 * (i % 2)
        kids.append(part("Reed%d" % i, "Cylinder", (x, h / 2, z), (0.08, h / 2, 0.08), (0.55, 0.6, 0.3)))
        kids.append(part("Head%d" % i, "Cylinder", (x, h + 0.2, z), (0.16, 0.25, 0.16), (0.45, 0.3, 0.2)))
    return kids


NEW_DECOR = {
    "Decor_Palm": palms(),
    "Decor_Lamp": lamps(),
    "Decor_CrystalBlue": crystals((0.55, 0.8, 1.0)),
    "Decor_CrystalViolet": crystals((0.75, 0.55, 1.0)),
    "Decor_SnowPine": snow_pines(),
    "Decor_Pillar": pillars(),
    "Decor_Ember": embers(),
    "Decor_Reeds": reeds(),
}

# name, the environment (terrain colour, decor), sky (horizon, overhead), fog, road, kerb.
WORLDS = [
    ("Meadow", None, ("Materials/Sky_Day",), (0.78, 0.86, 0.95), None, None),
    ("Desert", None, ((0.99, 0.86, 0.62), (0.45, 0.68, 0.92)), (0.95, 0.85, 0.7), (0.45, 0.38, 0.34), (0.95, 0.62, 0.3)),
    ("Coast", ((0.93, 0.86, 0.66), ["Decor_Palm", "Decor_Rocks", "Decor_Reeds"]),
     ((0.85, 0.97, 0.98), (0.2, 0.7, 0.85)), (0.8, 0.94, 0.95), (0.3, 0.45, 0.55), (0.98, 0.98, 0.92)),
    ("Pines", ((0.26, 0.5, 0.3), ["Decor_Pines", "Decor_Tree", "Decor_Rocks"]),
     ((0.86, 0.92, 0.88), (0.4, 0.62, 0.7)), (0.78, 0.86, 0.82), (0.32, 0.3, 0.3), (0.95, 0.85, 0.3)),
    ("Canyon", ((0.78, 0.43, 0.28), ["Decor_Mesa", "Decor_Rocks", "Decor_Cactus"]),
     ((1.0, 0.8, 0.6), (0.85, 0.5, 0.35)), (0.95, 0.72, 0.55), (0.42, 0.3, 0.28), (1.0, 0.9, 0.75)),
    ("Lanterns", ((0.3, 0.36, 0.5), ["Decor_Lamp", "Decor_Tree", "Decor_Flowers"]),
     ((0.98, 0.7, 0.6), (0.35, 0.3, 0.6)), (0.75, 0.6, 0.7), (0.25, 0.24, 0.32), (1.0, 0.78, 0.35)),
    ("Heights", ((0.9, 0.93, 0.98), ["Decor_Pillar", "Decor_CrystalBlue"]),
     ((0.96, 0.98, 1.0), (0.55, 0.75, 1.0)), (0.9, 0.94, 1.0), (0.55, 0.6, 0.75), (0.95, 0.75, 0.85)),
    ("Embers", ((0.22, 0.17, 0.17), ["Decor_Ember", "Decor_Rocks", "Decor_Mesa"]),
     ((0.95, 0.5, 0.3), (0.3, 0.12, 0.15)), (0.55, 0.3, 0.25), (0.3, 0.27, 0.27), (1.0, 0.5, 0.15)),
    ("Frost", ((0.92, 0.95, 1.0), ["Decor_SnowPine", "Decor_CrystalBlue", "Decor_Rocks"]),
     ((0.92, 0.96, 1.0), (0.6, 0.75, 0.95)), (0.88, 0.92, 0.98), (0.42, 0.5, 0.62), (0.55, 0.8, 1.0)),
    ("Stars", ((0.12, 0.13, 0.25), ["Decor_CrystalViolet", "Decor_Lamp", "Decor_Pillar"]),
     ((0.3, 0.28, 0.55), (0.05, 0.05, 0.18)), (0.2, 0.2, 0.38), (0.22, 0.22, 0.35), (0.8, 0.6, 1.0)),
]


def main():
    for name, kids in NEW_DECOR.items():
        decor(name, kids)
    worlds = []
    for i, (name, env, sky, fog, road, kerb) in enumerate(WORLDS, start=1):
        entry = {"nameKey": "k_world_%d" % i, "fogColor": list(fog) + [1]}
        if env is None:
            entry["enviroment"] = "Enviroment/" + name
        else:
            ground, decors = env
            terrain = "Terrain_" + name
            write("Prefabs/Enviroment/" + terrain, {"type": "Template", "root": {
                "name": terrain, "position": [0, -0.6, 250], "scale": [60, 1, 70],
                "components": [{"type": "MeshRenderer", "mesh": "Plane", "material": "Materials/Ground_" + name,
                                "receiveShadow": True}]}})
            write("Materials/Ground_" + name, material(ground))
            write("Enviroment/" + name, {"type": "EnviromentSetting", "terrainPrefab": "Prefabs/Enviroment/" + terrain,
                                         "dercoPrefab": ["Prefabs/Enviroment/" + d for d in decors]})
            entry["enviroment"] = "Enviroment/" + name
        if len(sky) == 1:
            entry["skybox"] = sky[0]
        else:
            write("Materials/Sky_" + name, material(sky[0], emission=sky[1], shader="Sky"))
            entry["skybox"] = "Materials/Sky_" + name
        if road:
            write("Materials/Road_" + name, material(road))
            entry["road"] = "Materials/Road_" + name
        if kerb:
            write("Materials/Kerb_" + name, material(kerb))
            entry["kerb"] = "Materials/Kerb_" + name
        worlds.append(entry)
    write("WorldDatabase", {"type": "WorldDatabase", "worlds": worlds})


if __name__ == "__main__":
    main()
