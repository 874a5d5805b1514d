#!/usr/bin/env bash
# Starts the real program on a virtual X server and saves what a person sees:
# the splash while it starts, then the main window.
#   tests/screenshots.sh [OUT_DIR]   (default build/shots; needs bin/lumora)
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/shots}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -a "$root/Data" "$work/Data"
ln -s Data "$work/data"
mkdir "$work/run" "$work/home"

shoot() {
  cd "$work/run"
  HOME="$work/home" "$root/bin/lumora" >/dev/null 2>&1 &
  local pid=$!
  # The splash is up only while the program starts: grab the screen quickly.
  for i in $(seq 1 40); do xwd -root -silent >"$work/s$i.xwd" 2>/dev/null || true; done
  sleep 1
  import -window root "$out/startup-main-window.png"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # The first grab that shows the splash's red border is the splash.
  for i in $(seq 1 40); do
    [ -s "$work/s$i.xwd" ] || continue
    if [ "$(convert "$work/s$i.xwd" -format '%[fx:mean>0.05]' info: 2>/dev/null)" = 1 ]; then
      convert "$work/s$i.xwd" "$out/startup-splash.png"
      break
    fi
  done
}

shoot
ls "$out"/startup-*.png
