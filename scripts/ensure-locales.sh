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

source "${BASH_SOURCE[0]%/*}/as-root.sh"
commands=()
for l in "${missing[@]}"; do commands+=("localedef -i $l -f UTF-8 $l.UTF-8"); done
need_root "Il manque des paramètres régionaux : ${missing[*]}" "${commands[@]}"
echo "Création des paramètres régionaux : ${missing[*]}"
for l in "${missing[@]}"; do
    "${as_root[@]}" localedef -i "$l" -f UTF-8 "$l.UTF-8"
done
