#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the web edition in headless chromium (benchmarks/web_startup.mjs) and
# puts its section at the end of benchmarks/results.md, in place of the previous
# one. Builds the site first (web/build.sh). Environment: BENCH_RUNS (start-up
# runs per page, 41 by default), BENCH_HOLD_SECONDS (10).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/ensure-packages.sh web web-test
web/build.sh
(cd web/tests && npm ci --no-audit --no-fund >/dev/null)

section=$(node benchmarks/web_startup.mjs "${BENCH_RUNS:-41}" "${BENCH_HOLD_SECONDS:-10}")
results=benchmarks/results.md
marker='<!-- web edition: benchmarks/run-web-benchmarks.sh -->'
if line=$(grep -nxF "$marker" "$results"); then
    head -n "$((${line%%:*} - 1))" "$results" >"$results.new"
    mv "$results.new" "$results"
else
    echo >>"$results"
fi
printf '%s\n%s\n' "$marker" "$section" >>"$results"
echo "$section"
