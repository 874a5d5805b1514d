#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it from bin/, so
# that it finds its data in ../Data.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target lumora
cd bin && exec ./lumora
