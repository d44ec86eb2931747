#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs scripts/ensure-packages.sh against fake id, sudo, dpkg-query, locale,
# apt-get and localedef, on a PATH that holds nothing else, and checks who
# installs what is missing: root itself, a user through sudo, or nobody, with
# one French message naming everything missing and the commands to run as
# root. Passes for any user: the fakes and the wrappers around the real grep,
# env and true are files of its own.
set -euo pipefail
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
bash=$(command -v bash)

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
bin="$root/bin"
mkdir "$bin"
for tool in env grep true; do
    printf '#!/bin/sh\nexec %q "$@"\n' "$(type -P "$tool")" >"$bin/$tool"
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
cat >"$bin/locale" <<'FAKE'
#!/bin/bash
# locale -a: the built-in locales and those named in FAKE_LOCALES.
printf '%s\n' C C.utf8 POSIX
for name in $FAKE_LOCALES; do echo "$name.utf8"; done
FAKE
cat >"$bin/apt-get" <<'FAKE'
#!/bin/bash
echo "apt-get $* (uid $FAKE_UID)" >>"$FAKE_LOG"
FAKE
cat >"$bin/localedef" <<'FAKE'
#!/bin/bash
echo "localedef $* (uid $FAKE_UID)" >>"$FAKE_LOG"
FAKE
# FAKE_SUDO=allow: runs the command as root without a password;
# FAKE_SUDO=refuse: this user may not use sudo.
cat >"$bin/sudo" <<'FAKE'
#!/bin/bash
if [ "$FAKE_SUDO" = refuse ]; then
    echo "Sorry, user tester may not run sudo on this host." >&2
    exit 1
fi
[ "$1" = -n ] && shift
FAKE_UID=0 exec "$@"
FAKE
chmod +x "$bin"/*

all_locales="fr_FR ps_AF de_DE"
failures=0
# check NAME UID SUDO(none|allow|refuse) MISSING_PACKAGES PRESENT_LOCALES USES STATUS APT_LOG [LINE…]
# Each LINE must appear in the output. With FROM_OWN_FOLDER=yes the script is
# run as "bash ensure-packages.sh" from its own folder; with NPM_ON_PATH=yes
# the PATH has an npm command of its own (a node installed outside Debian).
check() {
    local name=$1 uid=$2 sudo=$3 missing=$4 locales=$5 uses=$6 status=$7 log=$8
    shift 8
    local case_bin="$root/$name"
    mkdir -p "$case_bin"
    cp -a "$bin"/. "$case_bin"
    [ "$sudo" != none ] || rm "$case_bin/sudo"
    [ "${NPM_ON_PATH:-no}" != yes ] || cp "$bin/true" "$case_bin/npm"
    : >"$root/log"
    local actual=0 script="$scripts/ensure-packages.sh" folder=$PWD
    if [ "${FROM_OWN_FOLDER:-no}" = yes ]; then
        script=ensure-packages.sh
        folder=$scripts
    fi
    # shellcheck disable=SC2086 # USES is a list of words
    (cd "$folder" && env -i PATH="$case_bin" FAKE_UID="$uid" FAKE_SUDO="$sudo" FAKE_MISSING="$missing" \
        FAKE_LOCALES="$locales" FAKE_LOG="$root/log" "$bash" "$script" $uses) \
        </dev/null >"$root/out" 2>&1 || actual=$?
    local problems=()
    [ "$actual" -eq "$status" ] || problems+=("exit status $actual, expected $status")
    [ "$(cat "$root/log")" = "$log" ] || problems+=("calls: $(cat "$root/log")")
    local line
    for line in "$@"; do
        grep -qF -- "$line" "$root/out" || problems+=("no line saying: $line")
    done
    if [ ${#problems[@]} -gt 0 ]; then
        echo "FAIL $name: ${problems[*]}"
        sed 's/^/    /' "$root/out"
        failures=$((failures + 1))
    else
        echo "PASS $name"
    fi
}

check "nothing missing, plain user" 1000 none "" "$all_locales" "build test fuzz" 0 ""
[ ! -s "$root/out" ] || { echo "FAIL: output with nothing missing"; failures=$((failures + 1)); }
check "root without sudo" 0 none "cmake" "$all_locales" "" 0 \
"apt-get update -qq (uid 0)
apt-get install -y -qq cmake (uid 0)"
check "root, packages and locales" 0 none "locales" "fr_FR" "test" 0 \
"apt-get update -qq (uid 0)
apt-get install -y -qq locales (uid 0)
localedef -i ps_AF -f UTF-8 ps_AF.UTF-8 (uid 0)
localedef -i de_DE -f UTF-8 de_DE.UTF-8 (uid 0)"
check "user with sudo" 1000 allow "cmake xauth" "$all_locales" "build test" 0 \
"apt-get update -qq (uid 0)
apt-get install -y -qq cmake xauth (uid 0)"
check "only the uses named" 1000 allow "clang" "" "build" 0 ""
check "user without sudo, everything at once" 1000 none "cmake xauth clang" "fr_FR" "build test fuzz" 1 "" \
    "Il manque sur cette machine :" \
    "les paquets Debian cmake xauth clang ;" \
    "les paramètres régionaux ps_AF de_DE." \
    "apt-get update && apt-get install -y cmake xauth clang" \
    "localedef -i ps_AF -f UTF-8 ps_AF.UTF-8" \
    "su - -c 'apt-get update && apt-get install -y cmake xauth clang && localedef -i ps_AF -f UTF-8 ps_AF.UTF-8 && localedef -i de_DE -f UTF-8 de_DE.UTF-8'"
check "user whom sudo refuses" 1000 refuse "cmake" "$all_locales" "build" 1 "" \
    "les paquets Debian cmake." \
    "À lancer en tant que root :" \
    "apt-get update && apt-get install -y cmake"
FROM_OWN_FOLDER=yes check "run from its own folder" 1000 none "cmake" "$all_locales" "build" 1 "" \
    "apt-get update && apt-get install -y cmake"
# The web tests' npm: asked for with everything else, unless the machine's
# own node brought one.
check "npm with the rest, at once" 1000 none "cmake npm" "$all_locales" "build web-test" 1 "" \
    "les paquets Debian cmake npm." \
    "apt-get update && apt-get install -y cmake npm"
NPM_ON_PATH=yes check "npm of the machine's own node" 0 none "npm" "$all_locales" "web-test" 0 ""
# What the package recipe needs beyond the build: CPack's file and
# dpkg-shlibdeps, and dpkg-buildflags for the hardening flags.
check "package recipe" 0 none "file dpkg-dev" "$all_locales" "build package" 0 \
"apt-get update -qq (uid 0)
apt-get install -y -qq dpkg-dev file (uid 0)"
check "unknown use" 0 none "" "$all_locales" "build tset" 2 "" "usage inconnu « tset »"

[ "$failures" -eq 0 ]
