#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building and testing Barosim needs,
# only those that are missing.
set -euo pipefail

packages=(
    cmake g++ make pkgconf
    qt6-base-dev libjpeg-dev
    qt6-translations-l10n
    fonts-dejavu-core fonts-liberation
    xvfb xauth
    desktop-file-utils xdg-utils
)

missing=()
for p in "${packages[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installation des paquets manquants : ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
