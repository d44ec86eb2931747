#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Generates the C library locales that the tests run under: French (decimal
# comma), Pashto (decimal sign U+066B, two bytes in UTF-8) and German (Qt's
# own texts must stay French on a German desktop), only
# those that are missing: directly as root, through sudo otherwise; without
# either it says which commands to run as root and fails. Needs the Debian
# package "locales".
set -euo pipefail

wanted=(fr_FR ps_AF de_DE)

missing=()
for l in "${wanted[@]}"; do
    locale -a 2>/dev/null | grep -qix "$l\.utf-\?8" || missing+=("$l")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null; then
    as_root=(sudo)
else
    echo "Il manque des paramètres régionaux : ${missing[*]}" >&2
    echo "Pour les créer, lancer en tant que root (par exemple après « su - ») :" >&2
    for l in "${missing[@]}"; do echo "    localedef -i $l -f UTF-8 $l.UTF-8" >&2; done
    exit 1
fi
echo "Création des paramètres régionaux : ${missing[*]}"
for l in "${missing[@]}"; do
    "${as_root[@]}" localedef -i "$l" -f UTF-8 "$l.UTF-8"
done
