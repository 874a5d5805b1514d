#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing: those that building and
# running the program needs (tools/packages-run.txt) and, unless --run is
# given, those of the tests, the benchmarks and the fuzzer
# (tools/packages.txt). With --always it refreshes the package lists and
# installs them all. Without root or sudo it installs nothing: that is
# fine when nothing is missing; otherwise it names what is.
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
packages=$(cat "${lists[@]}")
missing=$(for p in $packages; do dpkg -s "$p" >/dev/null 2>&1 || echo "$p"; done)
[ "$always" = 0 ] && [ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ]; then
  sudo=()
elif command -v sudo >/dev/null; then
  sudo=(sudo)
elif [ -z "$missing" ]; then
  echo "install-deps.sh: nothing is missing; without root or sudo nothing is installed again"
  exit 0
else
  echo "install-deps.sh: these Debian packages are missing and there is no root or sudo to" \
    "install them: ${missing//$'\n'/ }" >&2
  exit 1
fi
[ "$always" = 1 ] || packages=$missing
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update
# shellcheck disable=SC2086
"${sudo[@]}" apt-get install -y --no-install-recommends $packages
