#!/usr/bin/env bash
# Builds Barosim and runs every test headless, then the whole suite again
# under AddressSanitizer and UndefinedBehaviorSanitizer, then a bounded run of
# the fuzz targets; exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"

scripts/ensure-packages.sh
export QT_QPA_PLATFORM=offscreen

for preset in default asan; do
    echo "== $preset"
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done

echo "== fuzz"
fuzz/run-fuzz.sh
