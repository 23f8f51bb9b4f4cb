#!/usr/bin/env python3
"""Builds the glyph tables of the sixteen LED fonts from X11 bitmap fonts.

Run from anywhere: python3 tools/fontgen/generate.py [--out DIR]
Writes src/render/font_tables_NN.cpp (one file per font). Needs the Debian
packages xfonts-base, xfonts-75dpi and xfonts-100dpi; see LICENSES.md.
"""

import argparse
import os
import shutil
import subprocess
import sys

from font_targets import FONTS, OVERRIDES, UPRIGHT_WIDTHS
from glyph_bitmap import Bitmap
from pcf_reader import PcfFont

FIRST_CHAR = 32
LAST_CHAR = 255
# Windows-1252 leaves these codes undefined; they get a box.
UNDEFINED = {0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x9D}
RING_CODE = 0xBA  # the sign shows it as the degree ring
UNSLANTED = {0xB0, RING_CODE}
WIDEST_CANDIDATES = "M\u00c6W@m%w\u00bc\u00bd\u00be\u0152"


def unicode_of(code):
    if code == RING_CODE:
        return 0xB0
    return ord(bytes([code]).decode("cp1252"))


def notdef_box(cap):
    width = max(3, round(cap * 0.6))
    rows = [[1] * width] + [[1] + [0] * (width - 2) + [1] for _ in range(cap - 3)] + [[1] * width]
    return Bitmap(rows, cap - 2)


def source_bitmap(font, code, cap):
    if code in UNDEFINED:
        return notdef_box(cap)
    glyph = font.glyph(unicode_of(code))
    if glyph is None:
        print(f"  0x{code:02X}: not in source, drawn as a box", file=sys.stderr)
        return notdef_box(cap)
    return Bitmap(glyph.rows, glyph.ascent - 1)


def drawn_bitmap(picture, cap):
    rows = [[1 if pixel == "#" else 0 for pixel in line] for line in picture]
    return Bitmap(rows, cap - 1)


def upright_glyphs(face, cap, widths, overrides):
    font = PcfFont(face["source"])
    glyphs = {}
    for code in range(FIRST_CHAR + 1, LAST_CHAR + 1):
        bitmap = source_bitmap(font, code, cap)
        for low, high in face["drop_rows"]:
            bitmap.drop_row_in_band(low, high)
        widen_to = face.get("widen_first", {}).get(chr(code))
        if widen_to:
            bitmap.fit_width(widen_to)
        if face.get("embolden"):
            bitmap.embolden()
        glyphs[code] = bitmap
    for letter, picture in overrides.items():
        glyphs[ord(letter)] = drawn_bitmap(picture, cap)
    fit_named_widths(glyphs, widths)
    return glyphs


def fit_named_widths(glyphs, widths):
    for letter, width in (widths or {}).items():
        glyphs[ord(letter)].fit_width(width)


def lone_pixels(bitmap):
    """Lit pixels without a lit neighbour above, below or beside: the
    staircase a slant leaves in a stroke that it does not follow."""
    rows = bitmap.rows
    count = 0
    for i, row in enumerate(rows):
        for j, pixel in enumerate(row):
            if not pixel:
                continue
            neighbours = [
                rows[i - 1][j] if i > 0 else 0,
                rows[i + 1][j] if i + 1 < len(rows) else 0,
                row[j - 1] if j > 0 else 0,
                row[j + 1] if j + 1 < len(row) else 0,
            ]
            count += not any(neighbours)
    return count


def slant_shift(slant, cap, phase):
    return lambda y: (y * slant + phase) // (cap - 1)


def best_slant_phase(glyphs, slant, cap):
    """The rows on which the slant steps are chosen so that the letters'
    own diagonals stay smooth."""
    letters = [ord(c) for c in "AVWXYKMNvwxyk"]

    def roughness(phase):
        total = 0
        for code in letters:
            bitmap = glyphs[code].copy()
            bitmap.slant(slant_shift(slant, cap, phase))
            total += lone_pixels(bitmap)
        return total

    return min(range(cap - 1), key=roughness)


def slant_all(glyphs, slant, cap):
    shift = slant_shift(slant, cap, best_slant_phase(glyphs, slant, cap))
    for code, bitmap in glyphs.items():
        # A slanted ring of four rows opens up; a ring looks the same upright.
        if code not in UNSLANTED:
            bitmap.slant(shift)


def fit_cell(bitmap, target):
    """Keeps the glyph inside the 16 rows and within the font's height by
    squeezing accents above the capitals and tails below the baseline."""
    top, bottom, cap = target["baseline"], target["baseline"] - 15, target["cap"]
    while bitmap.rows and bitmap.y_top > top:
        if not bitmap.drop_row_in_band(cap, 99, blank_first=True):
            raise ValueError("cannot fit glyph below the cell top")
    while bitmap.rows and bitmap.y_of(len(bitmap.rows) - 1) < bottom:
        if not bitmap.drop_row_in_band(-99, -1, blank_first=True):
            raise ValueError("cannot fit glyph above the cell bottom")
    while bitmap.lit_row_count() > target["height"]:
        if not (
            bitmap.drop_row_in_band(cap, 99, lit_only=True)
            or bitmap.drop_row_in_band(-99, -1, lit_only=True)
        ):
            raise ValueError("cannot bring glyph to the font height")


def fit_widest(glyphs, target):
    widest = target["widest"]
    for bitmap in glyphs.values():
        if bitmap.width() > widest:
            bitmap.fit_width(widest)
    if max(bitmap.width() for bitmap in glyphs.values()) < widest:
        named = {ord(letter) for letter in target["widths"]}
        candidates = [c for c in WIDEST_CANDIDATES.encode("cp1252") if c not in named]
        pick = max(candidates, key=lambda code: glyphs[code].width())
        glyphs[pick].fit_width(widest)


def reach_height(glyphs, target):
    """Makes sure the tallest glyph is exactly the font height: the vertical
    bar runs the full height when no glyph does."""
    if max(bitmap.lit_row_count() for bitmap in glyphs.values()) == target["height"]:
        return
    bar = glyphs[ord("|")]
    thickness = max(sum(row) for row in bar.rows)  # the stroke, not a slant's width
    top = min(target["baseline"], target["cap"])
    glyphs[ord("|")] = Bitmap([[1] * thickness for _ in range(target["height"])], top)


def build_font(target):
    upright_widths = UPRIGHT_WIDTHS.get(target["number"])
    if target["slant"] == 0:
        upright_widths = target["widths"]
    glyphs = upright_glyphs(
        target["face"], target["cap"], upright_widths, OVERRIDES.get(target["number"], {})
    )
    if target["slant"]:
        slant_all(glyphs, target["slant"], target["cap"])
    for bitmap in glyphs.values():
        fit_cell(bitmap, target)
    fit_named_widths(glyphs, target["widths"])
    fit_widest(glyphs, target)
    reach_height(glyphs, target)
    for code in target["blanks"]:
        glyphs[code] = Bitmap.blank()
    glyphs[FIRST_CHAR] = Bitmap.blank()
    return glyphs


def check_font(target, words):
    """Fails loudly when a table would not keep the font's metrics."""

    def rows_of(code):
        return words[code - FIRST_CHAR]

    def width_of(code):
        combined = 0
        for word in rows_of(code):
            combined |= word
        return 0 if combined == 0 else 16 - ((combined & -combined).bit_length() - 1)

    lit_h = [r for r, word in enumerate(rows_of(ord("H"))) if word]
    problems = []
    if (lit_h[0], lit_h[-1]) != (target["baseline"] - target["cap"] + 1, target["baseline"]):
        problems.append(f"H rows {lit_h[0]}-{lit_h[-1]}")
    for letter, width in target["widths"].items():
        if width_of(ord(letter)) != width:
            problems.append(f"{letter} width {width_of(ord(letter))} not {width}")
    widest = max(width_of(code) for code in range(FIRST_CHAR + 1, LAST_CHAR + 1))
    if widest != target["widest"]:
        problems.append(f"widest {widest}")
    height = max(sum(1 for word in rows_of(code) if word) for code in range(FIRST_CHAR, LAST_CHAR + 1))
    if height != target["height"]:
        problems.append(f"height {height}")
    blank = {code for code in range(FIRST_CHAR + 1, LAST_CHAR + 1) if not any(rows_of(code))}
    if blank != set(target["blanks"]):
        problems.append(f"blank glyphs {sorted(blank)}")
    if problems:
        raise SystemExit(f"font {target['number']} {target['name']}: " + ", ".join(problems))


def char_comment(code):
    if code in UNDEFINED:
        return f"0x{code:02X}"
    text = chr(unicode_of(code)) if code != RING_CODE else "ring"
    if code in (0x20, 0xA0, 0xAD) or text == "\\":
        text = {0x20: "space", 0xA0: "no-break space", 0xAD: "soft hyphen"}.get(code, "backslash")
    return f"0x{code:02X} {text}"


def write_font(target, words, out_dir):
    number = target["number"]
    lines = [
        "// Generated by tools/fontgen/generate.py from X11 bitmap fonts; do not edit.",
        f"// Font {number}: {target['name']}. One glyph per entry, 16 rows from the top,",
        "// bit 15 the leftmost column.",
        "",
        '#include "render/font_tables.h"',
        "",
        "namespace render {",
        "",
        f"const GlyphTable kFontGlyphs{number:02d} = {{{{",
    ]
    for code in range(FIRST_CHAR, LAST_CHAR + 1):
        row_text = ", ".join(f"0x{word:04X}" for word in words[code - FIRST_CHAR])
        lines.append(f"    {{{{{row_text}}}}},  // {char_comment(code)}")
    lines += ["}};", "", "}  // namespace render", ""]
    path = os.path.join(out_dir, f"font_tables_{number:02d}.cpp")
    with open(path, "w", encoding="utf-8") as handle:
        handle.write("\n".join(lines))
    # The tables are committed as source, so they take the project's layout.
    if shutil.which("clang-format"):
        subprocess.run(["clang-format", "-i", path], check=True)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "src", "render"))
    parser.add_argument("--only", type=int, help="build only this font number")
    args = parser.parse_args()
    for target in FONTS:
        if args.only is not None and target["number"] != args.only:
            continue
        print(f"font {target['number']}: {target['name']}", file=sys.stderr)
        glyphs = build_font(target)
        words = [
            glyphs[code].words(target["baseline"]) if code in glyphs else [0] * 16
            for code in range(FIRST_CHAR, LAST_CHAR + 1)
        ]
        check_font(target, words)
        write_font(target, words, args.out)


if __name__ == "__main__":
    main()
