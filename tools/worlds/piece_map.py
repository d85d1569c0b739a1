#!/usr/bin/env python3
"""Draws the map of the pieces of each kind per level: kinds down the side, levels 1-100 along
the bottom, a cell the darker the more pieces of that kind the level holds, the worlds marked by
lines. Writes docs/piece_map.png (no libraries beyond Python's own). Run from the repository root:
    python3 tools/worlds/piece_map.py [OUT.png]
"""
import json
import pathlib
import struct
import sys
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
LEVELS = ROOT / "resources" / "Lvl"

# Template name (without "Obstacle_") to the kind shown, in the order of the rows.
KINDS = [
    ("cube", None), ("wall", ("Wall_1", "Wall_2", "Wall_3", "Wall_4", "Wall_5")),
    ("block", ("Single_1", "Single_2", "Single_3", "Single_Wide")), ("lava", ("Lava",)), ("hole", ("Hole",)),
    ("hill", ("Hill",)), ("sidewall", ("SideWall_Left", "SideWall_Right")), ("slope", ("Slope",)),
    ("speedup", ("SpeedUp",)), ("magnet", None), ("bar", ("Trap",)), ("saw", ("Trap_Slide",)), ("ram", ("Trap_Push",)),
    ("ring", ("Group_1",)), ("circler", ("Circle", "Circle_Mid", "Circle_Far")),
    ("gate", ("Gate_Plus2", "Gate_Plus3", "Gate_Minus2", "Gate_Minus3")), ("belt", ("Conveyor_Left", "Conveyor_Right")),
    ("crumble", ("Crumble",)), ("doors", ("Doors", "Doors_Fast")), ("bridge", ("Bridge",)), ("sweeper", ("Sweeper",)),
    ("ice", ("Ice",)), ("gap", ("Gap_2", "Gap_3")),
]

# A 3 x 5 pixel font for the labels.
FONT = {
    "A": "010101111101101", "B": "110101110101110", "C": "011100100100011", "D": "110101101101110",
    "E": "111100110100111", "F": "111100110100100", "G": "011100101101011", "H": "101101111101101",
    "I": "111010010010111", "J": "001001001101010", "K": "101101110101101", "L": "100100100100111",
    "M": "101111111101101", "N": "110101101101101", "O": "010101101101010", "P": "110101110100100",
    "Q": "010101101110011", "R": "110101110101101", "S": "011100010001110", "T": "111010010010010",
    "U": "101101101101111", "V": "101101101101010", "W": "101101111111101", "X": "101101010101101",
    "Y": "101101010010010", "Z": "111001010100111", "0": "111101101101111", "1": "010110010010111",
    "2": "110001010100111", "3": "110001010001110", "4": "101101111001001", "5": "111100110001110",
    "6": "011100110101010", "7": "111001010010010", "8": "010101010101010", "9": "010101011001110",
    " ": "000000000000000",
}


def counts(n):
    level = json.loads((LEVELS / ("lvl_%d.json" % n)).read_text())
    row = {k: 0 for k, _ in KINDS}
    row["cube"] = len(level.get("cubes", []))
    row["magnet"] = len(level.get("items", []))
    by_name = {name: k for k, names in KINDS if names for name in names}
    for entry in level.get("obstacles", []):
        kind = by_name.get(entry.split(" ")[0])
        if kind:
            row[kind] += 1
    return row


def png(path, pixels, w, h):
    raw = b"".join(b"\0" + bytes(pixels[y * w * 3:(y + 1) * w * 3]) for y in range(h))
    chunk = lambda t, d: struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                     + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "docs" / "piece_map.png"
    last = max(int(p.stem[4:]) for p in LEVELS.glob("lvl_*.json") if p.stem[4:].isdigit())
    table = [counts(n) for n in range(1, last + 1)]
    cell, row_h, scale, left, top = 8, 13, 2, 74, 10
    w, h = left + cell * last + 10, top + row_h * len(KINDS) + 30
    px = bytearray([255] * (w * h * 3))

    def put(x, y, c):
        if 0 <= x < w and 0 <= y < h:
            px[(y * w + x) * 3:(y * w + x) * 3 + 3] = bytes(c)

    def text(x, y, s):
        for i, ch in enumerate(s.upper()):
            bits = FONT.get(ch, FONT[" "])
            for k, b in enumerate(bits):
                if b == "1":
                    for dx in range(scale):
                        for dy in range(scale):
                            put(x + i * 4 * scale + (k % 3) * scale + dx, y + (k // 3) * scale + dy, (40, 40, 60))

    for r, (kind, _) in enumerate(KINDS):
        text(4, top + r * row_h + 1, kind[:8])
        most = max(row[kind] for row in table) or 1
        for n, row in enumerate(table):
            v = row[kind]
            shade = (235, 238, 245) if v == 0 else tuple(int(255 - (255 - c) * (0.35 + 0.65 * v / most))
                                                          for c in (40, 90, 200))
            for dx in range(cell - 1):
                for dy in range(row_h - 1):
                    put(left + n * cell + dx, top + r * row_h + dy, shade)
    for world in range(0, last + 1, 10):  # the worlds' borders and numbers
        for y in range(top, top + row_h * len(KINDS) + 4):
            put(left + world * cell - 1, y, (200, 60, 60))
        if world < last:
            text(left + world * cell + 2 * cell, top + row_h * len(KINDS) + 8, "W%d" % (world // 10 + 1))
    out.parent.mkdir(parents=True, exist_ok=True)
    png(out, px, w, h)
    print("piece_map: wrote %s (%d levels, %d kinds)" % (out, last, len(KINDS)))


if __name__ == "__main__":
    main()
