#!/usr/bin/env bash
# Starts the real program on a virtual X server and saves what a person sees:
# the splash while it starts, then the main window.
#   tests/screenshots.sh [OUT_DIR] [PROGRAM]   (default build/shots and bin/lumora)
# Fails, saying why, when a tool is missing or a picture could not be taken.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

fail() {
  echo "screenshots.sh: $*" >&2
  exit 1
}
# need TOOL PACKAGE: the Debian package that brings the tool (tools/packages.txt lists them all)
need() {
  command -v "$1" >/dev/null || fail "$1 is missing: install the package $2 (tools/install-deps.sh)"
}
need xvfb-run xvfb
need xwd x11-apps
need xdotool xdotool
need import imagemagick
need convert imagemagick
program=$(realpath -m "${2:-$root/bin/lumora}")
[ -x "$program" ] || fail "$program is missing: build the program first"

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi
out=${1:-$root/build/shots}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -a "$root/Data" "$work/Data"
rm -f "$work"/Data/Help/*.cached # each run reads the help book itself
mkdir "$work/run" "$work/home"
rm -f "$out/startup-splash.png" "$out/startup-main-window.png"

shoot() {
  cd "$work/run"
  HOME="$work/home" "$program" >/dev/null 2>&1 &
  local pid=$! wid=''
  # The splash (titled "FLASH") is up only while the program starts: grab its
  # window as soon as it is on screen and painted (not all black).
  for _ in $(seq 1 600); do
    wid=$(xdotool search --onlyvisible --name '^FLASH$' 2>/dev/null | head -n 1) || true
    if [ -n "$wid" ] && xwd -id "$wid" -silent >"$work/splash.xwd" 2>"$work/xwd.err" &&
      [ "$(convert "$work/splash.xwd" -format '%[fx:mean>0.05]' info: 2>/dev/null)" = 1 ]; then
      convert "$work/splash.xwd" "$out/startup-splash.png"
      break
    fi
    kill -0 "$pid" 2>/dev/null || break
  done
  # The main window, once it is there.
  for _ in $(seq 1 300); do
    xdotool search --onlyvisible --name '^Morvane    Lumora$' >/dev/null 2>&1 && break
    sleep 0.1
  done
  sleep 1
  import -window root "$out/startup-main-window.png" || true
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

shoot
[ -s "$out/startup-splash.png" ] ||
  fail "no picture of the splash was taken: $(cat "$work/xwd.err" 2>/dev/null)"
[ -s "$out/startup-main-window.png" ] || fail "no picture of the main window was taken"
ls "$out"/startup-*.png
