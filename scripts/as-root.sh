# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the ensure-*.sh scripts. need_root MESSAGE COMMAND…: sets
# as_root to what runs a command as root (nothing for root, sudo for a user
# who has it); without either, prints MESSAGE and the commands to run as
# root, and exits with 1.
need_root() {
    local message=$1
    shift
    if [ "$(id -u)" -eq 0 ]; then
        as_root=()
    elif command -v sudo >/dev/null; then
        as_root=(sudo)
    else
        echo "$message" >&2
        echo "À lancer en tant que root (par exemple après « su - ») :" >&2
        printf '    %s\n' "$@" >&2
        exit 1
    fi
}
