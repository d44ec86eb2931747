#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check-readme-commands.sh SOURCE_DIR packages|web: types the README's
# commands as a newcomer does, in a fresh copy of the tree (no build folder,
# a space in its path) with an empty environment: no LANG, no LC_*, so the
# POSIX locale, under which the tree's accented file names trip CPack and zip.
#   packages: the build lines of the block under « Installer sur les postes de
#             la salle »; the .deb files its install lines name must then
#             exist, the program in them built with Debian's hardening flags.
#   web:      web/build.sh; the folder and the zip must hold the accented
#             names.
set -euo pipefail
source_dir=$1
what=$2

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
copy="$root/copie neuve"
mkdir -p "$copy" "$root/home"
tar -C "$source_dir" --exclude=./build --exclude=node_modules --exclude=.git -cf - . | tar -C "$copy" -xf -

# as_newcomer COMMAND: runs the line in the copy, as typed in a new terminal.
as_newcomer() {
    echo "\$ $1"
    (cd "$copy" && env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/sbin:/usr/sbin:/sbin HOME="$root/home" \
        bash -c "$1") >"$root/out" 2>&1 || {
        echo "FAIL: « $1 » ended with status $?:"
        tail -n 30 "$root/out"
        exit 1
    }
}

case $what in
packages)
    # The first sh block under the heading, without its comments.
    block=$(awk '/^## Installer sur les postes de la salle/ { under = 1 }
                 under && /^```sh$/ { inside = 1; next }
                 inside && /^```$/ { exit }
                 inside' "$copy/README.md" | sed 's/[[:space:]]*#.*$//; /^[[:space:]]*$/d')
    [ -n "$block" ] || { echo "FAIL: no sh block under « Installer sur les postes de la salle »"; exit 1; }
    installs=$(grep -E '(^| )(sudo|su|apt|apt-get|dpkg) ' <<<"$block" || true)
    builds=$(grep -vE '(^| )(sudo|su|apt|apt-get|dpkg) ' <<<"$block" || true)
    [ -n "$installs" ] || { echo "FAIL: the block installs nothing: $block"; exit 1; }
    while IFS= read -r line; do
        as_newcomer "$line"
    done <<<"$builds"
    # Each package the install lines name (./…deb) is there.
    debs=()
    while IFS= read -r name; do
        # shellcheck disable=SC2206 # the README's pattern, expanded in the copy
        found=("$copy"/$name)
        [ -f "${found[0]}" ] || { echo "FAIL: the README installs $name, which its commands did not make"; exit 1; }
        debs+=("${found[@]}")
    done < <(grep -oE '\./[^ '\'']+\.deb' <<<"$installs" | sort -u)
    [ ${#debs[@]} -gt 0 ] || { echo "FAIL: the install lines name no .deb: $installs"; exit 1; }
    # The packages made next to the named ones: the student's and the teacher's.
    folder=$(dirname "${debs[0]}")
    for package in barosim barosim-enseignant; do
        compgen -G "$folder/${package}_*.deb" >/dev/null || { echo "FAIL: no $package package in $folder"; exit 1; }
    done
    tree="$root/tree"
    dpkg-deb -x "$(compgen -G "$folder/barosim_*.deb" | head -n 1)" "$tree"
    readelf -d "$tree/usr/libexec/barosim/barosim" | grep -q 'BIND_NOW' \
        || { echo "FAIL: the packaged program was built without Debian's hardening flags"; exit 1; }
    echo "README packages OK: $(cd "$folder" && echo ./*.deb)"
    ;;
web)
    as_newcomer web/build.sh
    site="$copy/build/web/barosim-web"
    [ -f "$site/Ressources/fiches/papier millimétré.htm" ] || { echo "FAIL: the site lacks its accented resource"; exit 1; }
    python3 -c 'import sys, zipfile; print("\n".join(zipfile.ZipFile(sys.argv[1]).namelist()))' \
        "$copy/build/web/barosim-web.zip" | grep -qxF "barosim-web/Ressources/fiches/papier millimétré.htm" \
        || { echo "FAIL: the zip lacks the accented resource"; exit 1; }
    echo "README web edition OK"
    ;;
*)
    echo "usage: $0 SOURCE_DIR packages|web" >&2
    exit 2
    ;;
esac
