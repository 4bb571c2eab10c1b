#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds and runs every test: the license and layer checks, the normal
# build (a packager's plain Release build), the format and static checks, the package check, the
# address and undefined-behaviour sanitizer build with leak detection, the thread sanitizer build
# of every threaded test, and a bounded fuzzing run of the deck reader. Build folders are reused.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
fuzz_seconds=${CARDEON_FUZZ_SECONDS:-60}
export CTEST_OUTPUT_ON_FAILURE=1

run_ctest() {
  local dir=$1; shift
  ctest --test-dir "$dir" --parallel "$jobs" --no-tests=error "$@"
}

echo "== license line in every source file"
scripts/check-spdx.sh

echo "== includes keep to the layer table (cmake/layers.txt)"
scripts/check-layers.py

echo "== normal build: a plain Release build with the distribution's default flags"
# What a packager's build does: no preset, the project's default options, dpkg-buildflags. It is
# the normal build of this command too (warnings are errors by default), and the package's.
(
  for flag in CFLAGS CXXFLAGS LDFLAGS CPPFLAGS; do
    export "$flag=$(dpkg-buildflags --get "$flag")"
  done
  # CMake reads no CPPFLAGS (-D_FORTIFY_SOURCE=2); Debian's package build hands them over with
  # the compiler flags, and so does this one.
  export CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS"
  if [ ! -f build-release/CMakeCache.txt ]; then
    cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
  cmake --build build-release --parallel "$jobs"
)

echo "== static checks: clang-format and clang-tidy, beside the stages below"
# The tests mostly wait on real sound, so the checks run beside the later stages on the processor
# time they leave, and their result is read at the end. setsid gives them a process group of their
# own, to end them together when a stage fails. A new session is also a new scheduling group of
# equal weight to this one's; at nice 19 that group takes only what the builds and tests leave.
static_log=build-release/static-checks.out
setsid bash -c 'echo 19 >/proc/self/autogroup 2>/dev/null || true; exec chrt --idle 0 scripts/static-checks.sh "$1"' \
  static-checks build-release >"$static_log" 2>&1 &
static_pid=$!
trap 'kill -- "-$static_pid" 2>/dev/null || true' EXIT

run_ctest build-release

echo "== package check of the Release build"
scripts/check-package.sh build-release

echo "== address and undefined-behaviour sanitizers, with leak detection"
scripts/build.sh asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 run_ctest build-asan

echo "== thread sanitizer (every test that runs threads)"
scripts/build.sh tsan threaded_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 die_after_fork=0 suppressions=$PWD/tests/tsan.supp" \
  run_ctest build-tsan -L threaded

if [ -f tests/fuzz/CMakeLists.txt ]; then
  echo "== fuzzing the deck reader for ${fuzz_seconds}s"
  scripts/build.sh fuzz fuzzers
  for fuzzer in build-fuzz/tests/fuzz/fuzz_*; do
    [ -f "$fuzzer" ] && [ -x "$fuzzer" ] || continue
    corpus="build-fuzz/corpus-$(basename "$fuzzer")"
    mkdir -p "$corpus"
    ASAN_OPTIONS=detect_leaks=1 "$fuzzer" -max_total_time="$fuzz_seconds" -max_len=65536 \
      -timeout=10 -rss_limit_mb=4096 -artifact_prefix="build-fuzz/" "$corpus" tests/data/deck 2>&1 | tail -n 3
  done
fi
echo "== static checks: their result"
if ! wait "$static_pid"; then
  cat "$static_log"
  exit 1
fi
trap - EXIT
cat "$static_log"
echo "all test stages passed"
