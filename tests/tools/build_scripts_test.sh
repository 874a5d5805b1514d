#!/usr/bin/env bash
# What tools/test.sh and tools/run.sh make of a build folder, in a copy of
# the checkout with the real cmake configuring it; building, ctest, the
# package check and the program are stand-ins. A sanitized test run has a
# folder of its own unless one is named, a plain run on a sanitized folder
# makes it plain again, and run.sh keeps an existing folder's build type.
# shellcheck disable=SC2016 # the stand-ins' variables are theirs
set -euo pipefail
# shellcheck source=tests/harness/script_test.sh
source "$(dirname "$0")/../harness/script_test.sh"

tree="$top/checkout"
mkdir -p "$tree/tools" "$tree/bin"
for part in CMakeLists.txt cmake support calendar report planner tests bench fuzz; do
  cp -r "$source_dir/$part" "$tree/"
done
cp "$source_dir/tools/test.sh" "$source_dir/tools/run.sh" "$tree/tools/"
printf '#!/bin/sh\n' >"$tree/tools/install-deps.sh"
printf '#!/bin/sh\necho started >"$STAND_INS/program.log"\n' >"$tree/bin/lumora"
chmod +x "$tree/tools/install-deps.sh" "$tree/bin/lumora"
stand_ins="$top/stand-ins"
mkdir "$stand_ins"
printf '#!/bin/sh\n[ "$1" = --build ] && exit 0\nexec %s "$@"\n' "$(command -v cmake)" >"$stand_ins/cmake"
printf '#!/bin/sh\necho "$* ASAN_OPTIONS=${ASAN_OPTIONS:-}" >>"$STAND_INS/ctest.log"\n' >"$stand_ins/ctest"
chmod +x "$stand_ins/cmake" "$stand_ins/ctest"
export PATH="$stand_ins:$PATH" STAND_INS="$stand_ins"
unset LUMORA_SANITIZE ASAN_OPTIONS

cached() { sed -n "s/^$2:[A-Z]*=//p" "$tree/$1/CMakeCache.txt"; }
quietly() { "$@" >"$top/out" 2>&1 || fail "$* failed: $(cat "$top/out")"; }

# A sanitized run without a folder name leaves build/ alone.
quietly env LUMORA_SANITIZE=1 "$tree/tools/test.sh"
[ ! -e "$tree/build" ] || fail "a sanitized run made build/"
[ "$(cached build-asan LUMORA_SANITIZE)" = ON ] || fail "build-asan/ is not sanitized"
grep -q -- "--test-dir build-asan .*ASAN_OPTIONS=detect_leaks=0" "$stand_ins/ctest.log" ||
  fail "the sanitized tests ran as: $(cat "$stand_ins/ctest.log")"

# A plain run on a folder that was sanitized makes it plain.
quietly env LUMORA_SANITIZE=1 "$tree/tools/test.sh" build
quietly "$tree/tools/test.sh" build
[ "$(cached build LUMORA_SANITIZE)" = OFF ] || fail "build/ stayed sanitized after a plain run"
[ "$(tail -n 1 "$stand_ins/ctest.log")" = "--test-dir build --output-on-failure -j4 ASAN_OPTIONS=" ] ||
  fail "the plain tests ran as: $(tail -n 1 "$stand_ins/ctest.log")"

# run.sh: a new folder is RelWithDebInfo with no tests; an existing one keeps its type.
rm -rf "$tree/build"
quietly "$tree/tools/run.sh"
[ "$(cached build CMAKE_BUILD_TYPE)/$(cached build LUMORA_TESTS)" = RelWithDebInfo/OFF ] ||
  fail "run.sh made a $(cached build CMAKE_BUILD_TYPE) build with tests $(cached build LUMORA_TESTS)"
[ -f "$stand_ins/program.log" ] || fail "run.sh did not start the program"
quietly cmake -S "$tree" -B "$tree/build" -DCMAKE_BUILD_TYPE=Release
quietly "$tree/tools/run.sh"
[ "$(cached build CMAKE_BUILD_TYPE)" = Release ] || fail "run.sh made a Release folder $(cached build CMAKE_BUILD_TYPE)"
echo "build scripts test passed"
