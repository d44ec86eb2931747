#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check-print.sh KIT_DIR SOURCE_DIR: prints pages to PDF on A4 in headless
# chromium, as a teacher prints them, and checks how many sheets each takes:
# the marking grid one per pair, the assignment and the notice no more than
# their layout allows.
set -euo pipefail
kit=$1
source=$2

for tool in chromium pdfinfo; do
    command -v "$tool" >/dev/null || { echo "check-print: $tool is missing (Debian packages chromium, poppler-utils)"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
# pages PAGE MOST: PAGE prints on MOST A4 sheets at the most.
pages() {
    local page most=$2 pdf count
    page=$(realpath "$1")
    pdf="$work/$(basename "$page" .htm).pdf"
    chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run --disable-background-networking \
        --disable-component-update --disable-sync --user-data-dir="$work/profile" --no-pdf-header-footer \
        --print-to-pdf="$pdf" "file://${page// /%20}" >/dev/null 2>&1
    count=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
    if [ -z "$count" ] || [ "$count" -gt "$most" ]; then
        echo "FAIL: $page prints on ${count:-no} pages, $most at the most"
        failures=$((failures + 1))
    else
        echo "$page: $count page(s)"
    fi
}
pages "$kit/grille evaluation.htm" 1
pages "$source/aide/travail/travail.htm" 7
pages "$source/aide/capteur/notice capteur.htm" 4
[ "$failures" -eq 0 ]
