#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs shellcheck on every shell script of the source tree given: the *.sh
# files, their templates (*.sh.in) and the files whose first line names a
# shell (.ci/run), outside build folders. Each script must also open with its
# SPDX line.
set -euo pipefail
source_dir=$1

scripts=()
while IFS= read -r -d '' file; do
    case $file in
    *.sh | *.sh.in) scripts+=("$file") ;;
    *) head -n 1 "$file" | grep -qE '^#!.*[/ ](ba|da)?sh$' && scripts+=("$file") ;;
    esac
done < <(find "$source_dir" \( -name .git -o -name build -o -name node_modules \) -prune \
    -o -type f \( -name '*.sh' -o -name '*.sh.in' -o -perm -u+x \) -print0)
[ ${#scripts[@]} -gt 0 ] || { echo "no shell script found under $source_dir"; exit 1; }

status=0
for file in "${scripts[@]}"; do
    head -n 3 "$file" | grep -q 'SPDX-License-Identifier:' || { echo "no SPDX line: $file"; status=1; }
done
shellcheck "${scripts[@]}" || status=1
[ "$status" -eq 0 ] && echo "${#scripts[@]} shell scripts checked"
exit "$status"
