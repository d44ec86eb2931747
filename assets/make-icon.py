#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Write barosim.xpm, the 32x32 application icon of Barosim.

The icon shows the characteristic "U=f(P)" (sensor output voltage as a
function of pressure) in magenta on a cyan band, between grey and white
stripes.  It uses a 16-colour palette (the classic VGA colours), so the
XPM stays small and every pixel can be edited by hand afterwards.

Python 3 standard library only.  Usage:  python3 make-icon.py [output.xpm]
"""

import os
import sys

SIZE = 32

# Classic 16-colour palette: one XPM character per colour.
PALETTE = [
    ("k", "#000000"),  # black
    ("r", "#800000"),  # maroon
    ("g", "#008000"),  # green
    ("o", "#808000"),  # olive
    ("n", "#000080"),  # navy
    ("p", "#800080"),  # purple
    ("t", "#008080"),  # teal
    ("s", "#C0C0C0"),  # silver: stripes
    ("d", "#808080"),  # grey: rules framing the band
    ("R", "#FF0000"),  # red
    ("G", "#00FF00"),  # lime
    ("Y", "#FFFF00"),  # yellow
    ("B", "#0000FF"),  # blue
    ("m", "#FF00FF"),  # magenta: the letters
    ("c", "#00FFFF"),  # cyan: the band
    ("w", "#FFFFFF"),  # white: stripes
]

# Pixel font, 10 rows high, 1-pixel strokes, variable width.
FONT = {
    "U": [
        "#...#",
        "#...#",
        "#...#",
        "#...#",
        "#...#",
        "#...#",
        "#...#",
        "#...#",
        "#...#",
        ".###.",
    ],
    "=": [
        ".....",
        ".....",
        ".....",
        "#####",
        ".....",
        ".....",
        "#####",
        ".....",
        ".....",
        ".....",
    ],
    "f": [
        "..##",
        ".#..",
        ".#..",
        "####",
        ".#..",
        ".#..",
        ".#..",
        ".#..",
        ".#..",
        ".#..",
    ],
    "(": [
        "..#",
        ".#.",
        "#..",
        "#..",
        "#..",
        "#..",
        "#..",
        "#..",
        ".#.",
        "..#",
    ],
    "P": [
        "####.",
        "#...#",
        "#...#",
        "#...#",
        "####.",
        "#....",
        "#....",
        "#....",
        "#....",
        "#....",
    ],
    ")": [
        "#..",
        ".#.",
        "..#",
        "..#",
        "..#",
        "..#",
        "..#",
        "..#",
        ".#.",
        "#..",
    ],
}

TEXT = "U=f(P)"
GAP = 1          # pixels between glyphs
BAND_TOP = 10    # first row of the cyan band
BAND_BOTTOM = 21  # last row of the cyan band
TEXT_TOP = 11    # first row of the letters


def stripe(row):
    """Colour of a stripe row outside the band: 3-pixel grey/white stripes."""
    if row == BAND_TOP - 1 or row == BAND_BOTTOM + 1:
        return "d"  # grey rule framing the band
    if row < BAND_TOP:
        k = row // 3
    else:
        k = (SIZE - 1 - row) // 3
    return "s" if k % 2 == 0 else "w"


def build():
    pix = [[stripe(y) if not BAND_TOP <= y <= BAND_BOTTOM else "c"
            for _ in range(SIZE)] for y in range(SIZE)]

    width = sum(len(FONT[ch][0]) for ch in TEXT) + GAP * (len(TEXT) - 1)
    left = (SIZE - width) // 2

    x0 = left
    for ch in TEXT:
        glyph = FONT[ch]
        for gy, line in enumerate(glyph):
            for gx, bit in enumerate(line):
                if bit == "#":
                    pix[TEXT_TOP + gy][x0 + gx] = "m"
        x0 += len(glyph[0]) + GAP
    return ["".join(r) for r in pix]


def write_xpm(path, rows):
    lines = ["/* XPM */",
             "/* Barosim application icon: U=f(P), 32x32, 16 colours. */",
             "static const char *barosim_xpm[] = {",
             '"%d %d %d 1",' % (SIZE, SIZE, len(PALETTE))]
    lines += ['"%s c %s",' % (key, rgb) for key, rgb in PALETTE]
    lines += ['"%s",' % r for r in rows[:-1]]
    lines.append('"%s"' % rows[-1])
    lines.append("};")
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "barosim.xpm")
    write_xpm(out, build())


if __name__ == "__main__":
    main()
