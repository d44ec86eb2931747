#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the students' component of the build tree under a temporary prefix
# (with a space in it), checks the desktop launcher and the data it points at,
# checks that no teacher's material came with it, and starts the installed
# program as the launcher does and as the barosim command typed in another
# folder: both run it in its data folder. Then installs the teacher's
# component on its own and checks that it holds the kit, outside the
# students' folders, and the teacher's mode of the program, whose menu entry
# starts its command in the students' data folder.
set -euo pipefail
build=$1

# desktop-file-validate accepts the entry without a word, hints included
# (two main categories put an entry twice in some menus).
validate_entry() {
    local said
    said=$(desktop-file-validate "$1" 2>&1) || true
    [ -z "$said" ] || { echo "desktop-file-validate on $1: $said"; exit 1; }
}

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix="$root/lab pc"
cmake --install "$build" --prefix "$prefix" --component barosim >/dev/null

desktop="$prefix/share/applications/barosim.desktop"
validate_entry "$desktop"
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

teacher=$(find "$prefix" -iname '*corrig*' -o -iname '*enseignant*' -o -iname '*evaluation*' -o -iname '*demonstration*')
[ -z "$teacher" ] || { echo "teacher's material in the students' install: $teacher"; exit 1; }
[ ! -e "$prefix/bin/barosim-verifier" ] || { echo "the class checker in the students' install"; exit 1; }

kit="$root/teacher pc"
cmake --install "$build" --prefix "$kit" --component enseignant >/dev/null
for document in index.htm corrige.htm "guide enseignant.htm" "grille evaluation.htm"; do
    [ -s "$kit/share/barosim-enseignant/$document" ] || { echo "missing from the teacher's kit: $document"; exit 1; }
done
# The menu entry opens the kit's index page, and the guide names the folder
# the kit was installed in.
entry="$kit/share/applications/barosim-enseignant.desktop"
validate_entry "$entry"
grep -qxF "Exec=xdg-open \"$kit/share/barosim-enseignant/index.htm\"" "$entry" \
    || { echo "the kit's menu entry does not open its index: $(grep ^Exec= "$entry")"; exit 1; }
grep -qF "$kit/share/barosim-enseignant" "$kit/share/barosim-enseignant/guide enseignant.htm" \
    || { echo "the guide does not name the kit's folder"; exit 1; }
if grep -lE '@[A-Z0-9_]+@|\{NB\}' "$kit/share/barosim-enseignant/"*.htm; then
    echo "fields left unfilled in the installed kit"
    exit 1
fi
[ ! -e "$kit/share/barosim" ] || { echo "the teacher's kit installs into the students' folders"; exit 1; }
entry="$kit/share/applications/barosim-demonstration.desktop"
validate_entry "$entry"
if ! grep -qxF "Exec=\"$kit/bin/barosim-demonstration\"" "$entry" || ! grep -qxF "Path=$kit/share/barosim" "$entry"; then
    echo "the teacher's mode entry does not start its command in the data folder: $(cat "$entry")"
    exit 1
fi
if ! grep -qxF "exec '$kit/libexec/barosim/barosim-demonstration' \"\$@\"" "$kit/bin/barosim-demonstration" \
    || [ ! -x "$kit/libexec/barosim/barosim-demonstration" ]; then
    echo "the teacher's command does not start the teacher's program"
    exit 1
fi
[ -f "$kit/share/man/man1/barosim-demonstration.1.gz" ] || { echo "the teacher's mode has no manual page"; exit 1; }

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

# The class checker comes with the teacher's kit, with its manual page.
"$kit/bin/barosim-verifier" --version >/dev/null || { echo "the teacher's kit has no working class checker"; exit 1; }
[ -f "$kit/share/man/man1/barosim-verifier.1.gz" ] || { echo "the class checker has no manual page"; exit 1; }
echo "installed tree OK"
