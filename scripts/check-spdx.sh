#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source file (C++, CMake, shell, Python) does not name its license on its first line,
# or on the line after a "#!" line: scripts/check-spdx.sh [FOLDER]   (default: the source tree)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

license='SPDX-License-Identifier: GPL-3.0-or-later'

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list_files() { git ls-files --cached --others --exclude-standard; }
else
  list_files() { find . -path './build*' -prune -o -path ./.git -prune -o -type f -print | sed 's|^\./||'; }
fi

is_source() {
  case $1 in
    *.cpp | *.cc | *.c | *.h | *.hpp | *.inl) echo //;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh | *.py) echo '#';;
    *) if [ -f "$1" ] && [ -x "$1" ] && head -c 2 "$1" | grep -q '^#!'; then echo '#'; fi;;
  esac
}

missing=0
while IFS= read -r file; do
  [ -f "$file" ] || continue
  marker=$(is_source "$file")
  [ -n "$marker" ] || continue
  first=$(sed -n 1p "$file")
  case $first in '#!'*) first=$(sed -n 2p "$file");; esac
  if [ "$first" != "$marker $license" ]; then
    echo "$file: the first line (after any #! line) is not \"$marker $license\"" >&2
    missing=$((missing + 1))
  fi
done < <(list_files)

if [ "$missing" -ne 0 ]; then
  echo "$missing source file(s) without the license line" >&2
  exit 1
fi
