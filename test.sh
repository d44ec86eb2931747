#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Barosim and runs every test headless, then the whole suite again
# under AddressSanitizer and UndefinedBehaviorSanitizer, then a bounded run of
# the fuzz targets, then the web edition's tests. Every stage runs even when
# an earlier one failed; the last line counts what ran and what failed, and
# the exit status is non-zero on any failure (a build that fails counts as
# one).
set -uo pipefail
cd "$(dirname "$0")" || exit 1
# shellcheck source-path=SCRIPTDIR source=scripts/utf8-locale.sh
source scripts/utf8-locale.sh

# Everything the stages below need, named at once before any of them runs.
scripts/ensure-packages.sh build test fixtures fuzz web web-test || exit 1
export QT_QPA_PLATFORM=offscreen

log=$(mktemp)
trap 'rm -f "$log"' EXIT
passed=0
failed=0

# Adds a stage's counts of passed and failed tests; a stage that printed no
# count failed as a whole.
tally() {
    if [ -z "$1" ]; then
        failed=$((failed + 1))
        return
    fi
    passed=$((passed + $1))
    failed=$((failed + ${2:-0}))
}

# ctest closes with "N% tests passed, F tests failed out of T".
count_ctest() {
    local total bad
    total=$(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$log")
    bad=$(sed -n 's/.* \([0-9]*\) tests failed out of.*/\1/p' "$log")
    tally "${total:+$((total - bad))}" "$bad"
}

for preset in default asan; do
    echo "== $preset"
    if cmake --preset "$preset" && cmake --build --preset "$preset"; then
        ctest --preset "$preset" | tee "$log"
        count_ctest
    else
        echo "$preset: the build failed"
        failed=$((failed + 1))
    fi
done

echo "== fuzz"
fuzz/run-fuzz.sh | tee "$log"
tally "$(sed -n 's/^fuzz: \([0-9]*\) passed.*/\1/p' "$log")" \
    "$(sed -n 's/^fuzz: [0-9]* passed, \([0-9]*\) failed.*/\1/p' "$log")"

# The web edition: built with Emscripten, then the parity test (the default
# build's native bench_script against its WebAssembly twin) and the page's
# tests in headless chromium. node's test runner ends with "# pass N" and
# "# fail F".
web_stage() {
    echo "== web"
    if ! web/build.sh; then
        echo "web: the build failed"
        failed=$((failed + 1))
        return
    fi
    if ! (cd web/tests && npm ci --no-audit --no-fund); then
        echo "web: the test packages could not be installed"
        failed=$((failed + 1))
        return
    fi
    (cd web/tests && node --test) | tee "$log"
    tally "$(sed -n 's/^# pass \([0-9]*\)$/\1/p' "$log")" "$(sed -n 's/^# fail \([0-9]*\)$/\1/p' "$log")"
}
web_stage

echo "all: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
