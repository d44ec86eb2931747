#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# make-packages.sh [CMAKE OPTION…]: builds the two Debian packages, barosim
# (the students' PCs) and barosim-enseignant (the teacher's), into
# build/paquets/. Works on a fresh machine: installs what is missing, reads
# the tree's accented file names under C.UTF-8 when no UTF-8 locale is set,
# and builds the program apart (build/package: optimised, with Debian's
# hardening flags, without the tests). The options (-DBAROSIM_MAINTAINER=…)
# go to that build's configuration, which keeps them for the next run.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source-path=SCRIPTDIR source=utf8-locale.sh
source scripts/utf8-locale.sh
scripts/ensure-packages.sh build package

out=build/paquets
cmake --preset package "$@" >/dev/null
cmake --build --preset package
rm -rf "$out"
cpack --preset package >/dev/null
# CPack's own working folder would sit beside the packages.
rm -rf "$out/_CPack_Packages"
echo "Paquets construits :"
printf '    %s\n' "$out"/*.deb
