#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the seed corpora under fuzz/corpus/ (run once; the results are kept
# in the repository): small JPEGs made with cjpeg from pictures drawn here,
# one truncated and one garbage file, and formatter inputs that decode to
# bench-like readouts and rounding edge cases (layout in fuzz_format.cpp).
set -euo pipefail
cd "$(dirname "$0")"
export LC_ALL=C
jpeg=corpus/jpeg
format=corpus/format
mkdir -p "$jpeg" "$format"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# picture KIND WIDTH HEIGHT: a PGM (grey) or PPM (colour) of gradients.
picture() {
    awk -v kind="$1" -v w="$2" -v h="$3" 'BEGIN {
        printf "%s\n%d %d\n255\n", (kind == "grey" ? "P5" : "P6"), w, h
        for (y = 0; y < h; y++)
            for (x = 0; x < w; x++)
                if (kind == "grey") printf "%c", (x * 255 / (w > 1 ? w - 1 : 1) + y * 17) % 256
                else printf "%c%c%c", (x * 37 + y * 11) % 256, (y * 53) % 256, ((x + y) * 29) % 256
    }'
}

picture grey 8 8 | cjpeg -quality 90 >"$jpeg/grey-8x8.jpg"
picture colour 16 16 | cjpeg -quality 75 >"$jpeg/colour-16x16-420.jpg"
picture colour 1 1 | cjpeg >"$jpeg/colour-1x1.jpg"
picture colour 17 9 | cjpeg -sample 2x2 >"$jpeg/colour-17x9-420.jpg"
picture colour 17 9 | cjpeg -sample 1x1 -quality 100 -optimize >"$jpeg/colour-17x9-444-optimized.jpg"
picture colour 17 9 | cjpeg -progressive >"$jpeg/colour-17x9-progressive.jpg"
picture grey 24 16 | cjpeg -progressive >"$jpeg/grey-24x16-progressive.jpg"
picture colour 32 32 | cjpeg -restart 1 >"$jpeg/colour-32x32-restart-1row.jpg"
picture colour 32 32 | cjpeg -restart 1B >"$jpeg/colour-32x32-restart-every-mcu.jpg"
picture colour 16 16 | cjpeg -arithmetic >"$jpeg/colour-16x16-arithmetic.jpg"
picture colour 16 8 | cjpeg -sample 2x1 >"$jpeg/colour-16x8-422.jpg"

whole=$jpeg/colour-16x16-420.jpg
head -c $(( $(stat -c %s "$whole") / 2 )) "$whole" >"$jpeg/truncated-half.jpg"
awk 'BEGIN { srand(1); for (i = 0; i < 96; i++) printf "%c", int(rand() * 256) }' >"$jpeg/garbage.bin"

# Formatter inputs: mode, precision − 1, digits, separator (1: ','), payload.
seed() { printf '%b' "$2" >"$format/$1"; }
# mode 1: n / 10^s, n as 8 big-endian bytes, then s
seed pressure-1002.374-6-2 '\x01\x05\x02\x01\x00\x00\x00\x00\x00\x0f\x4b\x86\x03'
seed voltage-4.1685-5-3 '\x01\x04\x03\x01\x00\x00\x00\x00\x00\x00\xa2\xd5\x04'
seed carry-999999.996-6-2 '\x01\x05\x02\x01\x00\x00\x00\x00\x3b\x9a\xc9\xfc\x03'
seed gain-minus-0.005-6-2 '\x01\x05\x02\x00\xff\xff\xff\xff\xff\xff\xff\xfb\x03'
seed small-0.0499999-6-2 '\x01\x05\x02\x01\x00\x00\x00\x00\x00\x07\xa1\x1f\x07'
# mode 2: m × 2^k, m as 4 big-endian bytes, then k + 128
seed tie-0.125-18-2 '\x02\x11\x02\x01\x00\x00\x00\x01\x7d'
seed tie-minus-2.5-6-0 '\x02\x05\x00\x00\xff\xff\xff\xfb\x7f'
# mode 0: significand (8 bytes), sign and biased exponent (2 bytes)
seed huge-8e4005-6-2 '\x00\x05\x02\x01\xa5\x5e\x13\x8c\x55\x2c\x8d\x4e\x73\xfa'
seed tiny-subnormal-18-18 '\x00\x11\x12\x00\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00'
# mode 3: readout (0 pressure, 1 voltage, 2 ideal voltage, 3 gain × 100),
# sensor − 1, then the draws and step kinds of the bench
seed bench-pressure-fine-steps '\x03\x05\x02\x01\x00\x02\x40\x32\x02\x50\x02\x64\x02\x10\x02\xc0\x02\x01'
seed bench-voltage-sensor3 '\x03\x04\x03\x01\x01\x02\x40\x32\x00\x50\x00\x64\x00\x10\x00\xc0\x02\x01\x02\x33'
seed bench-gain '\x03\x05\x02\x01\x03\x00\x40\x07\x01\x20\x01\x80\x01\x55'
seed bench-voltage-sensor5-floor '\x03\x04\x03\x00\x01\x04\x40\x11\x00\x22\x00\x33\x00\x44\x00\x55\x00\x66\x00\x77\x00\x88\x00\x99\x00\xaa\x00\xbb\x00\xcc\x00\xdd\x00\xee\x00\x11\x00\x22\x00\x33\x00\x44\x00\x55\x00\x66\x00\x77\x00\x88\x00\x99\x00\xaa\x00\xbb\x00\xcc\x00\xdd\x00\xee\x00\x11\x00\x22\x00\x33\x00\x44\x00\x55\x00\x66\x00\x77\x00\x88\x00\x99\x00\xaa\x00\xbb\x00\xcc\x00\xdd\x00\xee\x00\x11\x00\x22\x00\x33\x00\x44\x00\x55\x00\x66\x00\x77\x00\x88\x00\x99\x00\xaa\x00\xbb\x00\xcc\x00\xdd\x00\xee\x00\x11\x00\x22\x00\x33\x00\x44\x00\x55\x00\x66\x00\x77\x00\x88\x00\x99\x00\xaa\x00\xbb\x00\xcc\x00\xdd\x00\xee\x00\x11\x00\x22\x00\x33\x00\x44\x00\x55\x00\x66\x00\x77\x00\x88\x00\x99\x00\xaa'
# The class checker: the students' template and a short table with a bad
# cell, in Windows-1252. The two filled tables beside them (excel-bom,
# excel-windows-1252) were written by the class checker's test.
class=corpus/class-file
mkdir -p "$class"
cp "../Ressources/tableau de mesures.csv" "$class/template"
printf 'S\xe9rie;P lue capteur n\xb01 (mbar);U capteur n\xb01 (V)\r\nD\xe9part (P.at);1013,25;4,4O\r\n' \
    >"$class/short-bad-cell"

find "$jpeg" "$format" "$class" -type f -printf '%s\n' | awk '{ total += $1 } END { print total " bytes of seeds" }'
