#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Static checks of the project's own C++ sources, failing on any finding: clang-format with the
# tree's .clang-format over src, tests, bench and uninstall, then clang-tidy 14 with the tree's
# .clang-tidy and the compile commands of a build folder, one file per processor at a time:
# scripts/static-checks.sh [BUILD]   (default build; it must have been built, for the generated
# sources the files include)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=${CARDEON_STATIC_JOBS:-$(nproc)}

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- src tests bench uninstall \
    | grep -E '\.(cpp|h)$')
else
  mapfile -t sources < <(find src tests bench uninstall -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
fi

echo "clang-format: ${#sources[@]} files"
clang-format --dry-run -Werror "${sources[@]}"

if [ ! -f "$build/compile_commands.json" ]; then
  echo "static-checks: no $build/compile_commands.json; build that folder first" >&2
  exit 1
fi
# clang-tidy reads the program's own translation units (src, uninstall) and, through them, every
# project header; the tests and benchmarks are run under both sanitizers instead. Parsing Qt's
# headers costs seconds a file, and the whole tree would take the test command past its budget on
# a two-core machine.
tidy_folders='src|uninstall'
# The path-sensitive analyzer runs in its shallow mode (less inlining across calls): about half the
# time of its deep mode, which a developer can still run by hand with plain clang-tidy.
analyzer_mode=${CARDEON_ANALYZER_MODE:-shallow}
echo "clang-tidy: the translation units of $tidy_folders, $jobs at a time, analyzer mode $analyzer_mode"
# run-clang-tidy fails when any file has a finding (.clang-tidy makes every warning an error).
run-clang-tidy-14 -p "$build" -j "$jobs" -quiet \
  -extra-arg=-Xclang -extra-arg=-analyzer-config -extra-arg=-Xclang -extra-arg="mode=$analyzer_mode" \
  "$PWD/($tidy_folders)/.*\\.cpp\$" >"$build/clang-tidy.log" 2>&1 || {
  grep -E '(warning|error):' "$build/clang-tidy.log" | sort -u
  echo "static-checks: clang-tidy found the above; the whole output is in $build/clang-tidy.log" >&2
  exit 1
}
echo "static checks passed"
