#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, each test binary on
# its own virtual X server: tools/test.sh [BUILD_DIR]
# Set LUMORA_SANITIZE=1 for an ASan + UBSan build, in build-asan/ unless a
# folder is named; a run without it makes a plain build of its folder.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${LUMORA_SANITIZE:-0}" = 1 ]; then dir=${1:-build-asan}; else dir=${1:-build}; fi
tools/install-deps.sh
args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMORA_TESTS=ON)
if [ "${LUMORA_SANITIZE:-0}" = 1 ]; then
  args+=(-DLUMORA_SANITIZE=ON -DLUMORA_BIN_DIR="$PWD/bin-asan")
  # GTK and fontconfig keep caches until exit; leaks are not what this run looks for.
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
  args+=(-DLUMORA_SANITIZE=OFF)
fi
cmake -S . -B "$dir" "${args[@]}"
cmake --build "$dir" -j"$(nproc)"
ctest --test-dir "$dir" --output-on-failure -j4
