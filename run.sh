#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Barosim and starts the simulator in the folder that holds its
# documents (aide/ and Ressources/).
set -euo pipefail
cd "$(dirname "$0")"
# The tree holds UTF-8 file names ("papier millimétré.htm"), which CPack
# cannot read under the POSIX locale of a machine where no LANG is set: use
# C.UTF-8, which every Debian has, unless a UTF-8 locale is in effect.
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8

scripts/ensure-packages.sh build
cmake --preset default >/dev/null
cmake --build --preset default

cd build/default/app
exec ./barosim
