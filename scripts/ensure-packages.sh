#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# ensure-packages.sh USE…: makes sure this machine has what the named uses of
# the tree need (build when none is named): Debian packages, and the C
# library locales that the tests run under. Everything missing is named in one
# message before anything else happens, then installed directly as root, or
# through sudo for a user whom sudo lets in. Otherwise the message ends with
# the commands to run as root, and the script fails.
set -euo pipefail

# What each use needs. A new use (a stage of test.sh, a tool) adds its lines
# here, and its caller names it in its one call, so that a fresh machine hears
# of everything missing at once.
declare -A packages=(
    [build]="cmake g++ make pkgconf qt6-base-dev libjpeg-dev libglib2.0-dev libzip-dev libexpat1-dev qt6-translations-l10n
             fonts-dejavu-core fonts-liberation xdg-utils"
    [test]="xvfb xauth desktop-file-utils dpkg-dev file lintian appstream shellcheck locales
            dbus at-spi2-core libglib2.0-bin chromium poppler-utils python3"
    [fuzz]="clang libfuzzer-14-dev libclang-rt-14-dev"
    # The Debian packages themselves (scripts/make-packages.sh): CPack's file
    # and dpkg-shlibdeps, dpkg-buildflags for the hardening flags.
    [package]="dpkg-dev file"
    # The web edition (web/build.sh), then its tests in headless chromium. The
    # teacher's kit's pages come from the native make-teacher-kit.
    [web]="cmake make emscripten g++ pkgconf libzip-dev libexpat1-dev"
    [web-test]="chromium unzip npm"
    # Workbooks saved by LibreOffice Calc and an Excel writer: the checker's
    # fixtures (tests/fixtures/class-inputs) and the simulated class's tables.
    [fixtures]="libreoffice-calc-nogui python3-xlsxwriter locales"
    [bench]="xvfb libbenchmark-dev libx11-dev libxdamage-dev libjpeg-turbo-progs hyperfine jq"
)
# Packages that count as present when their command is on the PATH: the npm
# of a node installed outside Debian's packages.
declare -A own_commands=(
    [npm]=npm
)
# French (decimal comma), Pashto (decimal sign U+066B, two bytes in UTF-8)
# and German (Qt's own texts must stay French on a German desktop).
declare -A locales=(
    [test]="fr_FR ps_AF de_DE"
    [fixtures]="fr_FR"
)

uses=("$@")
[ ${#uses[@]} -gt 0 ] || uses=(build)

missing_packages=()
missing_locales=()
declare -A seen=()
for use in "${uses[@]}"; do
    if [ -z "${packages[$use]+set}" ] && [ -z "${locales[$use]+set}" ]; then
        echo "ensure-packages.sh : usage inconnu « $use » (connus : ${!packages[*]})." >&2
        exit 2
    fi
    for package in ${packages[$use]:-}; do
        [ -z "${seen[$package]+set}" ] || continue
        seen[$package]=1
        [ -z "${own_commands[$package]+set}" ] || ! command -v "${own_commands[$package]}" >/dev/null || continue
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
            || missing_packages+=("$package")
    done
    for name in ${locales[$use]:-}; do
        [ -z "${seen[locale:$name]+set}" ] || continue
        seen[locale:$name]=1
        locale -a 2>/dev/null | grep -qix "$name\.utf-\?8" || missing_locales+=("$name")
    done
done
[ ${#missing_packages[@]} -eq 0 ] && [ ${#missing_locales[@]} -eq 0 ] && exit 0

commands=()
[ ${#missing_packages[@]} -eq 0 ] \
    || commands+=("apt-get update && apt-get install -y ${missing_packages[*]}")
for name in "${missing_locales[@]}"; do
    commands+=("localedef -i $name -f UTF-8 $name.UTF-8")
done

lacking=()
[ ${#missing_packages[@]} -eq 0 ] || lacking+=("les paquets Debian ${missing_packages[*]}")
[ ${#missing_locales[@]} -eq 0 ] || lacking+=("les paramètres régionaux ${missing_locales[*]}")
{
    echo "Il manque sur cette machine :"
    last=$((${#lacking[@]} - 1))
    for i in "${!lacking[@]}"; do
        if [ "$i" -lt "$last" ]; then echo "  - ${lacking[i]} ;"; else echo "  - ${lacking[i]}."; fi
    done
} >&2

# What runs a command as root: nothing for root, sudo for a user whom sudo
# lets in (without a password, or after asking for it on a terminal).
if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null && { sudo -n true 2>/dev/null || { [ -t 0 ] && sudo -v; }; }; then
    as_root=(sudo)
else
    joined=$(printf ' && %s' "${commands[@]}")
    {
        echo "Il faut les droits de root pour les installer. À lancer en tant que root :"
        printf '    %s\n' "${commands[@]}"
        echo "ou, en une ligne, avec le mot de passe de root :"
        echo "    su - -c '${joined# && }'"
    } >&2
    exit 1
fi

if [ ${#missing_packages[@]} -gt 0 ]; then
    echo "Installation des paquets Debian : ${missing_packages[*]}"
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing_packages[@]}"
fi
for name in "${missing_locales[@]}"; do
    echo "Création des paramètres régionaux $name.UTF-8"
    "${as_root[@]}" localedef -i "$name" -f UTF-8 "$name.UTF-8"
done
