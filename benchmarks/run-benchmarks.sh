#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures Barosim and writes the figures to benchmarks/results.md:
#  - Google benchmarks of the bench's update cycle, the readout formatter and
#    the JPEG decoder, with libjpeg-turbo's djpeg on the same picture as the
#    reference; of the class checker on classes of 50 to 500 tables and on
#    two identical files of 80 KB, with its peak memory;
#  - under one Xvfb server: start-up time (process start to the main window
#    drawn) and peak memory of the simulator and of two floors, an empty Qt
#    window and a main window that draws text (menu, label, line edit,
#    button), in alternating runs; the cadence of a held step button and the
#    memory growth over a one-minute hold.
# Installs the Debian packages it needs when missing and builds an optimised
# tree in build/bench. Environment: BENCH_RUNS (start-up runs per program,
# 11 by default, at least 10), BENCH_HOLD_SECONDS (10), BENCH_SOAK_SECONDS (60).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

runs=${BENCH_RUNS:-11}
hold_seconds=${BENCH_HOLD_SECONDS:-10}
soak_seconds=${BENCH_SOAK_SECONDS:-60}
[ "$runs" -ge 10 ] || { echo "BENCH_RUNS must be at least 10" >&2; exit 2; }

scripts/ensure-packages.sh build bench

build=$root/build/bench
tmp=$(mktemp -d)
xvfb_pid=""
cleanup() {
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$tmp"
}
trap cleanup EXIT

echo "== Build (Release, benchmarks on) =="
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBAROSIM_BUILD_BENCH=ON -DBUILD_TESTING=OFF >"$tmp/configure.log" \
    || { cat "$tmp/configure.log"; exit 1; }
cmake --build "$build" -j "$(nproc)"
for program in benchmarks/bench_model benchmarks/bench_jpeg benchmarks/bench_class_checker benchmarks/window_probe benchmarks/empty_window benchmarks/text_window benchmarks/hold_cadence app/barosim; do
    if [ ! -x "$build/$program" ]; then
        echo "$build/$program is missing: is the BAROSIM_BUILD_BENCH option wired into the top CMakeLists.txt?" >&2
        exit 1
    fi
done

# Median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# "name=value" lines on standard input: the value of $1.
field() { awk -F= -v k="$1" '$1 == k { print $2 }'; }
# Formats with printf, then "yes"/"no" from an awk condition on the value.
met() { awk -v v="$1" "BEGIN { print (($2) ? \"yes\" : \"no\") }"; }

echo "== Google benchmarks =="
"$build/benchmarks/bench_model" --benchmark_out="$tmp/model.json" --benchmark_out_format=json
"$build/benchmarks/bench_jpeg" --benchmark_out="$tmp/jpeg.json" --benchmark_out_format=json
# The class checker: its time over class sizes and the complexity fitted to
# them; the copy search's worst case alone, for its peak memory.
"$build/benchmarks/bench_class_checker" --benchmark_out="$tmp/checker.json" --benchmark_out_format=json
/usr/bin/time -f '%M' -o "$tmp/checker-memory" "$build/benchmarks/bench_class_checker" \
    --benchmark_filter=TwoIdenticalFiles80KB >/dev/null
checker_memory_kib=$(tail -1 "$tmp/checker-memory")
checker_big_o=$(jq -r '.benchmarks[] | select(.name == "CheckClass_BigO") | "\(.cpu_coefficient) \(.big_o)"' "$tmp/checker.json")
checker_rms=$(jq -r '.benchmarks[] | select(.name == "CheckClass_RMS") | .rms' "$tmp/checker.json")
# Benchmark name → time in ns.
jq -r '.benchmarks[] | "\(.name)\t\(.real_time * (if .time_unit == "us" then 1000 elif .time_unit == "ms" then 1e6 else 1 end))"' \
    "$tmp/model.json" "$tmp/jpeg.json" <(jq '{benchmarks: [.benchmarks[] | select(.real_time != null)]}' "$tmp/checker.json") \
    >"$tmp/benchmarks.tsv"
ns() { awk -F'\t' -v n="$1" '$1 == n { print $2 }' "$tmp/benchmarks.tsv"; }
cycles() { awk -F'\t' '$1 ~ /^UpdateCycle\/sensor:[1-5]\/[A-Za-z]+$/ { print $2 }' "$tmp/benchmarks.tsv"; }
cycle_min=$(cycles | sort -g | head -1)
cycle_max=$(cycles | sort -g | tail -1)
cycle_median=$(cycles | median)
decode_ns=$(ns decodeJpeg/fond.jpg)

echo "== djpeg reference (whole process) =="
printf 'P6\n1 1\n255\n\200\200\200' | cjpeg >"$tmp/tiny.jpg"
hyperfine -N --warmup 10 --runs 100 --export-json "$tmp/djpeg.json" \
    "djpeg -outfile /dev/null $root/assets/fond.jpg" "djpeg -outfile /dev/null $tmp/tiny.jpg"
djpeg_ms=$(jq '.results[0].median * 1000' "$tmp/djpeg.json")
djpeg_tiny_ms=$(jq '.results[1].median * 1000' "$tmp/djpeg.json")

echo "== Start-up, memory and holds under Xvfb =="
export XDG_RUNTIME_DIR=$tmp/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
exec 3>"$tmp/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
[ -s "$tmp/display" ] || { echo "Xvfb did not start" >&2; cat "$tmp/xvfb.log" >&2; exit 1; }
DISPLAY=:$(head -1 "$tmp/display")
export DISPLAY
export QT_QPA_PLATFORM=xcb

cd "$build/app" # the simulator finds its documents beside it
probe() { "$build/benchmarks/window_probe" "$@"; }
probe 'Logiciel de simulation' -- ./barosim >/dev/null # warms the file cache
probe 'Fenêtre vide' -- "$build/benchmarks/empty_window" >/dev/null
probe 'Fenêtre avec texte' -- "$build/benchmarks/text_window" >/dev/null
for i in $(seq "$runs"); do
    probe 'Logiciel de simulation' -- ./barosim >"$tmp/barosim.$i"
    probe 'Fenêtre vide' -- "$build/benchmarks/empty_window" >"$tmp/empty.$i"
    probe 'Fenêtre avec texte' -- "$build/benchmarks/text_window" >"$tmp/text.$i"
    printf 'run %d: barosim %s ms, empty window %s ms, text window %s ms\n' "$i" \
        "$(field drawn_ms <"$tmp/barosim.$i")" "$(field drawn_ms <"$tmp/empty.$i")" "$(field drawn_ms <"$tmp/text.$i")"
done
of_runs() { cat "$tmp/$1".* | field "$2" | median; }
start_app=$(of_runs barosim drawn_ms)
start_empty=$(of_runs empty drawn_ms)
map_app=$(of_runs barosim mapped_ms)
map_empty=$(of_runs empty mapped_ms)
start_text=$(of_runs text drawn_ms)
map_text=$(of_runs text mapped_ms)
mem_app=$(of_runs barosim vmhwm_kib)
mem_empty=$(of_runs empty vmhwm_kib)
mem_text=$(of_runs text vmhwm_kib)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
start_ratio=$(ratio "$start_app" "$start_empty")
mem_ratio=$(ratio "$mem_app" "$mem_empty")
start_ratio_text=$(ratio "$start_app" "$start_text")
mem_ratio_text=$(ratio "$mem_app" "$mem_text")

echo "hold of $hold_seconds s..."
"$build/benchmarks/hold_cadence" --seconds "$hold_seconds" >"$tmp/hold"
cat "$tmp/hold"
echo "hold of $soak_seconds s..."
"$build/benchmarks/hold_cadence" --seconds "$soak_seconds" --memory >"$tmp/soak"
cat "$tmp/soak"
cd "$root"
cadence=$(field steps_per_second <"$tmp/hold")
hold_steps=$(field steps <"$tmp/hold")
soak_steps=$(field steps <"$tmp/soak")
rss_before=$(field rss_before_kib <"$tmp/soak")
rss_after=$(field rss_after_kib <"$tmp/soak")
rss_growth=$(field rss_growth_kib <"$tmp/soak")

compiler=$(c++ --version | head -1)
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || echo "?")
jpeg_version=$(dpkg-query -W -f='${Version}' libjpeg62-turbo 2>/dev/null || echo "?")
benchmark_version=$(dpkg-query -W -f='${Version}' libbenchmark-dev 2>/dev/null || echo "?")

{
    echo "# Barosim — benchmark figures"
    echo
    echo "Produced by \`benchmarks/run-benchmarks.sh\` (Release build in \`build/bench\`)."
    echo
    echo "## Machine"
    echo
    echo "- CPU: $(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo), $(nproc) cores"
    echo "- Memory: $(awk '/^MemTotal/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo)"
    echo "- Kernel: $(uname -sr)"
    echo "- Compiler: $compiler; Qt $qt_version; libjpeg-turbo $jpeg_version; Google Benchmark $benchmark_version"
    echo "- Date: $(date -u '+%Y-%m-%d %H:%M UTC')"
    echo
    echo "## Figures"
    echo
    echo "| Figure | Value | Target | Met? |"
    echo "| --- | --- | --- | --- |"
    printf '| Start-up of barosim, process start → main window drawn (median of %d) | %.1f ms (mapped at %.1f ms) | ≤ 1.10 × text window = %.1f ms | %s |\n' \
        "$runs" "$start_app" "$map_app" "$(awk -v b="$start_text" 'BEGIN { print 1.1 * b }')" "$(met "$start_ratio_text" 'v <= 1.1')"
    printf '| Start-up of the text window (median of %d) | %.1f ms (mapped at %.1f ms) | — | — |\n' "$runs" "$start_text" "$map_text"
    printf '| Start-up of the empty Qt window (median of %d) | %.1f ms (mapped at %.1f ms) | — | — |\n' "$runs" "$start_empty" "$map_empty"
    printf '| Start-up ratio barosim / text window | %s | ≤ 1.10 | %s |\n' "$start_ratio_text" "$(met "$start_ratio_text" 'v <= 1.1')"
    printf '| Start-up ratio barosim / empty window | %s | — | — |\n' "$start_ratio"
    printf '| Peak resident memory (VmHWM) of barosim, window drawn + 0.5 s | %d KiB | ≤ 1.10 × text window = %d KiB | %s |\n' \
        "$mem_app" "$(awk -v b="$mem_text" 'BEGIN { printf "%d", 1.1 * b }')" "$(met "$mem_ratio_text" 'v <= 1.1')"
    printf '| Peak resident memory of the text window | %d KiB | — | — |\n' "$mem_text"
    printf '| Peak resident memory of the empty Qt window | %d KiB | — | — |\n' "$mem_empty"
    printf '| Peak memory ratio barosim / text window | %s | ≤ 1.10 | %s |\n' "$mem_ratio_text" "$(met "$mem_ratio_text" 'v <= 1.1')"
    printf '| Peak memory ratio barosim / empty window | %s | — | — |\n' "$mem_ratio"
    printf '| Hold cadence of "-" over %s s (%d steps) | %.3f steps/s | 4.8–5.0 steps/s | %s |\n' \
        "$hold_seconds" "$hold_steps" "$cadence" "$(met "$cadence" 'v >= 4.8 && v <= 5.0')"
    printf '| Resident memory growth over a %s s hold (%d steps) | %d KiB (%d → %d KiB) | ≤ 1024 KiB | %s |\n' \
        "$soak_seconds" "$soak_steps" "$rss_growth" "$rss_before" "$rss_after" "$(met "$rss_growth" 'v <= 1024')"
    printf '| Update cycle (step + clamp + voltage), 5 sensors × 4 step kinds | %.1f–%.1f ns (median %.1f ns) | — | — |\n' \
        "$cycle_min" "$cycle_max" "$cycle_median"
    printf '| Update cycle reaching the atmosphere (new gain error, re-seed) | %.0f ns | — | — |\n' \
        "$(ns UpdateCycle/sensor:1/FastUp-to-atmosphere)"
    printf '| formatFixed, pressure (6/2) / voltage (5/3) / gain (6/2) | %.0f / %.0f / %.0f ns | — | — |\n' \
        "$(ns formatFixed/pressure:6/2)" "$(ns formatFixed/voltage:5/3)" "$(ns formatFixed/gain:6/2)"
    printf '| Class checker, 500 tables of 40 rows (read, fit, copies, report) | %.0f ms | linear in the files | %s |\n' \
        "$(awk -v n="$(ns CheckClass/500)" 'BEGIN { print n / 1e6 }')" "$(met "$checker_rms" 'v <= 0.1')"
    printf '| Class checker, complexity fitted over 50–500 tables | %s (RMS %s) | O(N) | — |\n' "$checker_big_o" "$checker_rms"
    printf '| Class checker, two identical files of 80 KB repeating their series | %.0f ms, peak %d KiB | < 2 s, < 100 MB | %s |\n' \
        "$(awk -v n="$(ns TwoIdenticalFiles80KB/iterations:3)" 'BEGIN { print n / 1e6 }')" "$checker_memory_kib" \
        "$(awk -v t="$(ns TwoIdenticalFiles80KB/iterations:3)" -v m="$checker_memory_kib" \
            'BEGIN { print (t < 2e9 && m < 102400) ? "yes" : "no" }')"
    printf '| decodeJpeg of assets/fond.jpg (799×482), per call in process | %.3f ms | — | — |\n' "$(awk -v n="$decode_ns" 'BEGIN { print n / 1e6 }')"
    printf '| djpeg on the same file, whole process (median of 100) | %.3f ms; %.3f ms less a 1×1 picture | — | — |\n' \
        "$djpeg_ms" "$(awk -v a="$djpeg_ms" -v b="$djpeg_tiny_ms" 'BEGIN { print a - b }')"
    echo
    echo "Start-up is measured from outside (the program takes no options): \`window_probe\` starts"
    echo "the program and follows the X server with the DAMAGE extension until its window, mapped,"
    echo "has been drawn and no drawing followed for 100 ms; the time is that of the last drawing of"
    echo "that first burst. Peak memory is the process's VmHWM 0.5 s later, just before it is killed."
    echo "The hold figures come from \`hold_cadence\`, which presses \"-\" in the real main window and"
    echo "counts the generator's draws (one per step) from the press to the last step, the one after"
    echo "the release. Google Benchmark's \"Library was built as"
    echo "DEBUG\" notice refers to Debian's build of the benchmark library itself, not to Barosim's code."
    echo
    echo "## All Google benchmark results"
    echo
    echo "| Benchmark | Time per iteration |"
    echo "| --- | --- |"
    awk -F'\t' '{ if ($2 >= 1e6) printf "| %s | %.3f ms |\n", $1, $2 / 1e6; else printf "| %s | %.1f ns |\n", $1, $2 }' "$tmp/benchmarks.tsv"
} >"$root/benchmarks/results.md"

echo
cat "$root/benchmarks/results.md"
