#!/usr/bin/python3
"""Cuts the game's two fonts down to the characters it can show, from Debian's DejaVu fonts.

The game draws every text with Fonts/DejaVuSans and Fonts/DejaVuSans-Bold. A whole DejaVu font
carries thousands of glyphs the game never shows; this keeps the printable ASCII, the Latin-1 and
Latin Extended-A letters, the Vietnamese letters and tone marks, the common punctuation, and
every character of the localization tables (an unexpected one there is added, never dropped).
Hinting is dropped (the engine's rasteriser does not use it); kerning is kept.

    subset_fonts.py --out resources     write the cut fonts below resources/Fonts/
    subset_fonts.py --check resources   exit 1, listing them, when the committed fonts differ
"""
import glob
import io
import json
import logging
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

SOURCE_DIR = os.environ.get("PENDLOW_DEJAVU_DIR", "/usr/share/fonts/truetype/dejavu")
FONTS = ["DejaVuSans", "DejaVuSans-Bold"]

RANGES = [
    (0x20, 0x7E),      # printable ASCII: digits, Latin letters, punctuation
    (0xA0, 0xFF),      # Latin-1: accented letters, ×, ©, «»
    (0x100, 0x17F),    # Latin Extended-A (Đ đ and the other European letters)
    (0x1A0, 0x1A1),    # Ơ ơ
    (0x1AF, 0x1B0),    # Ư ư
    (0x300, 0x303),    # combining grave, acute, circumflex, tilde
    (0x309, 0x309),    # combining hook above
    (0x323, 0x323),    # combining dot below
    (0x1EA0, 0x1EF9),  # Vietnamese letters with their tone marks
    (0x2010, 0x2027),  # dashes, quotes, bullet, ellipsis
    (0x2030, 0x203A),  # per mille, primes, single guillemets
    (0x20AB, 0x20AC),  # dong and euro signs
    (0x2122, 0x2122),  # trade mark
    (0xFFFD, 0xFFFD),  # the replacement character
]


def table_characters(resources):
    """Every character of every text in the localization tables."""
    chars = set()

    def walk(value):
        if isinstance(value, dict):
            for v in value.values():
                walk(v)
        elif isinstance(value, list):
            for v in value:
                walk(v)
        elif isinstance(value, str):
            chars.update(value)

    for path in sorted(glob.glob(os.path.join(resources, "Localization", "*.json"))):
        with open(path, encoding="utf-8") as f:
            walk(json.load(f))
    return chars


def wanted_codepoints(resources):
    points = set()
    for low, high in RANGES:
        points.update(range(low, high + 1))
    points.update(ord(c) for c in table_characters(resources) if c >= " ")
    return sorted(points)


def cut(name, points):
    """The subset font's file bytes (the same bytes on every run)."""
    source = os.path.join(SOURCE_DIR, name + ".ttf")
    options = subset.Options()
    options.hinting = False
    options.layout_features = ["kern"]
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]  # names, copyright and the licence
    options.drop_tables += ["MATH"]  # formula layout: the game sets no formulas
    options.notdef_outline = True
    options.recalc_timestamp = False  # the file must not change with the date
    font = TTFont(source, lazy=False, recalcTimestamp=False)
    missing = [p for p in points if p >= 0x80 and p not in font.getBestCmap()]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=points)
    subsetter.subset(font)
    out = io.BytesIO()
    font.save(out)
    return out.getvalue(), missing


def main(argv):
    # fontTools says which tables it drops (a font-editor timestamp); that is expected, not news.
    logging.getLogger("fontTools.subset").setLevel(logging.ERROR)
    if len(argv) != 3 or argv[1] not in ("--out", "--check"):
        print("usage: subset_fonts.py --out <resources dir> | --check <resources dir>", file=sys.stderr)
        return 2
    mode, resources = argv[1], argv[2]
    points = wanted_codepoints(resources)
    in_tables = {ord(c) for c in table_characters(resources)}
    problems = []
    for name in FONTS:
        data, missing = cut(name, points)
        lost = [p for p in missing if p in in_tables]
        if lost:
            problems.append("%s has no glyph for %s used in the localization tables"
                            % (name, " ".join("U+%04X" % p for p in lost)))
        target = os.path.join(resources, "Fonts", name + ".ttf")
        if mode == "--out":
            tmp = target + ".tmp"
            with open(tmp, "wb") as f:
                f.write(data)
            os.replace(tmp, target)
            print("subset_fonts: wrote %s (%d bytes, %d characters)" % (target, len(data), len(points)))
            continue
        try:
            with open(target, "rb") as f:
                committed = f.read()
        except OSError:
            problems.append("missing: Fonts/%s.ttf" % name)
            continue
        if committed != data:
            problems.append("changed: Fonts/%s.ttf (%d bytes committed, %d made)" % (name, len(committed), len(data)))
    for p in problems:
        print(p)
    if problems:
        if mode == "--check":
            print("subset_fonts: %d difference(s); run tools/fonts/subset_fonts.py --out %s and commit the result"
                  % (len(problems), resources))
        return 1
    if mode == "--check":
        print("subset_fonts: %d fonts match" % len(FONTS))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
