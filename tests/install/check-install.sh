#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the students' component of the build tree under a temporary prefix
# (with a space in it), checks the desktop launcher and the data it points at,
# checks that no teacher's material came with it, and starts the installed
# program as the launcher does and as the barosim command typed in another
# folder: both run it in its data folder. Then installs the teacher's
# component on its own and checks that it holds the kit, outside the
# students' folders.
set -euo pipefail
build=$1

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix="$root/lab pc"
cmake --install "$build" --prefix "$prefix" --component barosim >/dev/null

desktop="$prefix/share/applications/barosim.desktop"
desktop-file-validate "$desktop"
folder=$(sed -n 's/^Path=//p' "$desktop")
program=$(sed -n 's/^Exec="\(.*\)"$/\1/p' "$desktop")
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ "$folder" = "$prefix/share/barosim" ] || { echo "Path= $folder"; exit 1; }
[ -x "$program" ] || { echo "Exec= $program is not an executable"; exit 1; }
[ -f "$icon" ] || { echo "Icon= $icon is missing"; exit 1; }

for document in "aide/capteur/notice capteur.htm" "aide/testeur/testeur.htm" "aide/travail/travail.htm" \
                "aide/methode erreur/erreur precision.htm" "aide/methode erreur/erreur linearite.htm"; do
    [ -f "$folder/$document" ] || { echo "missing: $document"; exit 1; }
done
[ -d "$folder/Ressources" ] || { echo "missing: Ressources/"; exit 1; }

teacher=$(find "$prefix" -iname '*corrig*' -o -iname '*enseignant*' -o -iname '*evaluation*')
[ -z "$teacher" ] || { echo "teacher's material in the students' install: $teacher"; exit 1; }

kit="$root/teacher pc"
cmake --install "$build" --prefix "$kit" --component enseignant >/dev/null
for document in corrige.htm "guide enseignant.htm" "grille evaluation.htm"; do
    [ -s "$kit/share/doc/barosim-enseignant/$document" ] || { echo "missing from the teacher's kit: $document"; exit 1; }
done
[ ! -e "$kit/share/barosim" ] || { echo "the teacher's kit installs into the students' folders"; exit 1; }

[ "$program" = "$prefix/bin/barosim" ] || { echo "Exec= $program is not the barosim command"; exit 1; }

# start HOW FOLDER: starts the installed command in FOLDER; it must stay up,
# working in the data folder.
start() {
    local how=$1 from=$2
    (cd "$from" && exec env QT_QPA_PLATFORM=offscreen "$program") &
    local pid=$!
    sleep 2
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid" || true
        echo "$how: the installed program did not stay up"
        exit 1
    fi
    local cwd
    cwd=$(readlink "/proc/$pid/cwd")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    [ "$cwd" = "$folder" ] || { echo "$how: the program runs in $cwd, not in $folder"; exit 1; }
}
start "launcher" "$folder"
start "command typed in another folder" "$root"
echo "installed tree OK"
