#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Barosim and starts the simulator in the folder that holds its
# documents (aide/ and Ressources/).
set -euo pipefail
cd "$(dirname "$0")"
# shellcheck source-path=SCRIPTDIR source=scripts/utf8-locale.sh
source scripts/utf8-locale.sh

scripts/ensure-packages.sh build
cmake --preset default >/dev/null
cmake --build --preset default

cd build/default/app
exec ./barosim
