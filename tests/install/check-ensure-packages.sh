#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs scripts/ensure-packages.sh against fake id, sudo, apt-get and
# dpkg-query, on a PATH that holds nothing else, and checks who installs the
# missing packages: root itself, a user through sudo, or nobody (with the
# command to run printed in French).
set -euo pipefail
script=$(cd "$(dirname "$0")/../../scripts" && pwd)/ensure-packages.sh

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
bin="$root/bin"
mkdir "$bin"
for tool in bash env grep; do
    ln -s "$(command -v "$tool")" "$bin/$tool"
done
cat >"$bin/id" <<'FAKE'
#!/bin/bash
echo "$FAKE_UID"
FAKE
cat >"$bin/dpkg-query" <<'FAKE'
#!/bin/bash
# Every package is installed except those named in FAKE_MISSING.
package=${!#}
[[ " $FAKE_MISSING " == *" $package "* ]] && exit 1
echo "install ok installed"
FAKE
cat >"$bin/apt-get" <<'FAKE'
#!/bin/bash
echo "apt-get $* (uid $FAKE_UID)" >>"$FAKE_LOG"
FAKE
cat >"$bin/sudo" <<'FAKE'
#!/bin/bash
FAKE_UID=0 exec "$@"
FAKE
chmod +x "$bin"/*

failures=0
# check <name> <uid> <sudo: yes|no> <missing packages> <expected status> <expected apt-get log> [expected message]
check() {
    local name=$1 uid=$2 with_sudo=$3 missing=$4 status=$5 log=$6 message=${7:-}
    local case_bin="$root/$name"
    mkdir -p "$case_bin"
    cp -a "$bin"/. "$case_bin"
    [ "$with_sudo" = yes ] || rm "$case_bin/sudo"
    : >"$root/log"
    local actual=0
    env -i PATH="$case_bin" FAKE_UID="$uid" FAKE_MISSING="$missing" FAKE_LOG="$root/log" \
        "$case_bin/bash" "$script" >"$root/out" 2>&1 || actual=$?
    local problems=()
    [ "$actual" -eq "$status" ] || problems+=("exit status $actual, expected $status")
    [ "$(cat "$root/log")" = "$log" ] || problems+=("apt-get calls: $(cat "$root/log")")
    if [ -n "$message" ] && ! grep -qF -- "$message" "$root/out"; then
        problems+=("no line saying: $message")
    fi
    if [ ${#problems[@]} -gt 0 ]; then
        echo "FAIL $name: ${problems[*]}"
        sed 's/^/    /' "$root/out"
        failures=$((failures + 1))
    else
        echo "PASS $name"
    fi
}

check "nothing missing, plain user" 1000 no "" 0 ""
check "root without sudo" 0 no "cmake" 0 \
"apt-get update -qq (uid 0)
apt-get install -y -qq cmake (uid 0)"
check "user with sudo" 1000 yes "cmake xauth" 0 \
"apt-get update -qq (uid 0)
apt-get install -y -qq cmake xauth (uid 0)"
check "user without sudo" 1000 no "cmake xauth" 1 "" \
"apt-get update && apt-get install -y cmake xauth"

[ "$failures" -eq 0 ]
