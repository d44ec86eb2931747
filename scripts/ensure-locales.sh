#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Generates the C library locales that the readout tests run under: French
# (decimal comma) and Pashto (decimal sign U+066B, two bytes in UTF-8), only
# those that are missing. Needs the Debian package "locales".
set -euo pipefail

wanted=(fr_FR ps_AF)

missing=()
for l in "${wanted[@]}"; do
    locale -a 2>/dev/null | grep -qix "$l\.utf-\?8" || missing+=("$l")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Création des paramètres régionaux : ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
for l in "${missing[@]}"; do
    $sudo localedef -i "$l" -f UTF-8 "$l.UTF-8"
done
