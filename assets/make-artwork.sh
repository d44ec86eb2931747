#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates Barosim's artwork from its editable sources:
#   fond.svg      -> fond.jpg     (799x482 background of the main window,
#                                  baseline JFIF JPEG, 3 components)
#   make-icon.py  -> barosim.xpm  (32x32 application icon, 16-colour palette)
#   barosim.xpm   -> barosim.png  (same icon, indexed PNG for the desktop launcher)
#
# Tools: rsvg-convert (librsvg2-bin), pngtopnm (netpbm), cjpeg (libjpeg-turbo-progs),
#        convert (ImageMagick), python3.
# Usage: assets/make-artwork.sh        (from anywhere; writes next to this script)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$here"

for tool in rsvg-convert pngtopnm cjpeg convert python3; do
    command -v "$tool" >/dev/null || { echo "make-artwork.sh: $tool not found" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- background picture -------------------------------------------------------
rsvg-convert --width 799 --height 482 --background-color white \
    --format png --output "$work/fond.png" fond.svg
pngtopnm "$work/fond.png" > "$work/fond.ppm"
head -c 2 "$work/fond.ppm" | grep -q P6 || { echo "make-artwork.sh: expected a colour PPM" >&2; exit 1; }
# Baseline (sequential) JFIF, YCbCr, full-resolution chroma so the thin
# red lead and the small lettering stay crisp.
cjpeg -quality 90 -baseline -optimize -sample 1x1 -dct int \
    -outfile fond.jpg "$work/fond.ppm"

# --- application icon -----------------------------------------------------------
python3 make-icon.py barosim.xpm
convert barosim.xpm -strip \
    -define png:exclude-chunks=date,time \
    -define png:color-type=3 -define png:bit-depth=4 \
    PNG8:barosim.png

echo "make-artwork.sh: wrote fond.jpg, barosim.xpm, barosim.png in $here"
