#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build/fuzz and runs each one for a bounded,
# reproducible number of inputs, starting from a copy of the seed corpora in
# fuzz/corpus/ (which stay untouched). Then runs once each input under
# fuzz/corpus/<target>-regressions/, inputs that showed a fault, with a
# one-second time-out. Exits non-zero on any crash, leak, time-out or
# formatter mismatch; a failing fuzzed input is kept under build/fuzz/artifacts/.
#
# Environment: FUZZ_RUNS (inputs per target, 200000 by default), FUZZ_SEED (1),
# FUZZ_MAX_SECONDS (a safety cap per target, 80 s by default).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${FUZZ_RUNS:-200000}
seed=${FUZZ_SEED:-1}
max_seconds=${FUZZ_MAX_SECONDS:-80}

scripts/ensure-packages.sh fuzz

build=build/fuzz
cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$build/artifacts"

status=0
passed=0
failed=0
# run TARGET CORPUS MAX_LEN [INPUTS]
run() {
    local target=$1 corpus=$2 max_len=$3 inputs=${4:-$runs}
    cp -r "fuzz/corpus/$corpus" "$tmp/$corpus"
    echo "== $target: $inputs inputs from fuzz/corpus/$corpus (seed $seed) =="
    if "$build/$target" "$tmp/$corpus" -runs="$inputs" -seed="$seed" -max_len="$max_len" -timeout=10 \
        -rss_limit_mb=2048 -max_total_time="$max_seconds" -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$target-" >"$tmp/$target.log" 2>&1; then
        grep -E '^Done|stat::number_of_executed_units|cov:' "$tmp/$target.log" | tail -3
        passed=$((passed + 1))
    else
        tail -n 60 "$tmp/$target.log"
        echo "$target FAILED: the input is under $build/artifacts/"
        failed=$((failed + 1))
        status=1
    fi
}

# regressions TARGET CORPUS: each input once, each within a second.
regressions() {
    local target=$1 corpus=$2
    local inputs=(fuzz/corpus/"$corpus"-regressions/*)
    [ -e "${inputs[0]}" ] || return 0
    echo "== $target: ${#inputs[@]} regression input(s) from fuzz/corpus/$corpus-regressions =="
    if "$build/$target" -timeout=1 -rss_limit_mb=2048 "${inputs[@]}" >"$tmp/$target-regressions.log" 2>&1; then
        grep '^Executed' "$tmp/$target-regressions.log"
        passed=$((passed + 1))
    else
        tail -n 30 "$tmp/$target-regressions.log"
        echo "$target FAILED on a regression input"
        failed=$((failed + 1))
        status=1
    fi
}

run fuzz_jpeg jpeg 16384
run fuzz_format format 256
# Each table is fitted over every bench of the model: a hundredth of the inputs.
run fuzz_class_file class-file 4096 $((runs / 100))
regressions fuzz_jpeg jpeg
regressions fuzz_format format

echo "fuzz: $passed passed, $failed failed"
exit $status
