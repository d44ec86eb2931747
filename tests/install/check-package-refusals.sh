#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check-package-refusals.sh BUILD_DIR: cpack typed by hand on the build tree
# must refuse, in French and before making anything, what would give a broken
# or weaker package: no UTF-8 locale (the accented file names cannot be
# read), no file or dpkg-shlibdeps (the dependencies cannot be computed), a
# program built without Debian's hardening flags. Each refusal names the
# remedy.
set -euo pipefail
build=$1

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
# A PATH where cpack finds nothing else but the locale tool.
mkdir "$root/bare"
for tool in cpack cmake locale; do
    ln -s "$(command -v "$tool")" "$root/bare/$tool"
done
# The configuration of a build whose flags were left out.
unhardened="$root/unhardened.cmake"
cp "$build/CPackConfig.cmake" "$unhardened"
echo 'set(CPACK_BAROSIM_HARDENING_MISSING "dpkg-buildflags (paquet Debian dpkg-dev) manquait")' >>"$unhardened"

failures=0
# refused NAME CONFIG PATH LOCALE LINE…: cpack with that configuration, PATH
# and LC_ALL (empty: none) stops with each LINE in its output and no package.
refused() {
    local name=$1 config=$2 path=$3 locale=$4
    shift 4
    local out="$root/$name"
    mkdir -p "$out"
    local status=0
    env -i PATH="$path" ${locale:+LC_ALL=$locale} cpack -G DEB --config "$config" -B "$out" \
        >"$root/log" 2>&1 || status=$?
    local problems=()
    [ "$status" -ne 0 ] || problems+=("cpack succeeded")
    ! compgen -G "$out/*.deb" >/dev/null || problems+=("packages were made")
    local line
    for line in "$@"; do
        grep -qF -- "$line" "$root/log" || problems+=("no line saying: $line")
    done
    if [ ${#problems[@]} -gt 0 ]; then
        echo "FAIL $name: ${problems[*]}"
        sed 's/^/    /' "$root/log"
        failures=$((failures + 1))
    else
        echo "PASS $name"
    fi
}

refused "no locale" "$build/CPackConfig.cmake" "$PATH" "" \
    "paramètres régionaux UTF-8" "LC_ALL=C.UTF-8 cpack" "scripts/make-packages.sh"
refused "no file nor dpkg-shlibdeps" "$build/CPackConfig.cmake" "$root/bare" C.UTF-8 \
    "les paquets Debian dpkg-dev file" "scripts/make-packages.sh"
refused "no hardening flags" "$unhardened" "$PATH" C.UTF-8 \
    "sans les options de durcissement de Debian" "dpkg-buildflags (paquet Debian dpkg-dev) manquait" \
    "scripts/make-packages.sh"
[ "$failures" -eq 0 ]
