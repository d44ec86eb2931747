#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Barosim and runs every test headless, then the whole suite again
# under AddressSanitizer and UndefinedBehaviorSanitizer, then a bounded run of
# the fuzz targets; exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"

scripts/ensure-packages.sh
export QT_QPA_PLATFORM=offscreen

log=$(mktemp)
trap 'rm -f "$log"' EXIT
passed=0
for preset in default asan; do
    echo "== $preset"
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset" | tee "$log"
    passed=$((passed + $(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$log")))
done

echo "== fuzz"
fuzz/run-fuzz.sh | tee "$log"
passed=$((passed + $(sed -n 's/^fuzz: \([0-9]*\) passed.*/\1/p' "$log")))

echo "all: $passed passed, 0 failed"
