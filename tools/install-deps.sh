#!/usr/bin/env bash
# Installs the Debian packages in tools/packages.txt that are missing.
# With --always it refreshes the package lists and installs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" = 0 ]; then SUDO=; else SUDO=sudo; fi
packages=$(cat tools/packages.txt)
if [ "${1:-}" != --always ]; then
  packages=$(for p in $packages; do dpkg -s "$p" >/dev/null 2>&1 || echo "$p"; done)
  [ -z "$packages" ] && exit 0
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
# shellcheck disable=SC2086
$SUDO apt-get install -y --no-install-recommends $packages
