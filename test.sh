#!/usr/bin/env bash
# Builds Barosim and runs every test headless; exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"

scripts/ensure-packages.sh
export QT_QPA_PLATFORM=offscreen

cmake --preset default
cmake --build --preset default
ctest --preset default
