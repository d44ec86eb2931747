#!/usr/bin/env bash
# Builds Barosim and starts the simulator beside its documents.
set -euo pipefail
cd "$(dirname "$0")"

scripts/ensure-packages.sh
cmake --preset default >/dev/null
cmake --build --preset default

app=build/default/app
if [ ! -x "$app/barosim" ]; then
    echo "La fenêtre du simulateur n'est pas encore construite : seul le modèle du banc existe pour l'instant."
    exit 1
fi
cd "$app"
exec ./barosim
