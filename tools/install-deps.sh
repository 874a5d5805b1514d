#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing: those that building and
# running the program needs (tools/packages-run.txt) and, unless --run is
# given, those of the tests, the benchmarks and the fuzzer
# (tools/packages.txt). With --always it refreshes the package lists and
# installs them all.
#   tools/install-deps.sh [--run] [--always]
set -euo pipefail
cd "$(dirname "$0")/.."
lists=(tools/packages-run.txt tools/packages.txt)
always=0
for arg in "$@"; do
  case $arg in
  --run) lists=(tools/packages-run.txt) ;;
  --always) always=1 ;;
  *)
    echo "usage: tools/install-deps.sh [--run] [--always]" >&2
    exit 2
    ;;
  esac
done
if [ "$(id -u)" = 0 ]; then SUDO=; else SUDO=sudo; fi
packages=$(cat "${lists[@]}")
if [ "$always" = 0 ]; then
  packages=$(for p in $packages; do dpkg -s "$p" >/dev/null 2>&1 || echo "$p"; done)
  [ -z "$packages" ] && exit 0
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
# shellcheck disable=SC2086
$SUDO apt-get install -y --no-install-recommends $packages
