#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it from bin/, so
# that it finds its data in ../Data.
set -euo pipefail
cd "$(dirname "$0")/.."
missing=$(for p in $(cat tools/packages.txt); do dpkg -s "$p" >/dev/null 2>&1 || echo "$p"; done)
if [ -n "$missing" ]; then
  if [ "$(id -u)" = 0 ]; then SUDO=; else SUDO=sudo; fi
  $SUDO apt-get update && $SUDO apt-get install -y --no-install-recommends $missing
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target lumora
cd bin && exec ./lumora
