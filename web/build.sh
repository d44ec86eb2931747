#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the web edition with Debian's Emscripten into build/web/: the folder
# build/web/barosim-web/ and its zip, build/web/barosim-web.zip.
set -euo pipefail
cd "$(dirname "$0")/.."

# Emscripten's optimiser runs under node, which must find Debian's acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S web -B build/web -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build build/web -j 2
