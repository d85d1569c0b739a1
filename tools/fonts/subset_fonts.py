#!/usr/bin/python3
"""Cuts the game's fonts down to the characters it can show, from Debian's font packages.

The game draws its texts with Fonts/DejaVuSans and Fonts/DejaVuSans-Bold (fonts-dejavu-core), and
in the languages that Fonts/Languages.json names other fonts for (Japanese, Korean, Chinese) with
those: Noto Sans CJK (fonts-noto-cjk), the face of the language's region (JP, KR, SC), in the two
weights. A whole font carries thousands of glyphs the game never shows.

- DejaVu keeps the printable ASCII, the Latin-1 and Latin Extended-A letters, the Vietnamese
  letters and tone marks, the common punctuation, and every character of the tables of the
  languages drawn in DejaVu (Cyrillic comes in with the Russian table).
- A language's own font keeps the printable ASCII (numbers, prices, "x3"), the common
  punctuation, and every character of that language's tables.
An unexpected character in a table is added, never dropped; one the font has no glyph for fails.
Hinting is dropped (the engine's rasteriser does not use it); kerning is kept. The same sources
give the same bytes on every run (no timestamps).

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
CJK_DIR = os.environ.get("PENDLOW_NOTO_CJK_DIR", "/usr/share/fonts/opentype/noto")
FONTS = ["DejaVuSans", "DejaVuSans-Bold"]
# The faces of the Noto Sans CJK collections, by the region in the cut font's name.
CJK_FACES = {"jp": 0, "kr": 1, "sc": 2, "tc": 3, "hk": 4}
# What every text may hold beside its table's words: printable ASCII and the common punctuation.
BASE_RANGES = [(0x20, 0x7E), (0xA0, 0xA0), (0xD7, 0xD7), (0x2013, 0x2014), (0x2018, 0x201D), (0x2026, 0x2026)]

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


def table_characters(resources, languages=None):
    """Every character of every text in the localization tables (of these languages: all when None)."""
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
        if languages is not None and os.path.basename(path).split(".")[0] not in languages:
            continue
        with open(path, encoding="utf-8") as f:
            walk(json.load(f))
    return chars


def all_languages(resources):
    return {os.path.basename(p)[:-5] for p in glob.glob(os.path.join(resources, "Localization", "*.json"))
            if os.path.basename(p).count(".") == 1}


def language_fonts(resources):
    """{cut font name: [languages drawn in it]} from Fonts/Languages.json."""
    with open(os.path.join(resources, "Fonts", "Languages.json"), encoding="utf-8") as f:
        table = json.load(f)
    fonts = {}
    for language, swaps in sorted(table.items()):
        for target in swaps.values():
            fonts.setdefault(target.split("/")[-1], []).append(language)
    return fonts


def codepoints(ranges, chars):
    points = set()
    for low, high in ranges:
        points.update(range(low, high + 1))
    points.update(ord(c) for c in chars if c >= " ")
    return sorted(points)


def source_of(name):
    """The Debian font file and face a cut font is made from: "DejaVuSans" or "NotoSansCJKjp-Bold"."""
    if name.startswith("NotoSansCJK"):
        region, weight = name[len("NotoSansCJK"):].split("-")
        return os.path.join(CJK_DIR, "NotoSansCJK-%s.ttc" % weight), CJK_FACES[region], ".otf"
    return os.path.join(SOURCE_DIR, name + ".ttf"), -1, ".ttf"


def cut(name, points):
    """The subset font's file bytes (the same bytes on every run) and the characters it lacks."""
    source, face, _ = source_of(name)
    options = subset.Options()
    options.hinting = False
    options.layout_features = ["kern"]
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]  # names, copyright and the licence
    # Formula layout and vertical metrics: the game sets no formulas and writes across.
    options.drop_tables += ["MATH", "VORG", "vhea", "vmtx"]
    options.notdef_outline = True
    options.recalc_timestamp = False  # the file must not change with the date
    font = TTFont(source, fontNumber=face, lazy=False, recalcTimestamp=False)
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
    own = language_fonts(resources)
    drawn_in_own = {language for languages in own.values() for language in languages}
    # Each cut font: the characters it keeps, and those of them its tables need.
    plan = []
    latin_chars = table_characters(resources, all_languages(resources) - drawn_in_own)
    for name in FONTS:
        plan.append((name, codepoints(RANGES, latin_chars), {ord(c) for c in latin_chars}))
    for name, languages in sorted(own.items()):
        chars = table_characters(resources, set(languages))
        plan.append((name, codepoints(BASE_RANGES, chars), {ord(c) for c in chars}))
    problems = []
    for name, points, in_tables in plan:
        data, missing = cut(name, points)
        lost = [p for p in missing if p in in_tables]
        if lost:
            problems.append("%s has no glyph for %s used in the localization tables"
                            % (name, " ".join("U+%04X" % p for p in lost)))
        target = os.path.join(resources, "Fonts", name + source_of(name)[2])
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
            problems.append("missing: Fonts/%s" % os.path.basename(target))
            continue
        if committed != data:
            problems.append("changed: Fonts/%s (%d bytes committed, %d made)"
                            % (os.path.basename(target), len(committed), len(data)))
    for p in problems:
        print(p)
    if problems:
        if mode == "--check":
            print("subset_fonts: %d difference(s); run tools/fonts/subset_fonts.py --out %s and commit the result"
                  % (len(problems), resources))
        return 1
    if mode == "--check":
        print("subset_fonts: %d fonts match" % len(plan))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
