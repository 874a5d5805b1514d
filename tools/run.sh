#!/usr/bin/env bash
# Installs what running the program needs and is missing, builds it and
# starts it from bin/, so that it finds its data in ../Data. A build folder
# made here builds the program alone (no tests, no GoogleTest); one that
# exists already keeps its settings.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --run
args=()
[ -f build/CMakeCache.txt ] || args+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMORA_TESTS=OFF)
cmake -S . -B build "${args[@]}"
cmake --build build -j"$(nproc)" --target lumora
cd bin && exec ./lumora
