#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the web edition with Debian's Emscripten into build/web/: the folder
# build/web/barosim-web/ and its zip, build/web/barosim-web.zip, and beside
# them the teacher's kit, build/web/barosim-enseignant-web/ and its zip.
# Installs what is missing first, as run.sh does. A build that fails leaves
# none of them, so that no half-made folder passes for the site or the kit.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source-path=SCRIPTDIR source=../scripts/utf8-locale.sh
source scripts/utf8-locale.sh
scripts/ensure-packages.sh web

site=build/web/barosim-web
kit=build/web/barosim-enseignant-web
failed() {
    rm -rf "$site" "$site.zip" "$kit" "$kit.zip"
    echo "web/build.sh : la construction de l'édition web a échoué (voir ci-dessus) ; $site et $kit n'ont pas été produits." >&2
}
trap failed ERR

# Emscripten's optimiser runs under node, which must find Debian's acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S web -B build/web -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build build/web -j 2
# The teacher's kit: its pages written by the native make-teacher-kit, as the
# teacher package's are, without the program's windows.
cmake -S . -B build/web/native -DCMAKE_BUILD_TYPE=Release -DBAROSIM_BUILD_UI=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build build/web/native --target make-teacher-kit -j 2
emcmake cmake -S web/kit -B build/web/kit -DCMAKE_BUILD_TYPE=Release \
    -DMAKE_TEACHER_KIT="$PWD/build/web/native/enseignant/make-teacher-kit" >/dev/null
cmake --build build/web/kit -j 2
