#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, testing and packaging Barosim
# need, only those that are missing: directly as root, through sudo otherwise;
# without either it says which command to run as root and fails.
set -euo pipefail

packages=(
    cmake g++ make pkgconf
    qt6-base-dev libjpeg-dev
    qt6-translations-l10n
    fonts-dejavu-core fonts-liberation
    xvfb xauth
    desktop-file-utils xdg-utils
    dpkg-dev file lintian appstream
)

missing=()
for p in "${packages[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

source "${BASH_SOURCE[0]%/*}/as-root.sh"
need_root "Il manque des paquets Debian : ${missing[*]}" "apt-get update && apt-get install -y ${missing[*]}"
echo "Installation des paquets manquants : ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
